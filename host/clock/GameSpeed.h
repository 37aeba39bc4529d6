#pragma once
#include <cstdint>

#include "host/channel/GameSpeedText.h"

namespace host {

// A game speed is in thousandths of the real one (kRealSpeed runs the game's clocks as fast
// as the real ones, 2000 twice as fast): whole thousandths keep every conversion exact.

// elapsed * speed / 1000, rounded down, without an intermediate overflow for any elapsed
// whose result fits in 64 bits.
// Every speed in eighths of the real one (all the menu's) takes shifts and a multiply: a
// 64-bit division is a library call on i686, and this runs in every clock read.
constexpr std::uint64_t ScaleBySpeed(std::uint64_t elapsed, std::uint32_t speed) {
  constexpr std::uint32_t kEighth = kRealSpeed / 8;
  if (speed % kEighth == 0) {
    const std::uint64_t eighths = speed / kEighth;
    return (elapsed >> 3) * eighths + (((elapsed & 7) * eighths) >> 3);
  }
  return elapsed / kRealSpeed * speed + elapsed % kRealSpeed * speed / kRealSpeed;
}

// The real time a wait or a timer interval of `gameMs` game milliseconds takes. 0 stays 0
// (a yield, a timer's own minimum) and INFINITE stays INFINITE; any other wait stays at least
// one millisecond, so that a short wait in a loop does not turn into a busy spin.
std::uint32_t RealWaitMs(std::uint32_t gameMs, std::uint32_t speed);
// The same for a period of a repeating timer, where 0xFFFFFFFF is a period like any other.
std::uint32_t RealPeriodMs(std::uint32_t gameMs, std::uint32_t speed);
// A waitable timer's due time in 100-ns units: a negative (relative) one is scaled, at least
// one unit; 0 and a positive (absolute, wall-clock) time stay as they are, since the wall
// clock runs true.
std::int64_t RealDueTime(std::int64_t due, std::uint32_t speed);

}  // namespace host
