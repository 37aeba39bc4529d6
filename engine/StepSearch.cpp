#include "engine/StepSearch.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/FindPattern.h"

namespace engine {

namespace {

// What the search of one stretch of a region found.
struct StretchHits {
  std::vector<HitList> hits;     // region offsets, one list per step still searched
  std::vector<bool> tooMany;     // more hits than the cap in this stretch alone (then not kept)
  std::size_t settled = 0;       // steps whose hits hold: a replacement of step settled-1 reached a chunk edge
  bool readFailed = false;
};

// Searches stretches of regions chunk by chunk with every step still searched. Each step keeps
// the last m-1 bytes of the previous chunk as it saw them (before its own replacements), so a
// match spanning two chunks is seen whole in exactly one, with the restart rule carried on.
// The chunk's bytes are shared by the steps: a step's replacements go into the chunk before
// the next step searches it.
class StretchSearch {
 public:
  StretchSearch(TargetMemory& memory, ProcessHandle handle, const std::vector<SearchStep>& steps,
                std::size_t chunkBytes, std::size_t maxHits)
      : memory_(memory), handle_(handle), steps_(steps), maxHits_(maxHits), carry_(steps.size()),
        resume_(steps.size()) {
    for (const SearchStep& step : steps) front_ = std::max(front_, step.pattern.size());
    if (front_ > 0) --front_;
    chunkBytes_ = std::max<std::size_t>(chunkBytes, front_ + 1);
  }

  // The hits of steps [0, active) whose match starts at region offsets [from, to); bytes up to
  // a pattern length past `to` are read so a match starting before it is seen whole.
  void Run(TargetAddress start, TargetAddress size, TargetAddress from, TargetAddress to, std::size_t active,
           StretchHits& out) {
    out.hits.assign(active, {});
    out.tooMany.assign(active, false);
    out.settled = active;
    out.readFailed = false;
    bool any = false;
    for (std::size_t k = 0; k < active; ++k) {
      const std::size_t m = steps_[k].pattern.size();
      carry_[k].clear();
      resume_[k] = from;
      any = any || (m != 0 && m <= size);
    }
    if (!any) return;  // nothing can match, so reading it cannot change the result
    const TargetAddress readEnd = to == size ? size : std::min<TargetAddress>(size, to + front_);
    for (TargetAddress next = from; next < readEnd;) {
      const std::size_t fresh = static_cast<std::size_t>(std::min<TargetAddress>(chunkBytes_, readEnd - next));
      if (buffer_.size() < front_ + fresh) buffer_.resize(front_ + fresh);
      std::uint8_t* chunk = buffer_.data() + front_;
      if (!memory_.ReadProcessMemory(handle_, start + next, chunk, fresh)) {
        out.readFailed = true;
        return;
      }
      for (std::size_t k = 0; k < out.settled; ++k) SearchChunk(k, size, next, fresh, to, out);
      next += fresh;
    }
    out.hits.resize(out.settled);
    out.tooMany.resize(out.settled);
  }

 private:
  void SearchChunk(std::size_t k, TargetAddress size, TargetAddress next, std::size_t fresh, TargetAddress to,
                   StretchHits& out) {
    const ByteString& pattern = steps_[k].pattern;
    const std::size_t m = pattern.size();
    if (m == 0 || m > size) return;
    ByteString& carry = carry_[k];
    const std::size_t carried = carry.size();
    std::uint8_t* data = buffer_.data() + front_ - carried;
    if (carried != 0) std::memcpy(data, carry.data(), carried);
    const std::size_t have = carried + fresh;
    const TargetAddress base = next - carried;  // region offset of data[0]
    // Only matches starting before `to` are this stretch's.
    const std::size_t searched =
        to <= base ? 0 : static_cast<std::size_t>(std::min<TargetAddress>(have, to - base + m - 1));
    chunkHits_.clear();
    TargetAddress& resume = resume_[k];
    for (std::size_t at = FindPattern(data, searched, pattern.data(), m, static_cast<std::size_t>(resume - base));
         at != kNoMatch; at = FindPattern(data, searched, pattern.data(), m, at + m)) {
      chunkHits_.push_back(base + at);
      resume = base + at + m;
    }
    const std::size_t keep = std::min(have, m - 1);
    carry.assign(data + have - keep, data + have);
    resume = std::max(resume, next + fresh - keep);

    HitList& hits = out.hits[k];
    if (!out.tooMany[k]) {
      if (hits.size() + chunkHits_.size() > maxHits_) {
        out.tooMany[k] = true;
        HitList().swap(hits);
      } else {
        hits.insert(hits.end(), chunkHits_.begin(), chunkHits_.end());
      }
    }
    // The replacements matter only to the steps after this one.
    const ByteString& replacement = steps_[k].replacement;
    if (k + 1 >= out.settled || replacement.empty()) return;
    for (TargetAddress hit : chunkHits_) {
      // Bytes a later step searched in the previous chunk, or bytes of the next chunk read
      // afresh: the later steps cannot be settled by this walk.
      if (hit < next || hit + replacement.size() > next + fresh) {
        out.settled = k + 1;
        return;
      }
      std::memcpy(buffer_.data() + front_ + (hit - next), replacement.data(), replacement.size());
    }
  }

  TargetMemory& memory_;
  ProcessHandle handle_;
  const std::vector<SearchStep>& steps_;
  std::size_t maxHits_;
  std::size_t front_ = 0;  // room before the chunk for the longest carry
  std::size_t chunkBytes_ = 0;
  ByteString buffer_;
  std::vector<ByteString> carry_;
  std::vector<TargetAddress> resume_;  // region offset where each step's search goes on
  HitList chunkHits_;
};

}  // namespace

StepHits SearchSteps(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                     const std::vector<SearchStep>& steps, const YieldFn& yield, std::size_t maxHits,
                     std::size_t chunkBytes) {
  StepHits result;
  std::size_t settled = steps.size();
  try {
    result.hits.resize(steps.size());
    StretchSearch search(memory, handle, steps, chunkBytes, maxHits);
    StretchHits stretch;
    ForEachRegion(
        memory, handle, filter,
        [&](TargetAddress start, TargetAddress size) {
          if (settled == 0) return;  // the walk runs on to its end, reading nothing more
          search.Run(start, size, 0, size, settled, stretch);
          // A region with a failed read has no hits, so its replacements were never written.
          if (stretch.readFailed) return;
          if (stretch.settled < settled) {
            settled = stretch.settled;
            result.overflow = false;  // found on bytes the unsettled steps cannot trust
          }
          for (std::size_t k = 0; k < settled; ++k) {
            if (stretch.tooMany[k] || result.hits[k].size() + stretch.hits[k].size() > maxHits) {
              settled = k;
              result.overflow = true;
              return;
            }
            for (TargetAddress offset : stretch.hits[k]) result.hits[k].push_back(start + offset);
          }
        },
        yield);
  } catch (const std::bad_alloc&) {
    settled = 0;
    result.overflow = true;
  }
  result.hits.resize(settled);
  if (!result.overflow) result.hits.shrink_to_fit();
  return result;
}

}  // namespace engine
