#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/ByteString.h"
#include "engine/TargetMemory.h"

// Texts of the memory browser and the edit dialog: addresses as hexadecimal, rows of bytes
// as hexadecimal and as text, and the strict readings of typed hexadecimal that decide
// whether a commit writes at all.
namespace scanner {

// Bytes shown per row of the memory browser.
inline constexpr std::size_t kBrowserRowBytes = 16;

// Hex text to an address of `addressBits` bits, by the rule of HexAddress (a character that
// is not a hex digit counts -2), wrapping modulo 2^addressBits.
engine::TargetAddress ParseHexAddress(std::string_view text, int addressBits);

// The address when the text, without surrounding blanks, is 1 to addressBits/4 hex digits.
std::optional<engine::TargetAddress> StrictHexAddress(std::string_view text, int addressBits);

// The bytes when the text is one or more blank-separated parts of one or two hex digits
// ("41 42", "a 0B"); anything else (empty text, "4G", "414") gives nothing.
std::optional<engine::ByteString> StrictHexBytes(std::string_view text);

// Upper-case hexadecimal without leading zeros ("1A2B3C").
std::string AddressLabel(engine::TargetAddress address);

// Each byte as two upper-case hex digits, joined by single blanks ("41 42 00").
std::string HexBytesText(const engine::ByteString& bytes);

// The bytes up to the first zero byte as text (GBK).
std::string BytesAsText(const engine::ByteString& bytes);

// `count` bytes at `address`; bytes that cannot be read are zero. A range that crosses a
// page boundary is read page by page, so a readable page still shows beside an unreadable one.
engine::ByteString ReadShownBytes(engine::TargetMemory& memory, engine::ProcessHandle handle, engine::TargetAddress address, std::size_t count);

}  // namespace scanner
