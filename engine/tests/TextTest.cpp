/*
 * Pins down the text helpers with tables of inputs and expected results: formatting and reading
 * numbers, turning full-width characters into ASCII, trimming and searching. The number readers
 * take the number at the start, ignore what follows and give zero if there is none. Texts are
 * UTF-8, and positions count bytes, not characters.
 */
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine {

TEST(FormatNumber, ThirteenSignificantDigits) {
  // 1234567890123 has thirteen digits and stays plain; one digit more switches to an exponent and
  // loses the last digit. On the small side 0.0001 stays plain and 0.00001 becomes 1e-05.
  const std::pair<double, std::string> cases[] = {
      {0.0, "0"},
      {100.0, "100"},
      {1.5, "1.5"},
      {-0.25, "-0.25"},
      {0.1 + 0.2, "0.3"},
      {2500 / 1000.0, "2.5"},
      {1234567890123.0, "1234567890123"},
      {12345678901234.0, "1.234567890123e+13"},
      {1.0 / 3.0, "0.3333333333333"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {1e15, "1e+15"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text);
}

TEST(TextToDouble, ReadsTheLeadingDecimalNumber) {
  // An exponent counts only if digits follow it, so "1e+" is 1. A sign must touch its number, so
  // "- 5" is 0, and "0x10" stops at the x after reading 0.
  const std::pair<std::string, double> cases[] = {
      {"0.95", 0.95},
      {"  -1.5e2xyz", -150.0},
      {"+7", 7.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"1E3", 1000.0},
      {"2e-2", 0.02},
      {"1,5", 1.0},
      {"\t\r\n 12", 12.0},
      {"１２．５", 12.5},
      {"－０．２５", -0.25},
      {"　12", 12.0},
      {"１e３", 1000.0},
      {"", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"- 5", 0.0},
      {"abc", 0.0},
      {"inf", 0.0},
      {"nan", 0.0},
      {"0x10", 0.0},
      {"1e-400", 0.0},
      {"0." + std::string(400, '0') + "1", 0.0},
      {"4.9e-324", 4.9e-324},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextToDouble(text), value) << text;

  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(TextToDouble("1e400"), inf);
  EXPECT_EQ(TextToDouble("-1e400"), -inf);
  EXPECT_EQ(TextToDouble("1" + std::string(400, '0')), inf);
  // The exponent is too long for an integer type, but the digits are not all zero, so the result
  // is still infinity.
  EXPECT_EQ(TextToDouble("0.0001e99999999999999999999"), inf);
  // The 401 digits alone would be infinite; digits and exponent have to be combined before the
  // range is judged.
  EXPECT_EQ(TextToDouble("1" + std::string(400, '0') + "e-99999999"), 0.0);
  // Negative zero compares equal to zero, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(TextToDouble("-1e-400")));
}

TEST(TextToInt, ReadsLeadingDigitsAndSaturates) {
  // Values outside the range stop at the nearest limit instead of wrapping. Leading zeros do not
  // count towards overflow, and "3.9" is cut at the point, not rounded.
  const std::pair<std::string, std::int32_t> cases[] = {
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {" -42", -42},
      {"+5", 5},
      {"3.9", 3},
      {"－５", -5},
      {"０１２", 12},
      {"- 5", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483649", std::numeric_limits<std::int32_t>::min()},
      {"99999999999999999999999", 2147483647},
      {"0000000000000000000000012", 12},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextToInt(text), value) << text;

  const std::pair<std::string, std::int64_t> cases64[] = {
      {"4294967296", 4294967296LL},
      {"-1", -1},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775808", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"-9223372036854775809", std::numeric_limits<std::int64_t>::min()},
      {"x1", 0},
  };
  for (const auto& [text, value] : cases64) EXPECT_EQ(TextToInt64(text), value) << text;
}

TEST(FullWidthToAscii, MapsTheGbkFullWidthForms) {
  // In GBK row A3 the second byte less 0x80 is the ASCII code: A3A4 gives 0x24, the dollar sign.
  // The last case is a three-byte character cut after two bytes, which must come through
  // unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"ＡＢｚ０９", "ABz09"},
      {"－．＋", "-.+"},
      {"￥￣", "$~"},       // A3A4 and A3FE
      {"　", " "},          // A1A1
      {"～", "~"},          // A1AB
      {"☆★", "**"},        // A1EE, A1EF
      {"中文 abc", "中文 abc"},
      {"＄", "＄"},         // A1E7, not in the A3 row
      {"\xEF\xBC", "\xEF\xBC"},
  };
  for (const auto& [text, ascii] : cases) EXPECT_EQ(FullWidthToAscii(text), ascii) << text;
}

TEST(Trim, OnlyBlanksAndFullWidthBlanks) {
  // Tabs are kept. E3 80 are only the first two bytes of the full-width blank E3 80 80, so they
  // are not taken for one.
  const std::pair<std::string, std::string> cases[] = {
      {"  a b  ", "a b"},
      {"　a　", "a"},
      {" 　 x　 ", "x"},
      {"\ta\t", "\ta\t"},
      {"", ""},
      {"   ", ""},
      {"a\xE3\x80", "a\xE3\x80"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(Trim(text), trimmed) << text;
  EXPECT_EQ(TrimLeft("  a  "), "a  ");
  EXPECT_EQ(TrimRight("  a  "), "  a");
}

TEST(FindText, OneBasedOrMinusOne) {
  struct Case {
    std::string haystack, needle;
    int start, position;
  };
  // A start below 1 counts as 1, while a start past the end or an empty needle gives -1. In "中文中"
  // each character takes three bytes, so a search from 2 finds the second "中" at 7.
  const Case cases[] = {
      {"abcabc", "c", 1, 3},
      {"abcabc", "c", 3, 3},
      {"abcabc", "c", 4, 6},
      {"abcabc", "c", 7, -1},
      {"abcabc", "bc", 100, -1},
      {"abc", "x", 1, -1},
      {"abc", "", 1, -1},
      {"", "a", 1, -1},
      {"abc", "a", 0, 1},
      {"abc", "a", -5, 1},
      {"abc", "abcd", 1, -1},
      {"中文中", "中", 2, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(FindText(c.haystack, c.needle, c.start), c.position) << c.haystack << '/' << c.needle;
  EXPECT_EQ(FindText("xyz", "z"), 3);
}

}  // namespace engine
