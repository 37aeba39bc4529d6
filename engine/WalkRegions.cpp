#include "engine/WalkRegions.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "engine/MemoryConstants.h"

namespace engine {

bool RegionPassesFilter(RegionFilter filter, const RegionRecord& region) {
  const std::uint32_t p = region.Protect;
  switch (filter) {
    case RegionFilter::AllRegions:
      return p != Protect::Execute && p != Protect::NoAccess && p != Protect::NoCache;
    case RegionFilter::PrivateRegions:
      return region.Type == RegionType::Private && p != Protect::Execute && p != Protect::NoAccess &&
             p != Protect::ExecuteWriteCopy;
  }
  return false;
}

void ForEachRegion(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                   const RegionVisitor& visit, const YieldFn& yield) {
  const TargetAddress mask = memory.AddressMask();
  TargetAddress address = 0;
  RegionRecord region;
  while (memory.VirtualQueryEx(handle, address, region)) {
    TargetAddress size = region.RegionSize;
    if (size == 0) break;  // would describe the same address forever
    // A region reaching past the top of the address space is cut at the top.
    const TargetAddress room = mask - address;
    if (size - 1 > room) size = room + 1;
    if (RegionPassesFilter(filter, region)) visit(address, size);
    const TargetAddress next = (address + size) & mask;
    if (yield) yield();
    // Wrapping to 0 means the whole space was walked; starting over would never end.
    if (next <= address) break;
    address = next;
  }
}

namespace {

// A first small read settles most unreadable regions (reserved, guard) before a buffer of the
// region's full size is allocated for them.
constexpr std::size_t kProbeBytes = 4096;

bool ReadWhole(TargetMemory& memory, ProcessHandle handle, TargetAddress start, TargetAddress size,
               ByteString& copy) {
  if (size > std::numeric_limits<std::size_t>::max()) return false;
  const std::size_t count = static_cast<std::size_t>(size);
  std::uint8_t probe[kProbeBytes];
  if (!memory.ReadProcessMemory(handle, start, probe, std::min(count, kProbeBytes))) return false;
  try {
    copy.assign(count, 0);
  } catch (const std::bad_alloc&) {
    return false;  // a region this process cannot hold counts as unreadable
  } catch (const std::length_error&) {
    return false;
  }
  return memory.ReadProcessMemory(handle, start, copy.data(), count);
}

}  // namespace

void WalkRegions(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                 const RegionConsumer& consumer, const YieldFn& yield) {
  ByteString copy;
  ForEachRegion(
      memory, handle, filter,
      [&](TargetAddress start, TargetAddress size) {
        if (ReadWhole(memory, handle, start, size, copy)) consumer(start, copy);
        ByteString().swap(copy);
      },
      yield);
}

}  // namespace engine
