#pragma once
#include <cstdint>
#include <functional>
#include <mutex>

#include "host/clock/GameSpeed.h"

namespace host {

// One of the game's clocks: a counter that follows a real one at a chosen speed. It starts
// equal to the real counter at the real speed; at a change of speed it goes on from the
// value it had, at the new rate, so it never jumps and never runs backwards. Readings and
// changes from any number of threads are ordered by one lock, the real counter being read
// inside it, so each reading uses one speed and no reading is below one taken before it.
class ScaledClock {
 public:
  // `real` is read only under the clock's lock: it may keep state of its own (Unwrap32).
  explicit ScaledClock(std::function<std::uint64_t()> real);

  std::uint64_t Now();
  // False (nothing changed) for a speed outside kSlowestSpeed..kFastestSpeed.
  bool SetSpeed(std::uint32_t speed);
  std::uint32_t Speed() const;

 private:
  // The reading, and the real value it was taken at.
  std::uint64_t NowLocked(std::uint64_t& real);

  mutable std::mutex mutex_;
  std::function<std::uint64_t()> real_;
  std::uint64_t realBase_ = 0;
  std::uint64_t scaledBase_ = 0;
  std::uint64_t last_ = 0;
  std::uint32_t speed_ = kRealSpeed;
};

// A real 32-bit counter that wraps (the multimedia time) as a 64-bit one, for a caller that
// reads it at least once per wrap (49.7 days of milliseconds). Not thread-safe on its own.
class Unwrap32 {
 public:
  std::uint64_t Extend(std::uint32_t value);

 private:
  bool started_ = false;
  std::uint32_t last_ = 0;
  std::uint64_t high_ = 0;
};

}  // namespace host
