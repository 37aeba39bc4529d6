#include "engine/Passes.h"

#include <algorithm>

#include "engine/SearchRegions.h"

namespace engine {

namespace {

std::uint32_t ResolveTarget(TargetMemory& memory, std::optional<std::uint32_t> targetId) {
  return targetId ? *targetId : memory.GetCurrentProcessId();
}

HitList Find(TargetMemory& memory, std::uint32_t targetId, RegionFilter filter,
             const ByteString& pattern, const YieldFn& yield) {
  ScopedProcessHandle process(memory, targetId);
  return SearchRegions(memory, process.get(), filter, pattern, yield);
}

}  // namespace

bool ReplaceAll(TargetMemory& memory, std::uint32_t targetId, const ByteString& pattern,
                const ByteString& replacement, RecordList* recordList, const YieldFn& yield, PassStop* stop) {
  if (stop) *stop = PassStop::None;
  ScopedProcessHandle process(memory, targetId);
  if (!process) {
    if (stop) *stop = PassStop::NoTarget;
    return false;
  }
  // All writes come after the whole search, so a replacement holding the pattern is never
  // found again in the same pass.
  bool overflow = false;
  const HitList hits =
      SearchRegionsCapped(memory, process.get(), RegionFilter::AllRegions, pattern, yield, kMaxPassHits, overflow);
  if (overflow) {
    if (stop) *stop = PassStop::TooManyHits;
    return false;
  }
  memory.EnableDebugPrivilege(targetId);
  if (!replacement.empty()) {
    for (TargetAddress address : hits)
      memory.WriteProcessMemory(process.get(), address, replacement.data(), replacement.size());
  }
  if (recordList != nullptr) {
    for (TargetAddress address : hits) recordList->Append(address);
  }
  return true;
}

HitList FindAll(TargetMemory& memory, std::uint32_t targetId, const ByteString& pattern,
                const YieldFn& yield) {
  return Find(memory, targetId, RegionFilter::AllRegions, pattern, yield);
}

HitList FindAllPrivate(TargetMemory& memory, std::optional<std::uint32_t> targetId,
                       const ByteString& pattern, const YieldFn& yield) {
  return Find(memory, ResolveTarget(memory, targetId), RegionFilter::PrivateRegions, pattern, yield);
}

HitList NarrowList(TargetMemory& memory, std::optional<std::uint32_t> targetId, const HitList& old,
                   const ByteString& value) {
  // Built apart from `old`, so a caller may pass the list it assigns the result to.
  HitList kept;
  ScopedProcessHandle process(memory, ResolveTarget(memory, targetId));
  if (value.empty()) return kept;
  ByteString current(value.size());
  for (TargetAddress address : old) {
    // A failed read may have copied part of the range; it must compare as all zeros.
    if (!memory.ReadProcessMemory(process.get(), address, current.data(), current.size()))
      std::fill(current.begin(), current.end(), std::uint8_t{0});
    if (current == value) kept.push_back(address);
  }
  return kept;
}

bool WriteBytes(TargetMemory& memory, std::optional<std::uint32_t> targetId, TargetAddress address,
                const ByteString& bytes, std::size_t count) {
  if (count == 0) count = bytes.size();
  if (count > bytes.size()) return false;  // never read past the caller's bytes
  ScopedProcessHandle process(memory, ResolveTarget(memory, targetId));
  return memory.WriteProcessMemory(process.get(), address, bytes.data(), count);
}

}  // namespace engine
