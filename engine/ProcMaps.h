#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/TargetMemory.h"

namespace engine {

// One line of /proc/PID/maps.
struct MapsEntry {
  TargetAddress start = 0;
  TargetAddress end = 0;
  bool read = false;
  bool write = false;
  bool execute = false;
  bool shared = false;
  std::string path;  // empty for anonymous memory; "[heap]", "[stack]", ... for the kernel's names
};

// false for a line that is not a mapping (the entry is then unspecified).
bool ParseMapsLine(std::string_view line, MapsEntry& entry);

// The mappings of a maps text, ascending; malformed or out-of-order lines are dropped.
std::vector<MapsEntry> ParseMaps(std::string_view text);

// Describes `address` the way VirtualQueryEx would, with Linux mappings in the role of regions:
// permissions become Protect, anonymous private memory is MEM_PRIVATE, other private mappings
// MEM_IMAGE and shared ones MEM_MAPPED, and an inaccessible mapping (a reservation) is a
// reserved region with Protect 0. Between mappings it is a free no-access region; above the
// last mapping nothing is described (false).
bool DescribeAddress(const std::vector<MapsEntry>& maps, TargetAddress address, RegionRecord& region);

}  // namespace engine
