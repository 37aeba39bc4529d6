#include "engine/Gbk.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Utf8.h"

namespace engine {

namespace {

std::string Utf8Of(char32_t cp) {
  std::string out;
  AppendUtf8(out, cp);
  return out;
}

struct Pair {
  std::string utf8;
  ByteString gbk;
};

}  // namespace

TEST(Gbk, KnownCharactersConvertBothWays) {
  const Pair cases[] = {
      {"", {}},
      {"ufo2", {0x75, 0x66, 0x6F, 0x32}},
      {"中文", {0xD6, 0xD0, 0xCE, 0xC4}},
      {"A中B", {0x41, 0xD6, 0xD0, 0x42}},
      {std::string("a\0b", 3), {0x61, 0x00, 0x62}},
      {"丂", {0x81, 0x40}},                    // first double-byte code
      {"€", {0x80}},                           // single byte, not the A2E3 cell
      {"\uF8F5", {0xFF}},
      {"　", {0xA1, 0xA1}},
      {"～★☆", {0xA1, 0xAB, 0xA1, 0xEF, 0xA1, 0xEE}},
      {"０－．￥￣", {0xA3, 0xB0, 0xA3, 0xAD, 0xA3, 0xAE, 0xA3, 0xA4, 0xA3, 0xFE}},
      {"\uE000", {0xAA, 0xA1}},                // user-defined areas in the private use area
      {"\uE4C6", {0xA1, 0x40}},
      {"\uE76C", {0xA2, 0xE3}},
      {"\uE864", {0xFE, 0xA0}},
      {"齄", {0xF7, 0xFE}},                    // last GB 2312 character
      {"龥", {0xFD, 0x9B}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GbkText(c.utf8), c.gbk) << c.utf8;
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
    EXPECT_EQ(GbkToUtf8(std::string_view(reinterpret_cast<const char*>(c.gbk.data()), c.gbk.size())), c.utf8);
  }
}

// The whole double-byte grid: each code has one character of its own and converts back to it.
TEST(Gbk, EveryDoubleByteCodeRoundTrips) {
  std::set<char32_t> seen;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
      const char32_t cp = UnicodeOfGbkPair(code);
      ASSERT_NE(cp, 0u) << std::hex << code;
      ASSERT_EQ(GbkCodeOf(cp), code) << std::hex << code;
      const ByteString bytes{static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)};
      ASSERT_EQ(GbkToUtf8(bytes), Utf8Of(cp)) << std::hex << code;
      ASSERT_EQ(GbkText(Utf8Of(cp)), bytes) << std::hex << code;
      seen.insert(cp);
    }
  }
  EXPECT_EQ(seen.size(), 126u * 190u);
  EXPECT_EQ(UnicodeOfGbkPair(0x817F), 0u);
  EXPECT_EQ(UnicodeOfGbkPair(0x81FF), 0u);
  EXPECT_EQ(UnicodeOfGbkPair(0x8130), 0u);
  EXPECT_EQ(UnicodeOfGbkPair(0x4141), 0u);
}

TEST(Gbk, OneWayAndUnmappableCharacters) {
  const Pair cases[] = {
      {"²", {'2'}},                 // best fit to ASCII
      {"À", {0xA8, 0xA4}},          // best fit to the lower-case letter
      {"¥", {0xA3, 0xA4}},
      {"\u0080", {'?'}},
      {"\u30FB", {'?'}},
      {"\uFFFD", {'?'}},
      {"\uE865", {'?'}},            // past the private use cells
      {"😀", {'?', '?'}},           // one '?' per UTF-16 unit
      {"a\xFF" "b", {'a', '?', 'b'}},
      {"\xE4\xB8", {'?'}},          // truncated sequence
      {"\xE4\xB8" "A", {'?', 'A'}},
      {"\xC0\x80", {'?', '?'}},     // overlong
      {"\xED\xA0\x80", {'?', '?', '?'}},  // encoded surrogate
      {"\xF4\x90\x80\x80", {'?', '?', '?', '?'}},
  };
  for (const auto& c : cases) EXPECT_EQ(GbkText(c.utf8), c.gbk) << c.utf8;
  EXPECT_EQ(GbkCodeOf(U'²'), '2');
  EXPECT_EQ(GbkCodeOf(0x30FB), -1);
  EXPECT_EQ(GbkCodeOf(0x1F600), -1);
  EXPECT_EQ(GbkCodeOf(0), 0);
}

TEST(Gbk, BrokenSequencesDecodeAsWindowsDoes) {
  const Pair cases[] = {
      {"?", {0x81}},                            // lead byte at the end
      {"A?", {0x41, 0x81}},
      {std::string("?\0", 2), {0x81, 0x00}},   // the zero after a lead byte stays
      {std::string("?\0x", 3), {0xC7, 0x00, 'x'}},
      {"?", {0x81, 0x20}},                      // any other bad trail goes with its lead
      {"?", {0x81, 0x7F}},
      {"?", {0x81, 0xFF}},
      {"??", {0x81, 0x30, 0x81, 0x30}},
      {"　?", {0xA1, 0xA1, 0x81}},
      {"看?", {0xBF, 0xB4, 0xC7}},
  };
  for (const auto& c : cases) EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
}

TEST(Gbk, EverySingleByteDecodes) {
  for (unsigned b = 0; b < 0x80; ++b) EXPECT_EQ(GbkToUtf8(ByteString{static_cast<std::uint8_t>(b)}), Utf8Of(b));
  EXPECT_EQ(GbkToUtf8(ByteString{0x80}), "€");
  EXPECT_EQ(GbkToUtf8(ByteString{0xFF}), "\uF8F5");
}

}  // namespace engine
