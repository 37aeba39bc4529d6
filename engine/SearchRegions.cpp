#include "engine/SearchRegions.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace engine {

namespace {

// Searches one region chunk by chunk. The buffer holds the last m-1 bytes of the previous
// chunk followed by the fresh bytes, so a match is seen whole in exactly one chunk.
class RegionSearch {
 public:
  RegionSearch(TargetMemory& memory, ProcessHandle handle, const ByteString& pattern,
               std::size_t chunkBytes, PatternFinder find)
      : memory_(memory),
        handle_(handle),
        pattern_(pattern),
        chunkBytes_(std::max(chunkBytes, pattern.size())),
        find_(find) {}

  // Appends the region's hits to `hits` only when every read of the region succeeded.
  void Search(TargetAddress start, TargetAddress size, HitList& hits) {
    const std::size_t m = pattern_.size();
    if (size < m) return;  // nothing can match, so reading it cannot change the result
    // Grown to the largest chunk needed so far: passes over small regions stay small.
    const std::size_t need = m - 1 + static_cast<std::size_t>(std::min<TargetAddress>(chunkBytes_, size));
    if (buffer_.size() < need) buffer_.resize(need);
    regionHits_.clear();
    std::size_t carried = 0;    // bytes at the buffer's front kept from the previous chunk
    TargetAddress next = 0;     // region offset of the next byte to read
    TargetAddress resume = 0;   // region offset where the search goes on (restart rule)
    while (next < size) {
      const std::size_t fresh = static_cast<std::size_t>(std::min<TargetAddress>(chunkBytes_, size - next));
      if (!memory_.ReadProcessMemory(handle_, start + next, buffer_.data() + carried, fresh)) return;
      const std::size_t have = carried + fresh;
      const TargetAddress base = next - carried;  // region offset of buffer_[0]
      for (std::size_t at = find_(buffer_.data(), have, pattern_.data(), m, static_cast<std::size_t>(resume - base));
           at != kNoMatch; at = find_(buffer_.data(), have, pattern_.data(), m, at + m)) {
        regionHits_.push_back(start + base + at);
        resume = base + at + m;
      }
      next += fresh;
      // Every match starting before the kept tail has been seen in this chunk.
      carried = std::min(have, m - 1);
      resume = std::max(resume, next - carried);
      std::memmove(buffer_.data(), buffer_.data() + have - carried, carried);
    }
    hits.insert(hits.end(), regionHits_.begin(), regionHits_.end());
  }

 private:
  TargetMemory& memory_;
  ProcessHandle handle_;
  const ByteString& pattern_;
  std::size_t chunkBytes_;
  ByteString buffer_;
  PatternFinder find_;
  HitList regionHits_;
};

}  // namespace

HitList SearchRegions(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                      const ByteString& pattern, const YieldFn& yield, std::size_t chunkBytes,
                      PatternFinder find) {
  HitList hits;
  if (pattern.empty()) {
    // Matches nothing; the walk still runs so callers see the same yields.
    ForEachRegion(memory, handle, filter, [](TargetAddress, TargetAddress) {}, yield);
    return hits;
  }
  RegionSearch search(memory, handle, pattern, chunkBytes, find);
  ForEachRegion(
      memory, handle, filter,
      [&](TargetAddress start, TargetAddress size) { search.Search(start, size, hits); }, yield);
  return hits;
}

HitList SearchRegionsCapped(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                            const ByteString& pattern, const YieldFn& yield, std::size_t maxHits, bool& overflow) {
  overflow = false;
  HitList hits;
  if (pattern.empty()) {
    ForEachRegion(memory, handle, filter, [](TargetAddress, TargetAddress) {}, yield);
    return hits;
  }
  try {
    RegionSearch search(memory, handle, pattern, kSearchChunkBytes, FindPattern);
    ForEachRegion(
        memory, handle, filter,
        [&](TargetAddress start, TargetAddress size) {
          if (overflow) return;  // the walk runs on to its end, reading nothing more
          search.Search(start, size, hits);
          if (hits.size() > maxHits) overflow = true;
        },
        yield);
  } catch (const std::bad_alloc&) {
    overflow = true;
  }
  if (overflow) HitList().swap(hits);
  return hits;
}

}  // namespace engine
