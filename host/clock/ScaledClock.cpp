#include "host/clock/ScaledClock.h"

#include <algorithm>
#include <thread>

namespace host {

std::uint64_t ScaledClock::Segment::Value(std::uint64_t real) const {
  // A real counter read behind the base counts as the base.
  return scaledBase + ScaleBySpeed(std::max(real, realBase) - realBase, speed);
}

ScaledClock::ScaledClock(std::function<std::uint64_t()> real) : real_(std::move(real)) {
  const std::uint64_t now = real_();
  realBase_.store(now, std::memory_order_relaxed);
  scaledBase_.store(now, std::memory_order_relaxed);
}

ScaledClock::Segment ScaledClock::Read(std::uint64_t& real) const {
  for (;;) {
    const std::uint32_t before = sequence_.load(std::memory_order_acquire);
    if (before & 1) {
      std::this_thread::yield();  // a change is being written: it takes one real reading
      continue;
    }
    const Segment segment{realBase_.load(std::memory_order_relaxed), scaledBase_.load(std::memory_order_relaxed),
                          speed_.load(std::memory_order_relaxed)};
    real = real_();
    // The real reading is done before the counter is looked at again; a change that began
    // after this look reads its own real value later still. (The system's counters are
    // loads from memory the system keeps current, or ordered reads of the time-stamp
    // counter, which x86 does not move past a later load: an acquire fence, no full one.)
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence_.load(std::memory_order_relaxed) == before) return segment;
  }
}

std::uint64_t ScaledClock::Now() const {
  std::uint64_t real = 0;
  const Segment segment = Read(real);
  return segment.Value(real);
}

std::uint64_t ScaledClock::At(std::uint64_t realEarlier) const {
  std::uint64_t real = 0;
  const Segment segment = Read(real);
  return segment.Value(std::min(realEarlier, real));
}

bool ScaledClock::SetSpeed(std::uint32_t speed) {
  if (!IsGameSpeed(speed)) return false;
  const std::lock_guard lock(changeMutex_);
  const Segment old{realBase_.load(std::memory_order_relaxed), scaledBase_.load(std::memory_order_relaxed),
                    speed_.load(std::memory_order_relaxed)};
  const std::uint32_t sequence = sequence_.load(std::memory_order_relaxed);
  sequence_.store(sequence + 1, std::memory_order_seq_cst);  // readers from here on wait or try again
  std::atomic_thread_fence(std::memory_order_seq_cst);
  const std::uint64_t real = std::max(real_(), old.realBase);
  scaledBase_.store(old.Value(real), std::memory_order_relaxed);
  realBase_.store(real, std::memory_order_relaxed);
  speed_.store(speed, std::memory_order_relaxed);
  sequence_.store(sequence + 2, std::memory_order_release);
  return true;
}

std::uint32_t ScaledClock::Speed() const { return speed_.load(std::memory_order_relaxed); }

std::uint64_t Unwrap32::Extend(std::uint32_t value) {
  // Far enough on to move the anchor: readers write it about once in three days.
  constexpr std::int64_t kMoveAfter = std::int64_t{1} << 28;
  std::uint64_t anchor = anchor_.load(std::memory_order_relaxed);
  if (anchor == kNone) {
    // The first reading is its own value; a thread that lost the race measures from the winner's.
    if (anchor_.compare_exchange_strong(anchor, value, std::memory_order_relaxed)) return value;
  }
  const auto delta = static_cast<std::int32_t>(value - static_cast<std::uint32_t>(anchor));
  const std::uint64_t extended = anchor + static_cast<std::uint64_t>(static_cast<std::int64_t>(delta));
  if (delta >= kMoveAfter) {
    // Only forward: a thread with an older anchor in hand may fail, which costs nothing.
    anchor_.compare_exchange_strong(anchor, extended, std::memory_order_relaxed);
  }
  return extended;
}

}  // namespace host
