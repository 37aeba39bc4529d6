#include "host/clock/GameSpeed.h"

#include <algorithm>
#include <limits>

namespace host {

namespace {

constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

// game * 1000 / speed, at least 1 for a non-zero game time, capped at `cap`.
std::uint64_t RealPart(std::uint64_t game, std::uint32_t speed, std::uint64_t cap) {
  if (game == 0) return 0;
  if (game / speed >= cap / kRealSpeed) return cap;  // a slowed time beyond the cap, before it overflows
  const std::uint64_t real = game / speed * kRealSpeed + game % speed * kRealSpeed / speed;
  return std::clamp<std::uint64_t>(real, 1, cap);
}

}  // namespace

std::uint32_t RealWaitMs(std::uint32_t gameMs, std::uint32_t speed) {
  if (gameMs == kInfinite) return kInfinite;
  // A slowed finite wait must not become INFINITE.
  return static_cast<std::uint32_t>(RealPart(gameMs, speed, kInfinite - 1));
}

std::uint32_t RealPeriodMs(std::uint32_t gameMs, std::uint32_t speed) {
  return static_cast<std::uint32_t>(RealPart(gameMs, speed, kInfinite));
}

std::int64_t RealDueTime(std::int64_t due, std::uint32_t speed) {
  if (due >= 0) return due;
  const std::uint64_t relative = due == std::numeric_limits<std::int64_t>::min()
                                     ? std::uint64_t{1} << 63
                                     : static_cast<std::uint64_t>(-due);
  const std::uint64_t real = RealPart(relative, speed, std::uint64_t{1} << 63);
  return real == std::uint64_t{1} << 63 ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(real);
}

}  // namespace host
