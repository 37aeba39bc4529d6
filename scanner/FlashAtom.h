#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/ByteString.h"
#include "scanner/ScanAddress.h"

// How the Flash player keeps an integer in an untyped slot: a tagged word ("atom") whose low
// three bits say what it holds; tag 6 is an integer, kept as (value << 3) | 6. The word is the
// player's pointer width, the host's own: the i686 host keeps -2^28..2^28-1 this way. The
// x86_64 player keeps only -2^53..2^53-1 although its word has room for more: its integer
// arithmetic sign-extends from 54 bits, so a wider value written there breaks the game's sums
// (2^55, then +1 in the game, gives 1).
namespace scanner {

inline constexpr std::size_t kFlashAtomBytes = kWideAddresses ? 8 : 4;

// The integers a word of `width` bytes (4 or 8) keeps as an atom.
std::int64_t FlashIntLeast(std::size_t width);
std::int64_t FlashIntMost(std::size_t width);

// The atom of `value` as `width` little-endian bytes; nothing for a value the word cannot keep.
std::optional<engine::ByteString> FlashIntAtom(std::int64_t value, std::size_t width);
// The integer a word of `width` bytes holds; nothing when it is not an integer atom (or one
// beyond what the player keeps).
std::optional<std::int64_t> FlashIntOf(const std::uint8_t* word, std::size_t width);

}  // namespace scanner
