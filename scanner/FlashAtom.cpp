/*
 * Turns an integer into the bytes of a tagged word and reads it back, with FlashIntLeast and
 * FlashIntMost as the one range both directions check.
 */
#include "scanner/FlashAtom.h"

#include <cstring>

namespace scanner {
namespace {

constexpr std::uint64_t kTagMask = 7;
constexpr std::uint64_t kIntegerTag = 6;

// Bits of the magnitude of an integer atom, by the word's width.
int MagnitudeBits(std::size_t width) { return width == 4 ? 28 : 53; }

}  // namespace

std::int64_t FlashIntLeast(std::size_t width) { return -(std::int64_t{1} << MagnitudeBits(width)); }

std::int64_t FlashIntMost(std::size_t width) { return (std::int64_t{1} << MagnitudeBits(width)) - 1; }

std::optional<engine::ByteString> FlashIntAtom(std::int64_t value, std::size_t width) {
  if ((width != 4 && width != 8) || value < FlashIntLeast(width) || value > FlashIntMost(width)) return std::nullopt;
  // Shifting as unsigned keeps negatives well defined: -1 at width 4 ends as the bytes FE FF FF
  // FF.
  const std::uint64_t word = (static_cast<std::uint64_t>(value) << 3) | kIntegerTag;
  engine::ByteString bytes(width);
  for (std::size_t i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
  return bytes;
}

std::optional<std::int64_t> FlashIntOf(const std::uint8_t* word, std::size_t width) {
  std::int64_t raw = 0;
  if (width == 4) {
    std::int32_t narrow;
    std::memcpy(&narrow, word, 4);
    // Widening sign-extends: FE FF FF FF becomes -2, and -2 >> 3 gives back -1.
    raw = narrow;
  } else if (width == 8) {
    std::memcpy(&raw, word, 8);
  } else {
    return std::nullopt;
  }
  if ((static_cast<std::uint64_t>(raw) & kTagMask) != kIntegerTag) return std::nullopt;
  const std::int64_t value = raw >> 3;  // arithmetic: the sign comes back
  // Only width 8 can fail here: its shifted word spans 61 bits, while 32 bits shifted by 3 are
  // exactly the 29-bit range.
  if (value < FlashIntLeast(width) || value > FlashIntMost(width)) return std::nullopt;
  return value;
}

}  // namespace scanner
