/*
 * Pins the text and number formats of the host channel without a window or a second process.
 * Headers are composed and parsed back, wParam values are composed and decoded, and number reading
 * is checked at the 64-bit edges. The cases sit mostly in tables, and a failing row prints its
 * input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "host/channel/HostCommandHeader.h"
#include "host/channel/HostCommandWParam.h"
#include "host/channel/LeadingInteger.h"

namespace host {

TEST(HostCommandHeader, ComposesAndReadsBack) {
  EXPECT_EQ(ComposeHostCommandHeader({512, 8, 640}), "512$8&640");
  const HostCommandHeader cases[] = {
      {512, 8, 640},
      {-2147483647 - 1, 0, -1},
      {INTPTR_MAX, kMaxHostPayloadBytes, INTPTR_MIN},
  };
  for (const auto& header : cases) {
    const std::string text = ComposeHostCommandHeader(header);
    EXPECT_LE(text.size(), kMaxHostHeaderBytes) << text;
    EXPECT_EQ(ParseHostCommandHeader(text), header) << text;
  }
}

TEST(HostCommandHeader, TextEndsAtFirstZeroByte) {
  // Length 15 keeps the embedded zero: 9 header characters, the zero byte and the 5 of $junk.
  // Without it the string would end at the zero by itself.
  EXPECT_EQ(ParseHostCommandHeader(std::string("512$8&640\0$junk", 15)),
            (HostCommandHeader{512, 8, 640}));
}

TEST(HostCommandHeader, RefusesAnythingOurSenderDoesNotWrite) {
  const char* cases[] = {
      "",          "512",        "512$8",      "$8&640",     "512$&640",
      "512$8&",    "a$8&640",    "512$-8&640", "512$8&64x",  "512$8&640 ",
      " 512$8&640", "+512$8&640", "--5$0&0",   "-$0&0",      "512$8$9&640",
      "512&8$640", "99999999999999999999$0&0",  "0$0&123456789012345678901",
      "512$1048577&640",  // payload beyond the receiver's bound
      "512$18446744073709551615&640",
  };
  for (const char* text : cases) {
    EXPECT_EQ(ParseHostCommandHeader(text), std::nullopt) << '"' << text << '"';
  }
  // The bound itself is accepted: 1048576 passes where 1048577 above is refused.
  EXPECT_TRUE(ParseHostCommandHeader("512$1048576&640"));
}

TEST(HostCommandWParam, ComposesDigitCountIdAndHeaderLength) {
  struct Case {
    const char* id;
    std::size_t headerLength;
    std::optional<std::uint32_t> wParam;
  };
  // The decimal digits are the id's digit count, the id, then the header length: 1, 7 and 9 give
  // 179. The result must not exceed 2147483647, which 2, 14 and 7483647 reach exactly.
  const Case cases[] = {
      {"7", 9, 179u},
      {"12345", 24, 51234524u},           // 5-digit id, 24-byte header: 8 digits
      {"999999", 99, 699999999u},         // the longest id that always fits
      {"14", 7483647, 2147483647u},       // exactly the limit
      {"14", 7483648, std::nullopt},      // one above it
      {"1234567", 40, std::nullopt},      // 7-digit ids never fit
      {"", 9, std::nullopt},
      {"12a", 9, std::nullopt},
      {"1234567890", 1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComposeHostCommandWParam(c.id, c.headerLength), c.wParam) << c.id;
  }
}

TEST(HostCommandWParam, DecodesAnyNumberWithoutFailing) {
  struct Case {
    std::uint64_t wParam;
    DecodedHostWParam decoded;
  };
  // Decoding reads the number as signed 32-bit decimal text: 51234524 splits into 5, 12345 and 24.
  // Missing parts become 0, as 95 shows by asking for nine id digits and finding one.
  const Case cases[] = {
      {179, {7, 9}},
      {51234524, {12345, 24}},
      {2147483647, {14, 7483647}},
      {0, {0, 0}},
      {9, {0, 0}},                // D says 9 digits, none follow
      {95, {5, 0}},               // the id takes everything, no header length
      {10, {0, 0}},
      {0xFFFFFFFFull, {0, 1}},    // -1: the sign is no digit count
      {0x80000000ull, {0, 2147483648}},  // -2147483648
      {0x100000000ull, {0, 0}},   // beyond 32 bits
      {UINT64_MAX, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeHostCommandWParam(c.wParam), c.decoded) << c.wParam;
  }
}

TEST(LeadingInteger, SignLeadingDigitsAndSaturation) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // Reading stops at the first non-digit, so a leading space gives 0 and -12$3 gives -12.
  const Case cases[] = {
      {"", 0},       {"-", 0},       {"abc", 0},     {"12ab", 12},  {"-12$3", -12},
      {"+7", 7},     {" 7", 0},      {"007", 7},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"99999999999999999999999", INT64_MAX},
      {"-99999999999999999999999", INT64_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text;
  }
}

}  // namespace host
