#include "host/clock/ScaledClock.h"

namespace host {

ScaledClock::ScaledClock(RealCounter real, const void* context) : real_(real), context_(context) { Start(); }

ScaledClock::ScaledClock(std::function<std::uint64_t()> real)
    : function_(std::move(real)),
      real_([](const void* function) { return (*static_cast<const std::function<std::uint64_t()>*>(function))(); }),
      context_(&function_) {
  Start();
}

void ScaledClock::Start() {
  const std::uint64_t now = real_(context_);
  realBase_.Store(now);
  scaledBase_.Store(now);
}

bool ScaledClock::SetSpeed(std::uint32_t speed) {
  if (!IsGameSpeed(speed)) return false;
  const std::lock_guard lock(changeMutex_);
  const Segment old{realBase_.Load(), scaledBase_.Load(), speed_.load(std::memory_order_relaxed)};
  const std::uint32_t sequence = sequence_.load(std::memory_order_relaxed);
  sequence_.store(sequence + 1, std::memory_order_seq_cst);  // readers from here on wait or try again
  std::atomic_thread_fence(std::memory_order_seq_cst);
  const std::uint64_t real = std::max(real_(context_), old.realBase);
  scaledBase_.Store(old.Value(real));
  realBase_.Store(real);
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
