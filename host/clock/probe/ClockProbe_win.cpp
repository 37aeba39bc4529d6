// A module of our own that reads the clocks and waits the way a game's player does: through
// its import tables, and through a lookup by name. The clock tests load it into their
// process; a copy under a second name is loaded later, by this module, as a player's
// module is loaded by the browser's.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

extern "C" {

__declspec(dllexport) DWORD ProbeTickCount() { return GetTickCount(); }
__declspec(dllexport) ULONGLONG ProbeTickCount64() { return GetTickCount64(); }
__declspec(dllexport) DWORD ProbeTimeGetTime() { return timeGetTime(); }
__declspec(dllexport) LONGLONG ProbeCounter() {
  LARGE_INTEGER value{};
  QueryPerformanceCounter(&value);
  return value.QuadPart;
}
__declspec(dllexport) ULONGLONG ProbeSystemTime() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return static_cast<ULONGLONG>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}
__declspec(dllexport) DWORD ProbeLookedUpTickCount() {
  using TickCount = DWORD(WINAPI*)();
  const auto found = reinterpret_cast<TickCount>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount")));
  return found ? found() : 0;
}

__declspec(dllexport) void ProbeSleep(DWORD ms) { Sleep(ms); }
__declspec(dllexport) DWORD ProbeSleepEx(DWORD ms) { return SleepEx(ms, FALSE); }
// Waits on an event nobody sets, so each wait lasts its whole timeout.
__declspec(dllexport) DWORD ProbeWaitForOne(DWORD ms) {
  HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const DWORD result = WaitForSingleObject(never, ms);
  CloseHandle(never);
  return result;
}
__declspec(dllexport) DWORD ProbeWaitForMany(DWORD ms) {
  HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const DWORD result = WaitForMultipleObjects(1, &never, FALSE, ms);
  CloseHandle(never);
  return result;
}
__declspec(dllexport) DWORD ProbeMessageWait(DWORD ms) {
  return MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, 0);
}
__declspec(dllexport) UINT_PTR ProbeSetTimer(UINT ms) {
  const UINT_PTR id = SetTimer(nullptr, 0, ms, nullptr);
  if (id) KillTimer(nullptr, id);
  return id;
}
void CALLBACK ProbeTimerEvent(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}
__declspec(dllexport) MMRESULT ProbeTimeSetEvent(UINT ms) {
  const MMRESULT id = timeSetEvent(ms, 1, &ProbeTimerEvent, 0, TIME_ONESHOT);
  if (id) timeKillEvent(id);
  return id;
}
__declspec(dllexport) BOOL ProbeWaitableTimer(LONGLONG due, LONG periodMs) {
  HANDLE timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
  LARGE_INTEGER when{};
  when.QuadPart = due;
  const BOOL set = SetWaitableTimer(timer, &when, periodMs, nullptr, nullptr, FALSE);
  CancelWaitableTimer(timer);
  CloseHandle(timer);
  return set;
}

__declspec(dllexport) HMODULE ProbeLoadLibrary(const wchar_t* path) { return LoadLibraryW(path); }

}  // extern "C"
