#include "engine/StepSearch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "engine/FindPattern.h"
#include "engine/WalkWorkers.h"

namespace engine {

namespace {

// What the search of one stretch of a region found.
struct StretchHits {
  std::vector<HitList> hits;     // region offsets, one list per step still searched
  std::vector<bool> tooMany;     // more hits than the cap in this stretch alone (then not kept)
  std::size_t settled = 0;       // steps whose hits hold: a replacement of step settled-1 reached a chunk edge
  bool readFailed = false;
  bool stopped = false;  // ended by a stop or by the host going away: the walk ends here
  TargetAddress size = 0;  // the region's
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
    BuildGroups();
  }

  // The hits of steps [0, active) whose match starts at region offsets [from, to); bytes up to
  // a pattern length past `to` are read so a match starting before it is seen whole.
  // A set `abort` or `stop` ends the stretch before its next chunk; with `abort`, a failed read
  // whose address no query describes any more (the host went away) sets it for every worker.
  void Run(TargetAddress start, TargetAddress size, TargetAddress from, TargetAddress to, std::size_t active,
           StretchHits& out, std::atomic<bool>* abort = nullptr, const std::atomic<bool>* stop = nullptr) {
    out.hits.assign(active, {});
    out.tooMany.assign(active, false);
    out.settled = active;
    out.readFailed = false;
    out.stopped = false;
    out.size = size;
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
      if ((abort != nullptr && abort->load(std::memory_order_relaxed)) ||
          (stop != nullptr && stop->load(std::memory_order_relaxed))) {
        out.readFailed = true;
        out.stopped = true;
        return;
      }
      if (!memory_.ReadProcessMemory(handle_, start + next, chunk, fresh)) {
        RegionRecord region;
        if (abort != nullptr && !memory_.VirtualQueryEx(handle_, start + next, region)) {
          abort->store(true, std::memory_order_relaxed);
          out.stopped = true;
        }
        out.readFailed = true;
        return;
      }
      for (Group& group : groups_) {
        group.candidates.clear();
        FindCandidates(chunk, fresh, group.m, group.firsts, group.lasts, group.candidates);
      }
      written_.clear();
      for (std::size_t k = 0; k < out.settled; ++k) SearchChunk(k, size, next, fresh, to, out);
      next += fresh;
    }
    out.hits.resize(out.settled);
    out.tooMany.resize(out.settled);
  }

 private:
  // Steps of one pattern length whose end bytes are few: one pass over the bytes as read finds
  // where any of them may start, and each step then checks only those places, the bytes it
  // carried over, and the places an earlier step's replacement may have made a match.
  struct Group {
    std::size_t m = 0;
    ByteString firsts;
    ByteString lasts;
    std::vector<std::size_t> candidates;  // chunk offsets
  };
  static constexpr std::size_t kGroupBytes = 16;     // end bytes of a group, each kind
  static constexpr std::size_t kCheckedWrites = 256;  // more replacements in a chunk: a full search

  void BuildGroups() {
    group_.assign(steps_.size(), -1);
    for (std::size_t k = 0; k < steps_.size(); ++k) {
      const ByteString& p = steps_[k].pattern;
      if (p.size() < 2 || group_[k] >= 0) continue;
      Group group;
      group.m = p.size();
      std::vector<std::size_t> members;
      for (std::size_t j = k; j < steps_.size(); ++j) {
        const ByteString& q = steps_[j].pattern;
        if (q.size() != group.m || group_[j] >= 0) continue;
        ByteString firsts = group.firsts, lasts = group.lasts;
        if (std::find(firsts.begin(), firsts.end(), q.front()) == firsts.end()) firsts.push_back(q.front());
        if (std::find(lasts.begin(), lasts.end(), q.back()) == lasts.end()) lasts.push_back(q.back());
        if (firsts.size() > kGroupBytes || lasts.size() > kGroupBytes) continue;
        group.firsts = std::move(firsts);
        group.lasts = std::move(lasts);
        members.push_back(j);
      }
      if (members.size() < 2) continue;  // one pattern alone: the full search is as fast
      for (std::size_t j : members) group_[j] = static_cast<int>(groups_.size());
      groups_.push_back(std::move(group));
    }
  }

  // Matches of step k from `resume` among the places that can hold one, in address order.
  void SearchPlaces(std::size_t k, const std::uint8_t* data, std::size_t searched, std::size_t carried,
                    TargetAddress base, TargetAddress next, TargetAddress& resume) {
    const ByteString& pattern = steps_[k].pattern;
    const std::size_t m = pattern.size();
    places_.clear();
    for (std::size_t i = 0; i < carried; ++i) places_.push_back(base + i);
    for (std::size_t p : groups_[static_cast<std::size_t>(group_[k])].candidates) places_.push_back(next + p);
    if (!written_.empty()) {
      for (const auto& [from, to] : written_)
        for (TargetAddress at = from - base >= m - 1 ? from - (m - 1) : base; at < to; ++at) places_.push_back(at);
      std::sort(places_.begin(), places_.end());
      places_.erase(std::unique(places_.begin(), places_.end()), places_.end());
    }
    for (TargetAddress at : places_) {
      if (at < resume) continue;
      const std::size_t offset = static_cast<std::size_t>(at - base);
      if (offset + m > searched) break;
      if (std::memcmp(data + offset, pattern.data(), m) != 0) continue;
      chunkHits_.push_back(at);
      resume = at + m;
    }
  }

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
    if (group_[k] >= 0 && written_.size() <= kCheckedWrites) {
      SearchPlaces(k, data, searched, carried, base, next, resume);
    } else {
      for (std::size_t at = FindPattern(data, searched, pattern.data(), m, static_cast<std::size_t>(resume - base));
           at != kNoMatch; at = FindPattern(data, searched, pattern.data(), m, at + m)) {
        chunkHits_.push_back(base + at);
        resume = base + at + m;
      }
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
      written_.emplace_back(hit, hit + replacement.size());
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
  std::vector<Group> groups_;
  std::vector<int> group_;  // each step's group, -1: searched in full
  std::vector<std::pair<TargetAddress, TargetAddress>> written_;  // this chunk's replacements so far
  std::vector<TargetAddress> places_;
};

// Adds each region's hits to the result in walk order, as far as the steps stay settled.
class Merge {
 public:
  Merge(StepHits& result, std::size_t settled, std::size_t maxHits)
      : result_(result), settled_(settled), maxHits_(maxHits) {}

  std::size_t settled() const { return settled_; }

  void Region(TargetAddress start, const StretchHits& stretch) {
    // A region with a failed read has no hits, so its replacements were never written.
    if (settled_ == 0 || stretch.readFailed) return;
    if (stretch.settled < settled_) {
      settled_ = stretch.settled;
      result_.overflow = false;  // found on bytes the unsettled steps cannot trust
    }
    // The steps before an overflowing one keep their hits here: the region is listed for them,
    // so a write of theirs that fails here has the later steps search it again.
    bool any = false;
    for (std::size_t k = 0; k < settled_; ++k) {
      if (stretch.tooMany[k] || result_.hits[k].size() + stretch.hits[k].size() > maxHits_) {
        settled_ = k;
        result_.overflow = true;
        break;
      }
      for (TargetAddress offset : stretch.hits[k]) result_.hits[k].push_back(start + offset);
      any = any || !stretch.hits[k].empty();
    }
    if (any) result_.regions.emplace_back(start, stretch.size);
  }

 private:
  StepHits& result_;
  std::size_t settled_;
  std::size_t maxHits_;
};

StepHits OneThreadWalk(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                       const std::vector<SearchStep>& steps, const YieldFn& yield, std::size_t maxHits,
                       std::size_t chunkBytes, const std::atomic<bool>* stop) {
  StepHits result;
  result.hits.resize(steps.size());
  Merge merge(result, steps.size(), maxHits);
  StretchSearch search(memory, handle, steps, chunkBytes, maxHits);
  StretchHits stretch;
  bool stopped = false;
  ForEachRegion(
      memory, handle, filter,
      [&](TargetAddress start, TargetAddress size) {
        stopped = stopped || (stop != nullptr && stop->load(std::memory_order_relaxed));
        if (merge.settled() == 0 || stopped) return;  // the walk runs on to its end, reading nothing more
        search.Run(start, size, 0, size, merge.settled(), stretch, nullptr, stop);
        stopped = stretch.stopped;
        merge.Region(start, stretch);
      },
      yield);
  result.hits.resize(merge.settled());
  return result;
}

// A large region is cut into stretches of this size, so every worker gets a share of it.
constexpr TargetAddress kStretchBytes = 8 << 20;

struct Stretch {
  TargetAddress start = 0;  // the region's
  TargetAddress size = 0;
  TargetAddress from = 0;
  TargetAddress to = 0;
  bool lastOfRegion = false;
  bool done = false;
  std::size_t active = 0;  // the steps it was searched for
  StretchHits hits;
};

// Whether the stretches around region offset `edge` may have found other hits than the walk
// on one thread: only when some step has a hit within `reach` of it (a match across it, a
// restart carried over it, or a replacement that a step on the other side would have seen).
bool NearEdge(const StretchHits& before, const StretchHits& after, TargetAddress edge, TargetAddress reach,
              std::size_t settled) {
  for (std::size_t k = 0; k < settled; ++k) {
    if (before.tooMany[k] || after.tooMany[k]) return true;
    if (!before.hits[k].empty() && before.hits[k].back() + reach >= edge) return true;
    if (!after.hits[k].empty() && after.hits[k].front() < edge + reach) return true;
  }
  return false;
}

// The walk on `workers` threads: the calling thread lists the regions (yielding after each
// query, as the one-thread walk does), the workers take stretches in address order, each with
// its own buffers, and the calling thread keeps yielding until they are done, then merges the
// stretches in address order. A region whose stretches may disagree with the one-thread walk
// at an edge between them is searched again whole on the calling thread.
StepHits WorkerWalk(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                    const std::vector<SearchStep>& steps, const YieldFn& yield, std::size_t maxHits,
                    std::size_t chunkBytes, const std::atomic<bool>* stop, unsigned workers) {
  const std::size_t n = steps.size();
  std::atomic<bool> abort{false};
  const auto stopAsked = [&] {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) abort.store(true, std::memory_order_relaxed);
    return abort.load(std::memory_order_relaxed);
  };
  std::vector<Stretch> stretches;
  ForEachRegion(
      memory, handle, filter,
      [&](TargetAddress start, TargetAddress size) {
        if (stopAsked()) return;
        for (TargetAddress from = 0; from < size;) {
          const TargetAddress to = size - from > kStretchBytes ? from + kStretchBytes : size;
          Stretch stretch;
          stretch.start = start;
          stretch.size = size;
          stretch.from = from;
          stretch.to = to;
          stretch.lastOfRegion = to == size;
          stretches.push_back(std::move(stretch));
          from = to;
        }
      },
      yield);

  // The cap as the workers count it: past it, nobody searches that step or a later one. Their
  // count can run over the true one (a region failing later, hits the restart rule skips at a
  // stretch edge), so the merge decides: regions left unsearched for a step it still settles
  // are searched again on the calling thread.
  std::atomic<std::size_t> capStep{n};
  std::unique_ptr<std::atomic<std::size_t>[]> counts(new std::atomic<std::size_t>[n]);
  for (std::size_t k = 0; k < n; ++k) counts[k].store(0);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> outOfMemory{false};
  std::mutex mutex;
  std::condition_variable finished;
  unsigned running = 0;
  const auto work = [&] {
    try {
      StretchSearch search(memory, handle, steps, chunkBytes, maxHits);
      for (;;) {
        if (stopAsked()) break;
        const std::size_t i = next.fetch_add(1);
        if (i >= stretches.size()) break;
        const std::size_t active = capStep.load();
        if (active == 0) break;
        Stretch& s = stretches[i];
        search.Run(s.start, s.size, s.from, s.to, active, s.hits, &abort, stop);
        s.active = active;
        s.done = true;
        if (s.hits.readFailed) continue;
        for (std::size_t k = 0; k < s.hits.settled; ++k) {
          const std::size_t count = counts[k].fetch_add(s.hits.hits[k].size()) + s.hits.hits[k].size();
          if (!s.hits.tooMany[k] && count <= maxHits) continue;
          std::size_t seen = capStep.load();
          while (k < seen && !capStep.compare_exchange_weak(seen, k)) {
          }
          break;
        }
      }
    } catch (...) {
      // Nothing leaves the thread: the walk ends as a walk without memory for its lists.
      outOfMemory.store(true);
      abort.store(true);
    }
    {
      std::lock_guard lock(mutex);
      --running;
    }
    finished.notify_all();
  };
  std::exception_ptr yieldFailure;
  std::vector<std::thread> threads;
  threads.reserve(workers);  // no allocation may fail once a thread runs
  {
    std::unique_lock lock(mutex);
    for (unsigned t = 0; t < workers && t < stretches.size(); ++t) {
      try {
        threads.emplace_back(work);
        ++running;
      } catch (const std::system_error&) {
        break;  // the threads started so far do the work
      }
    }
    // The window keeps handling its messages while the workers read.
    while (running != 0) {
      finished.wait_for(lock, std::chrono::milliseconds(10));
      if (running == 0) break;
      lock.unlock();
      try {
        if (yield) yield();
      } catch (...) {
        // Passed on once every worker has ended.
        yieldFailure = std::current_exception();
        abort.store(true);
      }
      stopAsked();
      lock.lock();
    }
  }
  for (std::thread& thread : threads) thread.join();
  if (yieldFailure) std::rethrow_exception(yieldFailure);
  if (threads.empty() && !stretches.empty()) {
    // No thread could be started: the calling thread does it all.
    return OneThreadWalk(memory, handle, filter, steps, yield, maxHits, chunkBytes, stop);
  }

  StepHits result;
  if (outOfMemory.load()) {
    result.overflow = true;
    return result;
  }
  result.hits.resize(n);
  const bool aborted = abort.load();
  Merge merge(result, n, maxHits);
  TargetAddress reach = 1;
  for (const SearchStep& step : steps) reach = std::max<TargetAddress>({reach, step.pattern.size(), step.replacement.size()});
  StretchSearch again(memory, handle, steps, chunkBytes, maxHits);
  StretchHits whole;
  for (std::size_t i = 0; i < stretches.size() && merge.settled() != 0;) {
    std::size_t last = i;
    while (!stretches[last].lastOfRegion) ++last;
    const std::size_t want = merge.settled();
    bool failed = false;    // a read failed: the region has no hits
    bool searched = true;   // every stretch searched for the steps still settled
    bool stopped = false;
    std::size_t settled = want;
    for (std::size_t j = i; j <= last; ++j) {
      const Stretch& s = stretches[j];
      if (!s.done) {
        stopped = stopped || aborted;
        searched = false;
        continue;
      }
      stopped = stopped || s.hits.stopped;
      failed = failed || s.hits.readFailed;
      searched = searched && s.active >= want;
      settled = std::min(settled, s.hits.settled);
    }
    // As on one thread, the walk ends at the first region the stop left unsearched.
    if (stopped) break;
    if (failed) {
      // Nothing of it counts; Merge would drop it as well.
    } else if (!searched) {
      again.Run(stretches[i].start, stretches[i].size, 0, stretches[i].size, want, whole, nullptr, stop);
      if (whole.stopped) break;
      merge.Region(stretches[i].start, whole);
      if (yield) yield();
    } else if (last == i) {
      merge.Region(stretches[i].start, stretches[i].hits);
    } else {
      bool near = false;
      for (std::size_t j = i; j < last && !near; ++j)
        near = NearEdge(stretches[j].hits, stretches[j + 1].hits, stretches[j].to, reach, settled);
      if (near) {
        again.Run(stretches[i].start, stretches[i].size, 0, stretches[i].size, want, whole);
      } else {
        whole.readFailed = false;
        whole.size = stretches[i].size;
        whole.settled = settled;
        whole.hits.assign(settled, {});
        whole.tooMany.assign(settled, false);
        for (std::size_t k = 0; k < settled; ++k) {
          for (std::size_t j = i; j <= last; ++j) {
            const HitList& part = stretches[j].hits.hits[k];
            whole.hits[k].insert(whole.hits[k].end(), part.begin(), part.end());
            whole.tooMany[k] = whole.tooMany[k] || stretches[j].hits.tooMany[k];
          }
        }
      }
      merge.Region(stretches[i].start, whole);
    }
    for (std::size_t j = i; j <= last; ++j) stretches[j].hits = StretchHits();
    i = last + 1;
  }
  result.hits.resize(merge.settled());
  return result;
}

}  // namespace

StepHits SearchSteps(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                     const std::vector<SearchStep>& steps, const YieldFn& yield, std::size_t maxHits,
                     std::size_t chunkBytes, const std::atomic<bool>* stop) {
  try {
    const unsigned workers = WalkWorkers();
    if (workers > 1 && memory.ConcurrentReads())
      return WorkerWalk(memory, handle, filter, steps, yield, maxHits, chunkBytes, stop, workers);
    return OneThreadWalk(memory, handle, filter, steps, yield, maxHits, chunkBytes, stop);
  } catch (const std::bad_alloc&) {
    StepHits result;
    result.overflow = true;
    return result;
  }
}

bool SearchRegionNow(TargetMemory& memory, ProcessHandle handle, TargetAddress start, TargetAddress size,
                     const ByteString& pattern, std::size_t maxHits, HitList& hits) {
  hits.clear();
  const std::vector<SearchStep> steps = {{pattern, {}}};
  StretchSearch search(memory, handle, steps, kSearchChunkBytes, maxHits);
  StretchHits found;
  search.Run(start, size, 0, size, 1, found);
  if (found.readFailed) return true;
  if (found.tooMany[0]) return false;
  for (TargetAddress offset : found.hits[0]) hits.push_back(start + offset);
  return true;
}

}  // namespace engine
