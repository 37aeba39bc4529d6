#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "host/clock/GameSpeed.h"

namespace host {

// A 64-bit value that readers take under a sequence counter. On a 32-bit machine it is two
// 32-bit halves: a whole 64-bit atomic load there goes through the x87 unit, and the
// counter already tells a reader that a change came between the halves. A 64-bit machine
// loads it whole in one instruction.
class SplitWord {
 public:
#if INTPTR_MAX == INT64_MAX
  std::uint64_t Load() const { return whole_.load(std::memory_order_relaxed); }
  void Store(std::uint64_t value) { whole_.store(value, std::memory_order_relaxed); }

 private:
  std::atomic<std::uint64_t> whole_{0};
#else
  std::uint64_t Load() const {
    return std::uint64_t{high_.load(std::memory_order_relaxed)} << 32 | low_.load(std::memory_order_relaxed);
  }
  void Store(std::uint64_t value) {
    low_.store(static_cast<std::uint32_t>(value), std::memory_order_relaxed);
    high_.store(static_cast<std::uint32_t>(value >> 32), std::memory_order_relaxed);
  }

 private:
  std::atomic<std::uint32_t> low_{0};
  std::atomic<std::uint32_t> high_{0};
#endif
};

// One of the game's clocks: a counter that follows a real one at a chosen speed. It starts
// equal to the real counter at the real speed; at a change of speed it goes on from the
// value it had, at the new rate, so it never jumps and never runs backwards.
//
// A reading takes no lock: it reads the current segment (the real and game values at the
// last change, and the speed) under a sequence counter and the real counter inside that
// window, and tries again when a change began meanwhile. A change reads the real counter
// only after it has marked itself, so every reading that stands was taken before the
// change's base: no reading on any thread is below one that stood before it, as long as the
// real counter itself never runs back between threads.
//
// A reading runs in every hooked clock call: it is inline, and the real counter is a plain
// function and its argument, one call.
class ScaledClock {
 public:
  using RealCounter = std::uint64_t (*)(const void* context);
  // `real(context)` may be called from several threads at once.
  ScaledClock(RealCounter real, const void* context);
  // For a counter that keeps state of its own (the tests' counters).
  explicit ScaledClock(std::function<std::uint64_t()> real);

  std::uint64_t Now() const {
    std::uint64_t real = 0;
    const Segment segment = Read(real);
    return segment.Value(real);
  }
  // The game value of a real reading taken earlier (the time of a message), at the current
  // speed and never beyond the game value of now; a reading from before the last change
  // counts as taken at the change.
  std::uint64_t At(std::uint64_t realEarlier) const {
    std::uint64_t real = 0;
    const Segment segment = Read(real);
    return segment.Value(std::min(realEarlier, real));
  }
  // False (nothing changed) for a speed outside kSlowestSpeed..kFastestSpeed.
  bool SetSpeed(std::uint32_t speed);
  std::uint32_t Speed() const;

 private:
  struct Segment {
    std::uint64_t realBase;
    std::uint64_t scaledBase;
    std::uint32_t speed;
    std::uint64_t Value(std::uint64_t real) const {
      // A real counter read behind the base counts as the base.
      return scaledBase + ScaleBySpeed(std::max(real, realBase) - realBase, speed);
    }
  };

  void Start();  // the first segment: the real value at the real speed

  // The current segment and a real reading taken inside one quiet window of `sequence_`.
  Segment Read(std::uint64_t& real) const {
    for (;;) {
      const std::uint32_t before = sequence_.load(std::memory_order_acquire);
      if (before & 1) [[unlikely]] {
        std::this_thread::yield();  // a change is being written: it takes one real reading
        continue;
      }
      const Segment segment{realBase_.Load(), scaledBase_.Load(), speed_.load(std::memory_order_relaxed)};
      real = real_(context_);
      // The real reading is done before the counter is looked at again; a change that began
      // after this look reads its own real value later still. (The system's counters are
      // loads from memory the system keeps current, or ordered reads of the time-stamp
      // counter, which x86 does not move past a later load: an acquire fence, no full one.)
      std::atomic_thread_fence(std::memory_order_acquire);
      if (sequence_.load(std::memory_order_relaxed) == before) [[likely]] return segment;
    }
  }

  std::function<std::uint64_t()> function_;  // empty unless given one
  RealCounter real_;
  const void* context_;
  // Odd while a change is being written.
  std::atomic<std::uint32_t> sequence_{0};
  SplitWord realBase_;
  SplitWord scaledBase_;
  std::atomic<std::uint32_t> speed_{kRealSpeed};
  std::mutex changeMutex_;  // one change at a time
};

// The wrap anchor below is read from every thread without a lock: on i686 too it must be
// read whole, and a read must not write the cache line (a locked read would make the
// readers contend with each other).
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

// A real 32-bit counter that wraps (the multimedia time) as a 64-bit one, for callers that
// read it at least once every 24 days (half a wrap of milliseconds). Any number of threads
// may extend at once: a value a little behind one another thread has seen is a reading
// taken a moment earlier, not a wrap, and gives a value a little behind too.
class Unwrap32 {
 public:
  std::uint64_t Extend(std::uint32_t value);

 private:
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};
  // An earlier extended value that the next values are measured from. It is moved on only
  // after large steps, so that readers seldom write it.
  std::atomic<std::uint64_t> anchor_{kNone};
};

}  // namespace host
