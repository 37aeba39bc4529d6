#pragma once
#include <cstdint>
#include <string_view>

#include "engine/TargetMemory.h"
#include "scanner/ResultStore.h"
#include "scanner/ScanPasses.h"
#include "scanner/ValueCodec.h"
#include "scanner/ValueRecord.h"

// The passes of the number searches that are not a byte pattern: an unknown initial value,
// how values moved since the last search, a span of values, and an exact 双浮点数 (which
// keeps every double that rounds to the digits typed). Values sit at their type's own
// alignment; the stores they fill keep each survivor's value as read, for the next compare.
// An unreadable value reads as zero bytes, as in every next search.
namespace scanner {

struct Comparison {
  ValueType type = ValueType::Int32;
  SearchMode mode = SearchMode::Exact;
  // Exact and Between keep low <= value <= high (an exact 双浮点数: low <= value < high).
  std::int64_t low = 0;
  std::int64_t high = 0;
  double lowDouble = 0;
  double highDouble = 0;
  bool highOpen = false;
};

// The comparison of a number type for the typed texts (`upper`: the other bound of Between,
// either order).
Comparison MakeComparison(ValueType type, SearchMode mode, std::string_view text, std::string_view upper);
// Whether a value moved from `old` to `now` the way `c` asks (`old` unused by Exact and Between).
bool Keeps(const Comparison& c, const std::uint8_t* old, const std::uint8_t* now);

// First search of Exact (双浮点数) or Between: every aligned value of the private regions
// inside `range` that the comparison keeps.
ScanEnd FirstCompareScan(engine::TargetMemory& memory, std::uint32_t processId, const Comparison& c,
                         const AddressRange& range, const ScanLimits& limits, ResultStore& out);

// First search of an unknown value: records every aligned value of the type inside `range`.
ScanEnd RecordScan(engine::TargetMemory& memory, std::uint32_t processId, const AddressRange& range,
                   const ScanLimits& limits, ValueRecord& out);

// The next search after an unknown one: the recorded values kept by the comparison now.
ScanEnd CompareRecord(engine::TargetMemory& memory, std::uint32_t processId, const ValueRecord& in,
                      const Comparison& c, const AddressRange& range, const ScanLimits& limits, ResultStore& out);

// A next search over a store with values.
ScanEnd CompareStore(engine::TargetMemory& memory, std::uint32_t processId, const ResultStore& in,
                     const Comparison& c, const AddressRange& range, const ScanLimits& limits, ResultStore& out);

}  // namespace scanner
