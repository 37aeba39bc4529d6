#include "host/clock/ScaledClock.h"

#include <algorithm>

namespace host {

ScaledClock::ScaledClock(std::function<std::uint64_t()> real) : real_(std::move(real)) {
  realBase_ = real_();
  scaledBase_ = realBase_;
  last_ = realBase_;
}

std::uint64_t ScaledClock::NowLocked(std::uint64_t& real) {
  // A real counter read behind the base (it should not be) counts as the base.
  real = std::max(real_(), realBase_);
  last_ = std::max(last_, scaledBase_ + ScaleBySpeed(real - realBase_, speed_));
  return last_;
}

std::uint64_t ScaledClock::Now() {
  const std::lock_guard lock(mutex_);
  std::uint64_t real = 0;
  return NowLocked(real);
}

bool ScaledClock::SetSpeed(std::uint32_t speed) {
  if (!IsGameSpeed(speed)) return false;
  const std::lock_guard lock(mutex_);
  std::uint64_t real = 0;
  scaledBase_ = NowLocked(real);
  realBase_ = real;
  speed_ = speed;
  return true;
}

std::uint32_t ScaledClock::Speed() const {
  const std::lock_guard lock(mutex_);
  return speed_;
}

std::uint64_t Unwrap32::Extend(std::uint32_t value) {
  if (started_ && value < last_) high_ += std::uint64_t{1} << 32;
  started_ = true;
  last_ = value;
  return high_ | value;
}

}  // namespace host
