#include "engine/Passes.h"

#include <algorithm>

#include "engine/SearchRegions.h"
#include "engine/StepSearch.h"

namespace engine {

namespace {

std::uint32_t ResolveTarget(TargetMemory& memory, std::optional<std::uint32_t> targetId) {
  return targetId ? *targetId : memory.GetCurrentProcessId();
}

// The catalogue pass's own walk for one step that writes nothing, with its bound.
HitList Find(TargetMemory& memory, std::uint32_t targetId, RegionFilter filter,
             const ByteString& pattern, const YieldFn& yield, PassStop* stop) {
  PassStop ignored = PassStop::None;
  PassStop& why = stop != nullptr ? *stop : ignored;
  why = PassStop::None;
  ScopedProcessHandle process(memory, targetId);
  if (!process) {
    why = PassStop::NoTarget;
    return {};
  }
  if (pattern.empty()) return {};
  StepHits found = SearchSteps(memory, process.get(), filter, {SearchStep{pattern, {}}}, yield);
  // A step that writes nothing is always settled by the walk: no hits means too many.
  if (found.overflow || found.hits.empty()) {
    why = PassStop::TooManyHits;
    return {};
  }
  return std::move(found.hits[0]);
}

}  // namespace

bool ReplaceAll(TargetMemory& memory, std::uint32_t targetId, const ByteString& pattern,
                const ByteString& replacement, RecordList* recordList, const YieldFn& yield, PassStop* stop,
                std::size_t* written) {
  std::vector<ReplaceStep> steps(1);
  steps[0].pattern = pattern;
  steps[0].replacement = replacement;
  if (recordList != nullptr) {
    steps[0].record = [recordList](const HitList& hits) {
      for (TargetAddress address : hits) recordList->Append(address);
    };
  }
  if (written != nullptr) *written = 0;
  return ReplaceSteps(memory, targetId, steps, yield, stop, [written](std::size_t, std::size_t count) {
           if (written != nullptr) *written = count;
           return true;
         }) == 1;
}

std::size_t ReplaceSteps(TargetMemory& memory, std::uint32_t targetId, const std::vector<ReplaceStep>& steps,
                         const YieldFn& yield, PassStop* stop, const StepDone& done) {
  PassStop ignored = PassStop::None;
  PassStop& why = stop != nullptr ? *stop : ignored;
  why = PassStop::None;
  if (steps.empty()) return 0;
  ScopedProcessHandle process(memory, targetId);
  if (!process) {
    why = PassStop::NoTarget;
    return 0;
  }
  // All writes come after the whole walk, so a replacement holding its own pattern is never
  // found again by its step; a later step sees it as that step's own pass would.
  std::vector<SearchStep> searched;
  searched.reserve(steps.size());
  for (const ReplaceStep& step : steps) searched.push_back({step.pattern, step.replacement});
  StepHits found = SearchSteps(memory, process.get(), RegionFilter::AllRegions, searched, yield);
  std::size_t settled = found.hits.size();
  const std::size_t tooMany = found.overflow ? settled : steps.size();

  // Regions where a write failed: there the later steps searched bytes that are not really
  // there, so each of them searches those regions again, as they are by its turn.
  std::vector<std::pair<TargetAddress, TargetAddress>> unwritten;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const ReplaceStep& step = steps[k];
    if (k >= settled) {
      if (k == tooMany) {
        why = PassStop::TooManyHits;
        return k;
      }
      VectorRecordList list;
      std::size_t written = 0;
      if (!ReplaceAll(memory, targetId, step.pattern, step.replacement, step.record ? &list : nullptr, yield, &why,
                      &written))
        return k;
      if (step.record) step.record(list.All());
      if (done && !done(k, written)) return k + 1;
      continue;
    }
    // Each step's own pass would open the target again: a host gone since ends the run here.
    std::optional<ScopedProcessHandle> again;
    if (k != 0) {
      again.emplace(memory, targetId);
      if (!*again) {
        why = PassStop::NoTarget;
        return k;
      }
    }
    const ProcessHandle handle = again ? again->get() : process.get();
    HitList& hits = found.hits[k];
    for (const auto& region : unwritten) {
      const TargetAddress start = region.first, size = region.second;
      HitList now;
      if (!SearchRegionNow(memory, handle, start, size, step.pattern, kMaxPassHits, now)) {
        why = PassStop::TooManyHits;
        return k;
      }
      const auto from = std::lower_bound(hits.begin(), hits.end(), start);
      const auto to = std::find_if(from, hits.end(), [&](TargetAddress a) { return a - start >= size; });
      hits.insert(hits.erase(from, to), now.begin(), now.end());
    }
    if (hits.size() > kMaxPassHits) {
      why = PassStop::TooManyHits;
      return k;
    }
    memory.EnableDebugPrivilege(targetId);
    // Only what was written is recorded: the one place a record learns of a refused write.
    HitList written;
    std::size_t writes = 0;
    if (!step.replacement.empty()) {
      for (TargetAddress address : hits) {
        if (memory.WriteProcessMemory(handle, address, step.replacement.data(), step.replacement.size())) {
          ++writes;
          if (step.record) written.push_back(address);
          continue;
        }
        const auto region = std::find_if(found.regions.begin(), found.regions.end(), [&](const auto& r) {
          return address - r.first < r.second;
        });
        if (region != found.regions.end() && std::find(unwritten.begin(), unwritten.end(), *region) == unwritten.end()) {
          unwritten.insert(std::upper_bound(unwritten.begin(), unwritten.end(), *region), *region);
        }
      }
    }
    HitList().swap(hits);
    if (step.record) step.record(written);
    if (done && !done(k, writes)) return k + 1;
  }
  return steps.size();
}

HitList FindAll(TargetMemory& memory, std::uint32_t targetId, const ByteString& pattern,
                const YieldFn& yield, PassStop* stop) {
  return Find(memory, targetId, RegionFilter::AllRegions, pattern, yield, stop);
}

HitList FindAllPrivate(TargetMemory& memory, std::optional<std::uint32_t> targetId,
                       const ByteString& pattern, const YieldFn& yield, PassStop* stop) {
  return Find(memory, ResolveTarget(memory, targetId), RegionFilter::PrivateRegions, pattern, yield, stop);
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
