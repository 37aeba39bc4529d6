#include "engine/SearchRegions.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <new>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

namespace {

// A thread that performs one read at a time for the searching thread. Start hands a read
// over; Finish waits for it. The destination must stay valid until Finish returns.
// Waking a sleeping thread costs tens of microseconds on some machines, as much as reading
// a whole chunk, so during a pass both sides first wait by yielding (a hand-over comes
// every few dozen microseconds then) and sleep only when nothing came for a while.
class ReadThread {
 public:
  ReadThread(TargetMemory& memory, ProcessHandle handle) : memory_(memory), handle_(handle) {
    thread_ = std::thread([this] { Run(); });
  }
  ~ReadThread() {
    if (busy_) Finish();
    state_.store(kQuit, std::memory_order_release);
    Wake();
    thread_.join();
  }
  ReadThread(const ReadThread&) = delete;
  ReadThread& operator=(const ReadThread&) = delete;

  void Start(TargetAddress address, std::uint8_t* destination, std::size_t count) {
    address_ = address;
    destination_ = destination;
    count_ = count;
    busy_ = true;
    state_.store(kRequested, std::memory_order_release);
    Wake();
  }
  bool Finish() {
    WaitFor([this] { return state_.load(std::memory_order_acquire) == kDone; });
    busy_ = false;
    return ok_;
  }

 private:
  enum : int { kIdle, kRequested, kDone, kQuit };
  static constexpr auto kYieldFor = std::chrono::microseconds(500);

  void Run() {
    for (;;) {
      WaitFor([this] {
        const int state = state_.load(std::memory_order_acquire);
        return state == kRequested || state == kQuit;
      });
      if (state_.load(std::memory_order_acquire) == kQuit) return;
      ok_ = memory_.ReadProcessMemory(handle_, address_, destination_, count_);
      state_.store(kDone, std::memory_order_release);
      Wake();
    }
  }

  template <typename Ready>
  void WaitFor(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + kYieldFor;
    for (int turn = 0; !ready(); ++turn) {
      if (turn % 16 == 15 && std::chrono::steady_clock::now() > until) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, ready);
        return;
      }
      std::this_thread::yield();
    }
  }

  // The lock orders the state change before a sleeper's last look at it.
  void Wake() {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
  }

  TargetMemory& memory_;
  ProcessHandle handle_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<int> state_{kIdle};  // the hand-over; the fields below change only around it
  TargetAddress address_ = 0;
  std::uint8_t* destination_ = nullptr;
  std::size_t count_ = 0;
  bool ok_ = false;
  bool busy_ = false;  // the searching thread's own note
  std::thread thread_;
};

// Searches regions chunk by chunk, one chunk behind the reads: the chunk read last waits in
// one buffer while the one before it is searched in the other. Each buffer keeps m-1 bytes
// in front of its read area, where the tail of the region's previous chunk is put before
// the search, so a match is seen whole in exactly one chunk. A region's hits reach the list
// when its last chunk is searched, which happens only when every read of it succeeded.
class RegionSearch {
 public:
  RegionSearch(TargetMemory& memory, ProcessHandle handle, const ByteString& pattern, HitList& hits,
               std::size_t chunkBytes, PatternFinder find, std::size_t overlapFrom)
      : memory_(memory),
        handle_(handle),
        pattern_(pattern),
        hits_(hits),
        chunkBytes_(std::max(chunkBytes, pattern.size())),
        find_(find),
        overlapFrom_(memory.ConcurrentReads() && overlapFrom != kNoOverlap ? std::max<std::size_t>(overlapFrom, 1) : 0) {}

  void Add(TargetAddress start, TargetAddress size) {
    if (size < pattern_.size()) return;  // nothing can match, so reading it cannot change the result
    for (TargetAddress next = 0; next < size;) {
      Chunk chunk{start, next, static_cast<std::size_t>(std::min<TargetAddress>(chunkBytes_, size - next))};
      next += chunk.fresh;
      chunk.last = next == size;
      // The pending read ends before the next one starts, so reads keep their order and a
      // failed read stops the reading of its region.
      if (!FinishPendingRead()) {
        hasPending_ = false;
        if (pending_.regionStart == start) return;
      }
      chunk.buffer = hasPending_ ? 1 - pending_.buffer : 0;
      const bool read = StartRead(chunk);
      SearchPending();
      if (!read) return;
      pending_ = chunk;
      hasPending_ = true;
    }
  }

  // Searches the chunk still waiting.
  void Flush() {
    if (FinishPendingRead()) SearchPending();
    hasPending_ = false;
  }

 private:
  struct Chunk {
    TargetAddress regionStart = 0;
    TargetAddress offset = 0;  // region offset of the first fresh byte
    std::size_t fresh = 0;
    bool last = false;
    int buffer = 0;
    bool inThread = false;
  };

  std::uint8_t* ReadArea(int buffer) { return buffers_[buffer].data() + pattern_.size() - 1; }

  // false when a read made in place failed.
  bool StartRead(Chunk& chunk) {
    ByteString& buffer = buffers_[chunk.buffer];
    // Grown to the largest chunk needed so far: passes over small regions stay small.
    if (buffer.size() < pattern_.size() - 1 + chunk.fresh) buffer.resize(pattern_.size() - 1 + chunk.fresh);
    const TargetAddress address = chunk.regionStart + chunk.offset;
    if (overlapFrom_ != 0 && chunk.fresh >= overlapFrom_) {
      if (!reader_) reader_.emplace(memory_, handle_);
      reader_->Start(address, ReadArea(chunk.buffer), chunk.fresh);
      chunk.inThread = true;
      return true;
    }
    return memory_.ReadProcessMemory(handle_, address, ReadArea(chunk.buffer), chunk.fresh);
  }

  // false when the pending chunk's read failed.
  bool FinishPendingRead() {
    if (!hasPending_ || !pending_.inThread) return true;
    pending_.inThread = false;
    return reader_->Finish();
  }

  void SearchPending() {
    if (!hasPending_) return;
    hasPending_ = false;
    const Chunk& c = pending_;
    const std::size_t m = pattern_.size();
    if (c.offset == 0) {
      regionHits_.clear();
      carried_ = 0;
      resume_ = 0;
    }
    std::uint8_t* data = ReadArea(c.buffer) - carried_;
    if (carried_ != 0) std::memcpy(data, carry_.data(), carried_);
    const std::size_t have = carried_ + c.fresh;
    const TargetAddress base = c.offset - carried_;  // region offset of data[0]
    for (std::size_t at = find_(data, have, pattern_.data(), m, static_cast<std::size_t>(resume_ - base));
         at != kNoMatch; at = find_(data, have, pattern_.data(), m, at + m)) {
      regionHits_.push_back(c.regionStart + base + at);
      resume_ = base + at + m;
    }
    // Every match starting before the kept tail has been seen in this chunk.
    carried_ = std::min(have, m - 1);
    resume_ = std::max(resume_, c.offset + c.fresh - carried_);
    carry_.assign(data + have - carried_, data + have);
    if (c.last) hits_.insert(hits_.end(), regionHits_.begin(), regionHits_.end());
  }

  TargetMemory& memory_;
  ProcessHandle handle_;
  const ByteString& pattern_;
  HitList& hits_;
  std::size_t chunkBytes_;
  PatternFinder find_;
  std::size_t overlapFrom_;  // 0: every read in place
  ByteString buffers_[2];
  ByteString carry_;          // the searched chunk's last m-1 bytes, for the region's next chunk
  std::size_t carried_ = 0;   // how many of them belong to the region being searched
  TargetAddress resume_ = 0;  // region offset where the search goes on (restart rule)
  HitList regionHits_;
  Chunk pending_;
  bool hasPending_ = false;
  // Last member, so it ends (waiting for a read in flight) before the buffers go.
  std::optional<ReadThread> reader_;
};

}  // namespace

HitList SearchRegions(TargetMemory& memory, ProcessHandle handle, RegionFilter filter,
                      const ByteString& pattern, const YieldFn& yield, std::size_t chunkBytes,
                      PatternFinder find, std::size_t overlapFrom) {
  HitList hits;
  if (pattern.empty()) {
    // Matches nothing; the walk still runs so callers see the same yields.
    ForEachRegion(memory, handle, filter, [](TargetAddress, TargetAddress) {}, yield);
    return hits;
  }
  RegionSearch search(memory, handle, pattern, hits, chunkBytes, find, overlapFrom);
  ForEachRegion(
      memory, handle, filter, [&](TargetAddress start, TargetAddress size) { search.Add(start, size); }, yield);
  search.Flush();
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
    RegionSearch search(memory, handle, pattern, hits, kSearchChunkBytes, FindPattern, kNoOverlap);
    ForEachRegion(
        memory, handle, filter,
        [&](TargetAddress start, TargetAddress size) {
          if (overflow) return;  // the walk runs on to its end, reading nothing more
          search.Add(start, size);
          if (hits.size() > maxHits) overflow = true;
        },
        yield);
    if (!overflow) search.Flush();
    if (hits.size() > maxHits) overflow = true;
  } catch (const std::bad_alloc&) {
    overflow = true;
  }
  if (overflow) HitList().swap(hits);
  return hits;
}

}  // namespace engine
