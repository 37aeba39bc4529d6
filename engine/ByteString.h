#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A counted byte buffer: patterns, replacements, values, region copies. Empty matches nothing.
using ByteString = std::vector<std::uint8_t>;

// An address in the target process. The target's own width (32 or 64 bits) decides how
// addresses wrap and how they are written as text; see TargetMemory::AddressBits.
using TargetAddress = std::uint64_t;

// Ordered target addresses, ascending as a pass finds them.
using HitList = std::vector<TargetAddress>;

}  // namespace engine
