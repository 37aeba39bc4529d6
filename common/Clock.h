#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace common {

// Milliseconds of a monotonic clock.
using TickSource = std::function<std::uint64_t()>;

inline std::uint64_t MonotonicTicks() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace common
