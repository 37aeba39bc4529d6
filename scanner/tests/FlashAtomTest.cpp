// The Flash player's integer atom, both ways, at both word widths.
#include <gtest/gtest.h>

#include <optional>

#include "engine/Encodings.h"
#include "scanner/FlashAtom.h"
#include "scanner/ValueCodec.h"

namespace scanner {
namespace {

constexpr std::int64_t k28 = std::int64_t{1} << 28;
constexpr std::int64_t k53 = std::int64_t{1} << 53;

engine::ByteString Word(std::uint64_t word, std::size_t width) {
  engine::ByteString bytes(width);
  for (std::size_t i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
  return bytes;
}

TEST(FlashAtomTest, IntegersAndTheirAtomsAtBothWidths) {
  struct Case {
    std::size_t width;
    std::int64_t value;
    std::optional<std::uint64_t> atom;  // nothing: the word cannot keep it
  } cases[] = {
      {4, 0, 6},
      {4, 100, 806},
      {4, -1, 0xFFFFFFFE},
      {4, k28 - 1, 0x7FFFFFFE},
      {4, -k28, 0x80000006},
      {4, k28, std::nullopt},
      {4, -k28 - 1, std::nullopt},
      {8, 100, 806},
      {8, -1, 0xFFFFFFFFFFFFFFFE},
      {8, k28, 0x80000006},  // beyond the narrow word, inside the wide one
      {8, k53 - 1, 0x00FFFFFFFFFFFFFE},
      {8, -k53, 0xFF00000000000006},
      // The word has room for these, but the 64-bit player's sums sign-extend from 54 bits.
      {8, k53, std::nullopt},
      {8, -k53 - 1, std::nullopt},
      {8, std::int64_t{1} << 55, std::nullopt},
      {8, INT64_MAX, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " bytes: " + std::to_string(c.value));
    const std::optional<engine::ByteString> atom = FlashIntAtom(c.value, c.width);
    ASSERT_EQ(atom.has_value(), c.atom.has_value());
    if (!atom) continue;
    EXPECT_EQ(*atom, Word(*c.atom, c.width));
    EXPECT_EQ(FlashIntOf(atom->data(), c.width), c.value);
  }
  EXPECT_EQ(FlashIntLeast(4), -k28);
  EXPECT_EQ(FlashIntMost(4), k28 - 1);
  EXPECT_EQ(FlashIntLeast(8), -k53);
  EXPECT_EQ(FlashIntMost(8), k53 - 1);
  // A tag-6 word beyond that range is nothing the player made: no integer.
  for (std::int64_t beyond : {k53, -k53 - 1, std::int64_t{1} << 59})
    EXPECT_FALSE(FlashIntOf(Word((static_cast<std::uint64_t>(beyond) << 3) | 6, 8).data(), 8)) << beyond;
}

TEST(FlashAtomTest, OnlyTagSixIsAnInteger) {
  for (std::size_t width : {std::size_t{4}, std::size_t{8}})
    for (std::uint64_t tag = 0; tag < 8; ++tag) {
      const engine::ByteString word = Word((100u << 3) | tag, width);
      EXPECT_EQ(FlashIntOf(word.data(), width).has_value(), tag == 6) << width << " tag " << tag;
    }
  // A plain four-byte 100 is no atom.
  const engine::ByteString plain = engine::Int32Bytes(100);
  EXPECT_FALSE(FlashIntOf(plain.data(), 4).has_value());
}

// The scanner's type at this build's word: typed and shown as the number, kept as its atom.
TEST(FlashAtomTest, TheTypeTypesAndShowsTheNumberAndRefusesWhatTheWordCannotKeep) {
  const std::size_t w = kFlashAtomBytes;
  EXPECT_EQ(ValueWidth(ValueType::FlashInt), w);
  EXPECT_EQ(TypeFromIndex(6), ValueType::FlashInt);
  ValueType named;
  ASSERT_TRUE(TypeFromSavedName("Flash整数", named));
  EXPECT_EQ(named, ValueType::FlashInt);
  EXPECT_EQ(SavedTypeName(ValueType::FlashInt), "Flash整数");
  EXPECT_FALSE(ExactByBytes(ValueType::FlashInt));

  EXPECT_EQ(EncodeValue(ValueType::FlashInt, "100"), Word(806, w));
  EXPECT_EQ(EncodeValue(ValueType::FlashInt, "-3"), *FlashIntAtom(-3, w));
  EXPECT_EQ(FormatValue(ValueType::FlashInt, Word(806, w)), "100");
  EXPECT_EQ(FormatValue(ValueType::FlashInt, Word(100, w)), "");  // tag 4: no integer
  EXPECT_FALSE(HoldsValue(ValueType::FlashInt, Word(0, w)));
  EXPECT_FALSE(HoldsValue(ValueType::FlashInt, engine::ByteString{}));
  EXPECT_TRUE(HoldsValue(ValueType::Int32, engine::Int32Bytes(0)));

  const std::string most = std::to_string(FlashIntMost(w));
  const std::string beyond = std::to_string(FlashIntMost(w) + 1);
  EXPECT_EQ(FormatValue(ValueType::FlashInt, EncodeValue(ValueType::FlashInt, most)), most);
  EXPECT_EQ(RefusalOf(ValueType::FlashInt, most), "");
  EXPECT_TRUE(EncodeValue(ValueType::FlashInt, beyond).empty());
  EXPECT_EQ(RefusalOf(ValueType::FlashInt, beyond),
            "Flash整数只能在" + std::to_string(FlashIntLeast(w)) + "到" + most + "之间");
  EXPECT_FALSE(RefusalOf(ValueType::FlashInt, "-" + beyond + "0").empty());
  EXPECT_EQ(RefusalOf(ValueType::Int32, "99999999999"), "");  // the other types saturate as before
}

}  // namespace
}  // namespace scanner
