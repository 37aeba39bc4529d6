/*
 * Loads a helper DLL from the test program's own directory and turns its exports into typed
 * function pointers, so that a test can make time calls through another module's import table
 * instead of its own. BesideTests builds the path, BindProbe resolves the exports and EarlyProbe
 * joins the two. A failed load or an absent export leaves null pointers instead of raising an
 * error, so a test checks Complete before it calls through the probe.
 */
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <string>

namespace host {

// The probe module beside the test program (clock_probe.dll, and clock_probe_late.dll, a
// copy for loading after the hooks are in), with its functions by name.
struct ClockProbe {
  HMODULE module = nullptr;
  DWORD (*tickCount)() = nullptr;
  ULONGLONG (*tickCount64)() = nullptr;
  DWORD (*timeGetTime)() = nullptr;
  LONGLONG (*counter)() = nullptr;
  ULONGLONG (*systemTime)() = nullptr;
  DWORD (*lookedUpTickCount)() = nullptr;
  void (*sleep)(DWORD) = nullptr;
  DWORD (*sleepEx)(DWORD) = nullptr;
  DWORD (*waitForOne)(DWORD) = nullptr;
  DWORD (*waitForMany)(DWORD) = nullptr;
  DWORD (*messageWait)(DWORD) = nullptr;
  UINT_PTR (*setTimer)(UINT) = nullptr;
  MMRESULT (*timeSetEvent)(UINT) = nullptr;
  BOOL (*waitableTimer)(LONGLONG, LONG) = nullptr;
  HMODULE (*loadLibrary)(const wchar_t*) = nullptr;
  // The rest by name (see ProbeCall and ProbeStartTimer in the probe).
  ULONGLONG (*call)(const char* what, ULONGLONG arg) = nullptr;
  ULONG_PTR (*startTimer)(const char* kind, DWORD ms) = nullptr;
  void (*endTimer)(const char* kind, ULONG_PTR timer) = nullptr;

  // Needs the module and a sample of five pointers; a null in another member, such as sleep, does
  // not show here.
  bool Complete() const { return module && tickCount && loadLibrary && waitableTimer && call && endTimer; }
};

inline std::wstring BesideTests(const wchar_t* file) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  return dir.substr(0, dir.find_last_of(L"\\/") + 1) + file;
}

template <class F>
void Bind(F& function, HMODULE module, const char* name) {
  // F comes from the member passed in, and nothing compares it with the export's real signature:
  // the two must be kept in step by hand.
  function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

inline ClockProbe BindProbe(HMODULE module) {
  ClockProbe p;
  p.module = module;
  if (!module) return p;
  Bind(p.tickCount, module, "ProbeTickCount");
  Bind(p.tickCount64, module, "ProbeTickCount64");
  Bind(p.timeGetTime, module, "ProbeTimeGetTime");
  Bind(p.counter, module, "ProbeCounter");
  Bind(p.systemTime, module, "ProbeSystemTime");
  Bind(p.lookedUpTickCount, module, "ProbeLookedUpTickCount");
  Bind(p.sleep, module, "ProbeSleep");
  Bind(p.sleepEx, module, "ProbeSleepEx");
  Bind(p.waitForOne, module, "ProbeWaitForOne");
  Bind(p.waitForMany, module, "ProbeWaitForMany");
  Bind(p.messageWait, module, "ProbeMessageWait");
  Bind(p.setTimer, module, "ProbeSetTimer");
  Bind(p.timeSetEvent, module, "ProbeTimeSetEvent");
  Bind(p.waitableTimer, module, "ProbeWaitableTimer");
  Bind(p.loadLibrary, module, "ProbeLoadLibrary");
  Bind(p.call, module, "ProbeCall");
  Bind(p.startTimer, module, "ProbeStartTimer");
  Bind(p.endTimer, module, "ProbeEndTimer");
  return p;
}

// Loaded by this program itself: before any hook is installed in these tests.
inline ClockProbe EarlyProbe() { return BindProbe(LoadLibraryW(BesideTests(L"clock_probe.dll").c_str())); }

inline ULONGLONG SystemTimeNow() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // The cast must come before the shift, as a 32-bit value cannot be shifted by 32.
  return static_cast<ULONGLONG>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}

}  // namespace host
