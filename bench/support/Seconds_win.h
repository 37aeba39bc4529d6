#pragma once
// The Windows benchmarks' clock: the performance counter in seconds.
#include <windows.h>

namespace bench {

inline double Seconds() {
  static const double perSecond = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / perSecond;
}

}  // namespace bench
