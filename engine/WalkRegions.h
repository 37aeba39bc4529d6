#pragma once
#include <functional>

#include "engine/ByteString.h"
#include "engine/TargetMemory.h"

namespace engine {

// Called after each region of a walk; on the UI thread it pumps pending window messages.
using YieldFn = std::function<void()>;

enum class RegionFilter {
  AllRegions,      // every region whose Protect is not exactly execute-only, no-access or no-cache
  PrivateRegions,  // private regions whose Protect is not exactly execute-only, no-access or execute-writecopy
};

// Equality tests on the whole Protect value: a guard or no-cache page combined with another
// protection passes, and the read then decides.
bool RegionPassesFilter(RegionFilter filter, const RegionRecord& region);

// Visits every region that passes the filter as (start, size), in ascending address order,
// and yields after every region queried. The walk starts at 0 and ends when a query fails,
// when a region reports size 0, or when the running address wraps (modulo the target's width).
using RegionVisitor = std::function<void(TargetAddress start, TargetAddress size)>;
void ForEachRegion(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                   const RegionVisitor& visit, const YieldFn& yield = {});

// The walk with whole region copies: the consumer gets (region start, copy of RegionSize bytes)
// for every region read completely; a region with any unreadable byte is skipped.
using RegionConsumer = std::function<void(TargetAddress start, const ByteString& copy)>;
void WalkRegions(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                 const RegionConsumer& consumer, const YieldFn& yield = {});

}  // namespace engine
