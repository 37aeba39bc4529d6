#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Exact byte search: the offset of the first occurrence of pattern[0, m) in data[0, n) that
// starts at or after `from`, or kNoMatch. An empty pattern matches nothing.
inline constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);
std::size_t FindPattern(const std::uint8_t* data, std::size_t n, const std::uint8_t* pattern,
                        std::size_t m, std::size_t from);

}  // namespace engine
