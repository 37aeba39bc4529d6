#include "engine/Encodings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {

namespace {

struct TextToBytes {
  std::string text;
  ByteString bytes;
};

}  // namespace

TEST(HexByteText, OneBytePerBlankSeparatedPart) {
  const TextToBytes cases[] = {
      {"", {}},
      {"68 00 79 00", {0x68, 0x00, 0x79, 0x00}},
      {"a 6f", {0x0A, 0x6F}},
      {"7", {0x07}},
      {" 41", {0x00, 0x41}},          // blank at the start: an empty part
      {"41 ", {0x41}},                // blank at the end: no part
      {"41  42", {0x41, 0x00, 0x42}}, // two blanks: an empty part between
      {" ", {0x00}},
      {"ff", {0xFF}},
      {"fF Ab", {0xFF, 0xAB}},
      {"123", {0x12}},                // characters after the second are ignored
      {"G1", {0xE1}},                 // -2 * 16 + 1
      {"1G", {0x0E}},                 // 16 - 2
      {"GG", {0xDE}},
      {"G", {0xFE}},
      {"0x41", {0xFE}},               // 'x' is the low digit
      {"中", {0xFE}},                 // one character, not two bytes
      {"中1", {0xE1}},
      {"１", {0xFE}},                 // full-width digits are not hex digits here
      {"41\t42", {0x41}},             // only 0x20 separates
  };
  for (const auto& c : cases) EXPECT_EQ(HexByteText(c.text), c.bytes) << '"' << c.text << '"';
  EXPECT_EQ(HexByteText(std::string(10000, ' ')), ByteString(10000, 0));
}

TEST(TextAsHexBytes, WritesGbkBytesWithoutLeadingZeros) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"ufo2", "75 66 6F 32"},
      {"\n", "A"},
      {std::string("a\0\x01z", 4), "61 0 1 7A"},
      {"中文", "D6 D0 CE C4"},
  };
  for (const auto& [text, hex] : cases) EXPECT_EQ(TextAsHexBytes(text), hex);
}

TEST(TextAsHexBytes, ReadsBackAsTheGbkBytes) {
  std::string allAscii;
  for (int c = 0; c < 0x80; ++c) allAscii += static_cast<char>(c);
  for (const std::string& text : {std::string("ufo2"), std::string("\x01\x0F\x10"), allAscii,
                                 std::string("岚澈 ０９ €\uE000"), std::string(" lead and trail ")}) {
    EXPECT_EQ(HexByteText(TextAsHexBytes(text)), GbkText(text)) << text;
  }
}

TEST(DecimalDouble, CatalogueValues) {
  const ByteString tenth{0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F};
  const ByteString minus85{0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x55, 0xC0};
  const TextToBytes cases[] = {
      {"0.100000", tenth},
      {"0.10000000", tenth},
      {"0.95", {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xEE, 0x3F}},
      {"０．９５", {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xEE, 0x3F}},
      {"0.05000", {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xA9, 0x3F}},
      {"1.0000000000", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
      {"-85", minus85},
      {"－８５", minus85},
      {"　-85元", minus85},
      {"  +2.5e1x", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x39, 0x40}},
      {"abc", ByteString(8, 0)},
      {"", ByteString(8, 0)},
      {"1e999", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F}},  // +infinity
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalDouble(c.text), c.bytes) << c.text;
}

TEST(IntegerEncodings, LowBytesOfTheConversions) {
  const TextToBytes int16[] = {
      {"70000", {0x70, 0x11}},
      {"-1", {0xFF, 0xFF}},
      {"32768", {0x00, 0x80}},
      {"99999999999", {0xFF, 0xFF}},  // low 16 bits of the saturated 0x7FFFFFFF
      {"abc", {0x00, 0x00}},
  };
  for (const auto& c : int16) EXPECT_EQ(Int16(c.text), c.bytes) << c.text;

  const TextToBytes int32[] = {
      {"12abc", {0x0C, 0x00, 0x00, 0x00}},
      {"abc", {0x00, 0x00, 0x00, 0x00}},
      {"-1", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"１２３４５", {0x39, 0x30, 0x00, 0x00}},
      {"99999999999", {0xFF, 0xFF, 0xFF, 0x7F}},
      {"-99999999999", {0x00, 0x00, 0x00, 0x80}},
      {"3.9", {0x03, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : int32) EXPECT_EQ(Int32(c.text), c.bytes) << c.text;

  const TextToBytes int64[] = {
      {"4294967296", {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
      {"-2", {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"99999999999999999999", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"-9223372036854775808", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
  };
  for (const auto& c : int64) EXPECT_EQ(Int64(c.text), c.bytes) << c.text;
}

TEST(HexAddress, ReadsHexWrappingAt32Bits) {
  const std::pair<std::string, std::uint32_t> cases[] = {
      {"00000000", 0},
      {"7FFFFFFF", 0x7FFFFFFF},
      {"FFFFFFFF", 0xFFFFFFFF},
      {"ffffffff", 0xFFFFFFFF},
      {"", 0},
      {"400000", 0x400000},
      {"123456789", 0x23456789},   // ninth digit pushes the first out
      {"G", 0xFFFFFFFE},           // -2
      {"1G", 14},
      {"中", 0xFFFFFFFE},          // one character
  };
  for (const auto& [text, address] : cases) EXPECT_EQ(HexAddress(text), address) << text;
  EXPECT_EQ(static_cast<std::int32_t>(HexAddress("FFFFFFFF")), -1);
}

TEST(AddressText, SignedDecimalOfTheTargetWidth) {
  struct Case {
    TargetAddress address;
    int bits;
    std::string text;
  };
  const Case cases[] = {
      {0x320, 32, "800"},
      {0, 32, "0"},
      {0x7FFFFFFF, 32, "2147483647"},
      {0x80000000, 32, "-2147483648"},
      {0xFFFFFFFF, 32, "-1"},
      {0x7FF612340000, 64, "140694844080128"},
      {0xFFFFFFFF, 64, "4294967295"},
      {0xFFFFFFFFFFFFFFFF, 64, "-1"},
      {0x8000000000000000, 64, "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AddressText(c.address, c.bits), c.text);
    EXPECT_EQ(ParseAddressText(c.text, c.bits), c.address) << c.text;
  }
}

TEST(AddressText, ParsesOtherTextSafely) {
  EXPECT_EQ(ParseAddressText("abc", 32), 0u);
  EXPECT_EQ(ParseAddressText("", 64), 0u);
  EXPECT_EQ(ParseAddressText("4294967295", 32), 0xFFFFFFFFu);
  EXPECT_EQ(ParseAddressText("-1", 32), 0xFFFFFFFFu);
  EXPECT_EQ(ParseAddressText("4294968096", 32), 0x320u);  // kept to 32 bits
  EXPECT_EQ(ParseAddressText(" 800", 32), 0x320u);
}

// Bad input gives bytes by the rules and never crashes.
TEST(Encodings, MalformedAndHugeInput) {
  const std::string nasty[] = {
      std::string(100000, '9'),
      "-" + std::string(100000, '9'),
      "0." + std::string(5000, '0') + "1",
      "1e99999999999999999999999",
      "1e-99999999999999999999999",
      "-", ".", "+.", "e5", "--1", "+-1", "1e", "1e+", ".e1",
      "\xFF\xFE\xFD", "\xE4\xB8", "\xED\xA0\x80", std::string("\0\0", 2),
      std::string(1000, '\x81'),
  };
  for (const auto& text : nasty) {
    EXPECT_EQ(DecimalDouble(text).size(), 8u);
    EXPECT_EQ(Int16(text).size(), 2u);
    EXPECT_EQ(Int32(text).size(), 4u);
    EXPECT_EQ(Int64(text).size(), 8u);
    HexAddress(text);
    EXPECT_EQ(HexByteText(TextAsHexBytes(text)), GbkText(text));
  }
  EXPECT_EQ(Int32(std::string(100000, '9')), Int32("2147483647"));
  EXPECT_EQ(Int64("-" + std::string(100000, '9')), Int64("-9223372036854775808"));
}

}  // namespace engine
