// Our code page 936 table against the system's own conversion, for every code in both directions.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Gbk.h"

namespace engine {

namespace {

constexpr UINT kGbk = 936;

// The early return matters because WideCharToMultiByte treats a zero count as an error. The buffer
// has room to spare: SystemDecode passes at most 16 UTF-16 units, and a unit needs at most 3 bytes
// of UTF-8, so 48 bytes.
std::string Utf8OfWide(const wchar_t* wide, int count) {
  if (count == 0) return {};
  char buffer[64];
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, count, buffer, sizeof buffer, nullptr, nullptr);
  return std::string(buffer, n > 0 ? n : 0);
}

// Without MB_ERR_INVALID_CHARS the system substitutes for broken sequences instead of failing,
// which is the behaviour compared here. The explicit length lets zero bytes inside the input be
// converted too.
std::string SystemDecode(const ByteString& bytes) {
  wchar_t wide[16];
  const int n = MultiByteToWideChar(kGbk, 0, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(bytes.size()), wide, 16);
  return Utf8OfWide(wide, n);
}

// Flags of 0 leave the system's best-fit mapping on, and the null default character selects the
// code page's own substitute.
ByteString SystemEncode(const wchar_t* wide, int count) {
  char buffer[16];
  const int n = WideCharToMultiByte(kGbk, 0, wide, count, buffer, sizeof buffer, nullptr, nullptr);
  return ByteString(buffer, buffer + (n > 0 ? n : 0));
}

std::string Hex(const ByteString& bytes) {
  std::string out;
  char part[4];
  for (const auto b : bytes) {
    // Two digits, a space and the terminator fill the 4 bytes exactly.
    snprintf(part, sizeof part, "%02X ", b);
    out += part;
  }
  return out;
}

}  // namespace

TEST(GbkAgainstWindows, EveryByteAndDoubleByteCodeDecodes) {
  int compared = 0;
  for (unsigned first = 0; first <= 0xFF; ++first) {
    const ByteString single{static_cast<std::uint8_t>(first)};
    ASSERT_EQ(GbkToUtf8(single), SystemDecode(single)) << Hex(single);
    // Only 0x81 to 0xFE start a pair: 126 lead bytes, each tried with all 256 second bytes, valid
    // or not.
    if (first < 0x81 || first == 0xFF) continue;
    for (unsigned second = 0; second <= 0xFF; ++second) {
      const ByteString pair{static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)};
      ASSERT_EQ(GbkToUtf8(pair), SystemDecode(pair)) << Hex(pair);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 126 * 256);
}

TEST(GbkAgainstWindows, EveryBmpCharacterEncodes) {
  for (unsigned c = 1; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // no UTF-8 form of its own
    const wchar_t wide[1] = {static_cast<wchar_t>(c)};
    ASSERT_EQ(GbkText(Utf8OfWide(wide, 1)), SystemEncode(wide, 1)) << std::hex << c;
  }
  // U+1F600 as its surrogate pair.
  const wchar_t pair[2] = {0xD83D, 0xDE00};
  EXPECT_EQ(GbkText("😀"), SystemEncode(pair, 2));
}

TEST(GbkAgainstWindows, BrokenSequencesDecode) {
  const ByteString cases[] = {
      {0x81}, {0x41, 0x81}, {0x81, 0x00, 0x41}, {0xBF, 0xB4, 0xC7, 0x00, 'x'},
      {0x81, 0x20, 0x41}, {0x81, 0x30, 0x81, 0x30}, {0xA1, 0xA1, 0x81}, {0xFE, 0xFE, 0xFE},
      {0x80, 0xFF, 0x81, 0x80}, {0x81, 0x7F, 0x7F},
  };
  for (const auto& bytes : cases) EXPECT_EQ(GbkToUtf8(bytes), SystemDecode(bytes)) << Hex(bytes);
}

}  // namespace engine
