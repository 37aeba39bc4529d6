/*
 * Converts between the hexadecimal a user types or sees and the addresses and bytes of a target
 * process, and reads the bytes a row shows. ParseHexAddress accepts whatever is typed and produces
 * some address, while the Strict functions return nullopt for malformed text. ReadShownBytes
 * yields a buffer that HexBytesText and BytesAsText can format, and that buffer has the requested
 * size even when reading fails.
 */
#include "scanner/MemoryBrowserText.h"

#include <algorithm>
#include <cstdio>

#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Text.h"

namespace scanner {
namespace {

constexpr engine::TargetAddress kPageSize = 4096;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A shift by the full 64 bits would be undefined, so that width gets all ones directly; 48 bits
// gives 0xFFFFFFFFFFFF.
engine::TargetAddress Mask(int addressBits) {
  return addressBits >= 64 ? ~engine::TargetAddress{0} : (engine::TargetAddress{1} << addressBits) - 1;
}

}  // namespace

engine::TargetAddress ParseHexAddress(std::string_view text, int addressBits) {
  if (addressBits <= 32) return engine::HexAddress(text);
  // The 32-bit rule carried to the wider address: one step per GBK character.
  const engine::ByteString gbk = engine::GbkText(text);
  engine::TargetAddress value = 0;
  for (std::size_t i = 0; i < gbk.size();) {
    // A lead byte with a byte after it is one character and takes one step, even if its second
    // byte looks like a hex digit. A lead byte at the very end is stepped over alone.
    const bool pair = gbk[i] >= 0x81 && gbk[i] <= 0xFE && i + 1 < gbk.size();
    const int hex = pair ? -1 : HexDigit(static_cast<char>(gbk[i]));
    const int digit = hex < 0 ? -2 : hex;
    // The -2 wraps in unsigned arithmetic: "G1" gives -2 * 16 + 1 = -31, which a 64-bit address
    // holds as 0xFFFFFFFFFFFFFFE1.
    value = value * 16 + static_cast<engine::TargetAddress>(static_cast<std::int64_t>(digit));
    i += pair ? 2 : 1;
  }
  return value & Mask(addressBits);
}

std::optional<engine::TargetAddress> StrictHexAddress(std::string_view text, int addressBits) {
  const std::string_view digits = engine::Trim(text);
  // Limiting the digit count, leading zeros included, keeps the sum below within addressBits, so
  // no mask is needed.
  if (digits.empty() || digits.size() > static_cast<std::size_t>(addressBits / 4)) return std::nullopt;
  engine::TargetAddress value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<engine::TargetAddress>(d);
  }
  return value;
}

std::optional<engine::ByteString> StrictHexBytes(std::string_view text) {
  engine::ByteString bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    int value = 0, digits = 0;
    for (; i < text.size() && text[i] != ' '; ++i, ++digits) {
      const int d = HexDigit(text[i]);
      // A third digit in one part rejects the whole text, which also keeps value within a byte.
      if (d < 0 || digits == 2) return std::nullopt;
      value = value * 16 + d;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

std::string AddressLabel(engine::TargetAddress address) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(address));
  return text;
}

std::string HexBytesText(const engine::ByteString& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

std::string BytesAsText(const engine::ByteString& bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return engine::GbkToUtf8(engine::ByteString(bytes.begin(), end));
}

engine::ByteString ReadShownBytes(engine::TargetMemory& memory, engine::ProcessHandle handle, engine::TargetAddress address, std::size_t count) {
  engine::ByteString bytes(count, 0);
  if (handle == 0 || count == 0) return bytes;
  const engine::TargetAddress mask = memory.AddressMask();
  if (memory.ReadProcessMemory(handle, address, bytes.data(), count)) return bytes;
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});  // a failed read may leave a partial copy
  for (std::size_t done = 0; done < count;) {
    const engine::TargetAddress at = (address + done) & mask;
    // Each piece stops at the page end: 16 bytes at 0x1FF8 are read as 8 at 0x1FF8 and 8 at
    // 0x2000.
    const std::size_t piece = static_cast<std::size_t>(std::min<engine::TargetAddress>(count - done, kPageSize - at % kPageSize));
    if (!memory.ReadProcessMemory(handle, at, bytes.data() + done, piece))
      std::fill(bytes.begin() + done, bytes.begin() + done + piece, std::uint8_t{0});
    done += piece;
  }
  return bytes;
}

}  // namespace scanner
