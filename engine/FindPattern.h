#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ByteString.h"

namespace engine {

// Exact byte search: the offset of the first occurrence of pattern[0, m) in data[0, n) that
// starts at or after `from`, or kNoMatch. An empty pattern matches nothing.
inline constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);
std::size_t FindPattern(const std::uint8_t* data, std::size_t n, const std::uint8_t* pattern,
                        std::size_t m, std::size_t from);

// Appends to `out`, ascending, every offset p in [0, n - m] where data[p] is one of `firsts`
// and data[p + m - 1] one of `lasts` (m >= 2): where any pattern of length m with those end
// bytes may start. One pass serves several patterns.
void FindCandidates(const std::uint8_t* data, std::size_t n, std::size_t m, const ByteString& firsts,
                    const ByteString& lasts, std::vector<std::size_t>& out);

}  // namespace engine
