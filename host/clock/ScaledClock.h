#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "host/clock/GameSpeed.h"

namespace host {

// 64-bit values are read from every thread without a lock: on i686 too they must be read
// whole, and a read must not write the cache line (a locked read would make the readers of
// a clock contend with each other).
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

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
class ScaledClock {
 public:
  // `real` may be called from several threads at once.
  explicit ScaledClock(std::function<std::uint64_t()> real);

  std::uint64_t Now() const;
  // The game value of a real reading taken earlier (the time of a message), at the current
  // speed and never beyond the game value of now; a reading from before the last change
  // counts as taken at the change.
  std::uint64_t At(std::uint64_t realEarlier) const;
  // False (nothing changed) for a speed outside kSlowestSpeed..kFastestSpeed.
  bool SetSpeed(std::uint32_t speed);
  std::uint32_t Speed() const;

 private:
  struct Segment {
    std::uint64_t realBase;
    std::uint64_t scaledBase;
    std::uint32_t speed;
    std::uint64_t Value(std::uint64_t real) const;
  };
  // The current segment and a real reading taken inside one quiet window of `sequence_`.
  Segment Read(std::uint64_t& real) const;

  std::function<std::uint64_t()> real_;
  // Odd while a change is being written.
  std::atomic<std::uint32_t> sequence_{0};
  std::atomic<std::uint64_t> realBase_{0};
  std::atomic<std::uint64_t> scaledBase_{0};
  std::atomic<std::uint32_t> speed_{kRealSpeed};
  std::mutex changeMutex_;  // one change at a time
};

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
