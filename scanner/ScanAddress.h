#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ByteString.h"

// Addresses as the scanner keeps and shows them. The x64 helper serves a 64-bit host whose
// memory lies above 4 GiB, the i686 helper a 32-bit one: the helper's own pointer width
// decides the rules, and the result store keeps each address at that width.
namespace scanner {

using StoredAddress = std::uintptr_t;
inline constexpr bool kWideAddresses = sizeof(void*) == 8;
inline constexpr int kAddressBits = kWideAddresses ? 64 : 32;
// Where the default range ends: the top of a 64-bit user space, or of a 32-bit one.
inline constexpr std::string_view kDefaultEndAddress = kWideAddresses ? "7FFFFFFFFFFF" : "7FFFFFFF";

// Hex text to an address: value * 16 + digit per character, -2 for a character that is not a
// hex digit, wrapping at the address width.
StoredAddress HexToAddress(std::string_view text);
// Upper-case hex without leading zeros ("1A2B3C").
std::string AddressHex(engine::TargetAddress address);
// Decimal text of the signed value at the address width, and back.
std::string AddressDecimal(engine::TargetAddress address);
StoredAddress DecimalToAddress(std::string_view text);

// The range a search keeps: start < address < end, both strict. Wide builds compare unsigned
// 64-bit values; the i686 build compares signed 32-bit ones.
struct AddressRange {
  StoredAddress start = 0;
  StoredAddress end = 0;
  bool Contains(engine::TargetAddress address) const;
  // Whether any address of [from, from + size) can pass (only a shortcut for whole regions).
  bool Touches(engine::TargetAddress from, engine::TargetAddress size) const;
};

}  // namespace scanner
