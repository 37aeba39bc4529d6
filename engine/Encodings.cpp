#include "engine/Encodings.h"

#include <cstring>

#include "engine/Text.h"

namespace engine {

namespace {

// Pattern texts are read in their GBK form, one GBK character (one or two bytes) at a time,
// so a text reads the same as the GBK text typed into the original controls.
std::size_t CharLength(const ByteString& gbk, std::size_t i) {
  return gbk[i] >= 0x81 && gbk[i] <= 0xFE && i + 1 < gbk.size() ? 2 : 1;
}

// Position in "0123456789ABCDEF" regardless of case, or -2 for anything else.
int DigitValue(const ByteString& gbk, std::size_t i, std::size_t length) {
  if (length != 1) return -2;
  const unsigned c = gbk[i];
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -2;
}

template <typename T>
ByteString LittleEndian(T value) {
  ByteString bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);  // every target we build for is little-endian
  return bytes;
}

}  // namespace

ByteString HexByteText(std::string_view text) {
  const ByteString gbk = GbkText(text);
  ByteString out;
  std::size_t i = 0;
  while (i < gbk.size()) {
    // One part runs up to the next blank; a blank never occurs inside a GBK double-byte pair.
    int digits[2] = {0, 0};
    int count = 0;
    while (i < gbk.size() && gbk[i] != ' ') {
      const std::size_t length = CharLength(gbk, i);
      if (count < 2) digits[count] = DigitValue(gbk, i, length);
      ++count;
      i += length;
    }
    const int high = count >= 2 ? digits[0] : 0;
    const int low = count >= 2 ? digits[1] : digits[0];
    out.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(high * 16 + low) & 0xFFu));
    if (i < gbk.size()) ++i;  // the blank; one at the very end opens no part
  }
  return out;
}

std::string TextAsHexBytes(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const std::uint8_t b : GbkText(utf8)) {
    if (!out.empty()) out += ' ';
    if (b >= 0x10) out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

ByteString DecimalDouble(std::string_view text) { return DoubleBytes(TextToDouble(text)); }

ByteString Int16(std::string_view text) {
  return Int16Bytes(static_cast<std::int16_t>(static_cast<std::uint16_t>(TextToInt(text))));
}

ByteString Int32(std::string_view text) { return Int32Bytes(TextToInt(text)); }

ByteString Int64(std::string_view text) { return Int64Bytes(TextToInt64(text)); }

ByteString DoubleBytes(double value) { return LittleEndian(value); }
ByteString Int16Bytes(std::int16_t value) { return LittleEndian(value); }
ByteString Int32Bytes(std::int32_t value) { return LittleEndian(value); }
ByteString Int64Bytes(std::int64_t value) { return LittleEndian(value); }

std::uint32_t HexAddress(std::string_view text) {
  const ByteString gbk = GbkText(text);
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < gbk.size();) {
    const std::size_t length = CharLength(gbk, i);
    value = value * 16u + static_cast<std::uint32_t>(DigitValue(gbk, i, length));
    i += length;
  }
  return value;
}

std::string AddressText(TargetAddress address, int addressBits) {
  if (addressBits <= 32) return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(address)));
  return std::to_string(static_cast<std::int64_t>(address));
}

TargetAddress ParseAddressText(std::string_view text, int addressBits) {
  // Read with the 64-bit conversion so that both the signed text we write and an unsigned
  // 32-bit text give the address instead of a saturated 0x7FFFFFFF.
  const auto value = static_cast<TargetAddress>(TextToInt64(text));
  return addressBits <= 32 ? value & 0xFFFFFFFFu : value;
}

}  // namespace engine
