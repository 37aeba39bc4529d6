/*
 * Converts addresses to and from text at the width of StoredAddress and tests them against a
 * search range. Both range tests depend on kWideAddresses: wide addresses compare unsigned, narrow
 * ones as signed 32-bit numbers.
 */
#include "scanner/ScanAddress.h"

#include <cstdio>

#include "engine/Encodings.h"

namespace scanner {

StoredAddress HexToAddress(std::string_view text) {
  if constexpr (!kWideAddresses) return static_cast<StoredAddress>(engine::HexAddress(text));
  std::uint64_t value = 0;
  for (char ch : text) {
    // Any other character keeps the -2: "1G" gives 16 - 2 = 14.
    std::int64_t digit = -2;
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return static_cast<StoredAddress>(value);
}

std::string AddressHex(engine::TargetAddress address) {
  char text[24];
  // Narrowing to StoredAddress first drops the bits a narrow build does not keep.
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(static_cast<StoredAddress>(address)));
  return text;
}

std::string AddressDecimal(engine::TargetAddress address) { return engine::AddressText(address, kAddressBits); }

StoredAddress DecimalToAddress(std::string_view text) {
  return static_cast<StoredAddress>(engine::ParseAddressText(text, kAddressBits));
}

bool AddressRange::Contains(engine::TargetAddress address) const {
  if constexpr (kWideAddresses) return start < address && address < end;
  // In signed order 0x80000000 lies below 0. Both bounds are exclusive.
  const auto a = static_cast<std::int32_t>(static_cast<std::uint32_t>(address));
  return static_cast<std::int32_t>(start) < a && a < static_cast<std::int32_t>(end);
}

bool AddressRange::Touches(engine::TargetAddress from, engine::TargetAddress size) const {
  if constexpr (!kWideAddresses) return true;  // signed order: every region is searched
  if (size == 0) return false;
  // Using the last byte avoids overflow for a region ending at the top of the address space. A
  // region of 0x1000 bytes at 0x1000 ends at 0x1FFF, so a start of 0x1FFF does not touch it.
  const engine::TargetAddress last = from + (size - 1);
  if (last < from) return true;  // wraps: let the per-address test decide
  return last > start && from < end;
}

}  // namespace scanner
