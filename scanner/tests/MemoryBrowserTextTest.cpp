// The strict readings of typed hexadecimal and the texts of the browser's rows.
#include <gtest/gtest.h>

#include "engine/testing/FakeTargetMemory.h"
#include "scanner/MemoryBrowserText.h"

namespace scanner {
namespace {

// Bytes are groups of one or two hex digits separated by blanks. One bad group refuses the whole
// text, and so does a text without any group, so a caller never gets an empty list of bytes. The
// digits of the last case are full-width characters, which do not count as hex.
TEST(MemoryBrowserText, StrictHexBytes) {
  struct Case {
    const char* text;
    std::optional<engine::ByteString> bytes;
  };
  for (const Case& c : {Case{"41 42", engine::ByteString{0x41, 0x42}}, Case{" 41  42 ", engine::ByteString{0x41, 0x42}},
                        Case{"a 0B ff", engine::ByteString{0x0A, 0x0B, 0xFF}}, Case{"00", engine::ByteString{0x00}},
                        Case{"", std::nullopt}, Case{"   ", std::nullopt}, Case{"4G", std::nullopt},
                        Case{"414", std::nullopt}, Case{"41,42", std::nullopt}, Case{"４１", std::nullopt}})
    EXPECT_EQ(StrictHexBytes(c.text), c.bytes) << c.text;
}

// The two parsers differ on bad input: ParseHexAddress still gives a number, by wrapping or by the
// -2 rule, where StrictHexAddress gives none.
TEST(MemoryBrowserText, AddressesByWidth) {
  EXPECT_EQ(ParseHexAddress("7FFFFFFF", 32), 0x7FFFFFFFu);
  EXPECT_EQ(ParseHexAddress("1FFFFFFFF", 32), 0xFFFFFFFFu) << "wraps at 32 bits";
  EXPECT_EQ(ParseHexAddress("7ff6a1b2c3d0", 64), 0x7FF6A1B2C3D0u);
  EXPECT_EQ(ParseHexAddress("1G", 64), ParseHexAddress("1G", 32)) << "the -2 rule at both widths";
  EXPECT_EQ(StrictHexAddress("7FF6A1B2C3D0", 64), 0x7FF6A1B2C3D0u);
  EXPECT_EQ(StrictHexAddress("7FF6A1B2C3D0", 32), std::nullopt);
  EXPECT_EQ(StrictHexAddress("x1", 32), std::nullopt);
  EXPECT_EQ(AddressLabel(0x7FF6A1B2C3D0), "7FF6A1B2C3D0");
  EXPECT_EQ(AddressLabel(0), "0");
}

TEST(MemoryBrowserText, RowTexts) {
  EXPECT_EQ(HexBytesText({0x41, 0x0A, 0x00}), "41 0A 00");
  // The text ends at the first zero byte, so c is left out.
  EXPECT_EQ(BytesAsText({'a', 'b', 0, 'c'}), "ab");
  EXPECT_EQ(BytesAsText(engine::ByteString(16, 'x')), std::string(16, 'x')) << "no zero: all sixteen, nothing beyond";
}

TEST(MemoryBrowserText, BytesBeyondTheLastRegionReadAsZeros) {
  engine::FakeTargetMemory memory(32);
  engine::FakeProcess& p = memory.AddProcess(9);
  p.AddRegion(0, engine::ByteString(16, 0x33));
  // This region ends at 0x80000000, halfway through the sixteen bytes asked for. The readable half
  // must survive.
  p.AddRegion(0x7FFFFFF8, engine::ByteString(8, 0x44));
  engine::ScopedProcessHandle handle(memory, 9);
  const engine::ByteString bytes = ReadShownBytes(memory, handle.get(), 0x7FFFFFF8, 16);
  EXPECT_EQ(bytes, (engine::ByteString{0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace scanner
