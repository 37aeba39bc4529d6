#pragma once
#include <windows.h>

// Waiting without fixed sleeps: ask again every `stepMs` until the answer is yes or the
// time is up. Every wait of the road is bounded this way.
namespace e2e {

template <typename Check>
bool WaitUntil(DWORD timeoutMs, Check check, DWORD stepMs = 20) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    if (check()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(stepMs);
  }
}

}  // namespace e2e
