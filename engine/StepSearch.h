#pragma once
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/ByteString.h"
#include "engine/SearchRegions.h"
#include "engine/WalkRegions.h"

namespace engine {

// One step of a command: its pattern, and the bytes written at each of its hits once the
// search of that step is over (empty: nothing written).
struct SearchStep {
  ByteString pattern;
  ByteString replacement;
};

// What one walk found for a list of steps that search one after another, each on the bytes as
// the steps before it left them.
struct StepHits {
  // The hits of steps [0, hits.size()): exactly what each step's own search would find once
  // every earlier step has written all its hits (walk order, restart rule of SearchRegions).
  std::vector<HitList> hits;
  // true when step hits.size() was found more than the cap allows (or its list did not fit).
  // Otherwise a shorter list than the steps means the walk could not settle the later steps
  // and each needs a search of its own once the earlier ones are written.
  bool overflow = false;
  // The regions (start, size) in which a settled step has hits, in walk order.
  std::vector<std::pair<TargetAddress, TargetAddress>> regions;
};

// Reads every region once, in chunks, and runs the steps in order over each chunk, each
// seeing the earlier steps' replacements written into it. A step whose hit starts in the
// bytes carried over from the previous chunk, or whose replacement reaches past the chunk,
// changes bytes a later step has searched already or will read afresh: the walk then
// settles the steps up to that one and leaves the rest to searches of their own. A region
// with a failed read contributes nothing to any step. Where the target allows concurrent
// reads and WalkWorkers() is more than one, workers read and search the regions (large ones
// in stretches) with their own buffers and the hits are merged in address order, the same
// as on one thread; the calling thread keeps yielding meanwhile. A set `stop`, or a host
// that went away, ends every worker before its next chunk; the regions searched whole by
// then keep their hits. Never throws.
StepHits SearchSteps(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                     const std::vector<SearchStep>& steps, const YieldFn& yield = {},
                     std::size_t maxHits = kMaxPassHits, std::size_t chunkBytes = kSearchChunkBytes,
                     const std::atomic<bool>* stop = nullptr);

// The hits of one pattern in one region as its pass sees the region now (nothing when a read
// fails); false when there are more than `maxHits`.
bool SearchRegionNow(TargetMemory& memory, ProcessHandle handle, TargetAddress start, TargetAddress size,
                     const ByteString& pattern, std::size_t maxHits, HitList& hits);

}  // namespace engine
