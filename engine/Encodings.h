#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ByteString.h"
#include "engine/Gbk.h"

namespace engine {

// How pattern texts become the bytes searched for and written, and how addresses become text.
// No encoding fails: malformed input still gives bytes by the rules below.

// One byte per blank-separated part: the first two characters of a part are its high and low
// hex digits (a one-character part is the low digit alone); an empty digit is 0, a character
// that is not a hex digit counts -2, and the byte is (high * 16 + low) mod 256. A blank at the
// start or two in a row give an empty part (byte 00); a blank at the end gives no part.
ByteString HexByteText(std::string_view text);

// The GBK bytes of a text as upper-case hex without leading zeros, joined by single blanks
// ("ufo2" -> "75 66 6F 32", byte 0A -> "A"). HexByteText reads it back to the same bytes.
std::string TextAsHexBytes(std::string_view utf8);

// Decimal text to little-endian bytes (see TextToDouble / TextToInt / TextToInt64).
ByteString DecimalDouble(std::string_view text);  // 8 bytes, IEEE-754 double
ByteString Int16(std::string_view text);          // low 16 bits of the 32-bit conversion
ByteString Int32(std::string_view text);          // 4 bytes of the 32-bit conversion
ByteString Int64(std::string_view text);          // 8 bytes of the 64-bit conversion

// Values to little-endian bytes, for callers that already hold the number.
ByteString DoubleBytes(double value);
ByteString Int16Bytes(std::int16_t value);
ByteString Int32Bytes(std::int32_t value);
ByteString Int64Bytes(std::int64_t value);

// Hex text to a 32-bit address: value = value * 16 + digit for each character, wrapping
// modulo 2^32, with -2 for any character that is not a hex digit. "FFFFFFFF" is 0xFFFFFFFF
// (-1 read as signed).
std::uint32_t HexAddress(std::string_view text);

// An address as decimal text: the signed 32-bit value for a 32-bit target ("-2147483648" for
// 0x80000000), the signed 64-bit value for a 64-bit target.
std::string AddressText(TargetAddress address, int addressBits);

// Decimal address text back to an address; negative 32-bit values wrap to the unsigned 32-bit
// address, text that is not a number gives 0.
TargetAddress ParseAddressText(std::string_view text, int addressBits);

}  // namespace engine
