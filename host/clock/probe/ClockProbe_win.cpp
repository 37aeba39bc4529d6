// A module of our own that reads the clocks and waits the way a game's player does: through
// its import tables, and through a lookup by name. The clock tests load it into their
// process; a copy under a second name is loaded later, by this module, as a player's
// module is loaded by the browser's.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <initializer_list>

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

// The other clocks, waits and timers by name, for the tests' tables: `what` names the
// function, `arg` is its time (game ms, or a timer's period). Functions older systems lack
// are looked up by name, so that the probe loads everywhere; 0 where the system has none.
namespace {

template <class F>
F Lookup(const char* name) {
  for (const wchar_t* dll : {L"kernelbase.dll", L"kernel32.dll"}) {
    if (HMODULE module = GetModuleHandleW(dll)) {
      if (FARPROC found = GetProcAddress(module, name)) return reinterpret_cast<F>(reinterpret_cast<void*>(found));
    }
  }
  return nullptr;
}

bool Is(const char* what, const char* name) { return lstrcmpA(what, name) == 0; }

FILETIME Relative(ULONGLONG ms) {
  LARGE_INTEGER due{};
  due.QuadPart = -static_cast<LONGLONG>(ms) * 10'000;
  return FILETIME{due.LowPart, static_cast<DWORD>(due.HighPart)};
}

// Ticks of the timers started below, counted for the benchmark.
volatile LONG timerTicks = 0;
void CALLBACK QueueTick(PVOID, BOOLEAN) { InterlockedIncrement(&timerTicks); }
void CALLBACK PoolTick(PTP_CALLBACK_INSTANCE, PVOID, PTP_TIMER) { InterlockedIncrement(&timerTicks); }
void CALLBACK PoolWaited(PTP_CALLBACK_INSTANCE, PVOID, PTP_WAIT, TP_WAIT_RESULT) {}
void CALLBACK MultimediaTick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) { InterlockedIncrement(&timerTicks); }

}  // namespace

extern "C" __declspec(dllexport) ULONGLONG ProbeCall(const char* what, ULONGLONG arg) {
  const auto ms = static_cast<DWORD>(arg);
  if (Is(what, "timeGetSystemTime")) {
    MMTIME time{};
    time.wType = TIME_MS;
    return timeGetSystemTime(&time, sizeof time) == MMSYSERR_NOERROR ? time.u.ms : 0;
  }
  if (Is(what, "QueryUnbiasedInterruptTime")) {
    ULONGLONG time = 0;
    return QueryUnbiasedInterruptTime(&time) ? time : 0;
  }
  if (Is(what, "QueryInterruptTime") || Is(what, "QueryInterruptTimePrecise")) {
    const auto query = Lookup<void(WINAPI*)(PULONGLONG)>(what);
    ULONGLONG time = 0;
    if (query) query(&time);
    return time;
  }
  if (Is(what, "GetMessageTime")) {
    // A message of this thread's own, so that there is a message time to read.
    MSG message{};
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    PeekMessageW(&message, nullptr, WM_NULL, WM_NULL, PM_REMOVE);
    return static_cast<DWORD>(GetMessageTime());
  }
  if (Is(what, "SleepConditionVariableSRW")) {
    CONDITION_VARIABLE variable = CONDITION_VARIABLE_INIT;
    SRWLOCK lock = SRWLOCK_INIT;
    AcquireSRWLockExclusive(&lock);
    SleepConditionVariableSRW(&variable, &lock, ms, 0);
    ReleaseSRWLockExclusive(&lock);
    return 1;
  }
  if (Is(what, "SleepConditionVariableCS")) {
    CONDITION_VARIABLE variable = CONDITION_VARIABLE_INIT;
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    SleepConditionVariableCS(&variable, &section, ms);
    LeaveCriticalSection(&section);
    DeleteCriticalSection(&section);
    return 1;
  }
  if (Is(what, "WaitOnAddress")) {
    const auto wait = Lookup<BOOL(WINAPI*)(volatile void*, void*, SIZE_T, DWORD)>(what);
    volatile LONG value = 0;
    LONG same = 0;
    return wait ? (wait(&value, &same, sizeof same, ms), 1) : 0;
  }
  if (Is(what, "RegisterWaitForSingleObject")) {
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE wait = nullptr;
    const BOOL registered = RegisterWaitForSingleObject(&wait, never, &QueueTick, nullptr, ms, WT_EXECUTEONLYONCE);
    if (registered) UnregisterWaitEx(wait, INVALID_HANDLE_VALUE);
    CloseHandle(never);
    return registered;
  }
  if (Is(what, "SetThreadpoolWait") || Is(what, "SetThreadpoolWaitEx")) {
    HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    PTP_WAIT wait = CreateThreadpoolWait(&PoolWaited, nullptr, nullptr);
    FILETIME timeout = Relative(ms);
    ULONGLONG done = 1;
    if (Is(what, "SetThreadpoolWait")) {
      SetThreadpoolWait(wait, never, &timeout);
    } else if (const auto setEx = Lookup<BOOL(WINAPI*)(PTP_WAIT, HANDLE, PFILETIME, PVOID)>(what)) {
      setEx(wait, never, &timeout, nullptr);
    } else {
      done = 0;
    }
    SetThreadpoolWait(wait, nullptr, nullptr);
    WaitForThreadpoolWaitCallbacks(wait, TRUE);
    CloseThreadpoolWait(wait);
    CloseHandle(never);
    return done;
  }
  return 0;
}

// Periodic timers of each kind, started with a game period and ended by the same probe.
extern "C" __declspec(dllexport) ULONG_PTR ProbeStartTimer(const char* kind, DWORD ms) {
  if (Is(kind, "SetTimer")) return SetTimer(nullptr, 0, ms, nullptr);
  if (Is(kind, "SetCoalescableTimer")) return SetCoalescableTimer(nullptr, 0, ms, nullptr, 0);
  if (Is(kind, "timeSetEvent")) return timeSetEvent(ms, 1, &MultimediaTick, 0, TIME_PERIODIC);
  if (Is(kind, "CreateTimerQueueTimer") || Is(kind, "ChangeTimerQueueTimer")) {
    HANDLE timer = nullptr;
    const bool changed = Is(kind, "ChangeTimerQueueTimer");
    // A timer changed later is made with a period of its own first.
    if (!CreateTimerQueueTimer(&timer, nullptr, &QueueTick, nullptr, ms, changed ? ms * 2 : ms, 0)) return 0;
    if (changed) ChangeTimerQueueTimer(nullptr, timer, ms, ms);
    return reinterpret_cast<ULONG_PTR>(timer);
  }
  if (Is(kind, "SetWaitableTimer")) {
    HANDLE timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>(ms) * 10'000;
    SetWaitableTimer(timer, &due, static_cast<LONG>(ms), nullptr, nullptr, FALSE);
    return reinterpret_cast<ULONG_PTR>(timer);
  }
  if (Is(kind, "SetThreadpoolTimer")) {
    PTP_TIMER timer = CreateThreadpoolTimer(&PoolTick, nullptr, nullptr);
    FILETIME due = Relative(ms);
    SetThreadpoolTimer(timer, &due, ms, 0);
    return reinterpret_cast<ULONG_PTR>(timer);
  }
  return 0;
}

extern "C" __declspec(dllexport) void ProbeEndTimer(const char* kind, ULONG_PTR timer) {
  if (Is(kind, "SetTimer") || Is(kind, "SetCoalescableTimer")) KillTimer(nullptr, timer);
  if (Is(kind, "timeSetEvent")) timeKillEvent(static_cast<UINT>(timer));
  if (Is(kind, "CreateTimerQueueTimer") || Is(kind, "ChangeTimerQueueTimer"))
    DeleteTimerQueueTimer(nullptr, reinterpret_cast<HANDLE>(timer), INVALID_HANDLE_VALUE);
  if (Is(kind, "SetWaitableTimer")) {
    CancelWaitableTimer(reinterpret_cast<HANDLE>(timer));
    CloseHandle(reinterpret_cast<HANDLE>(timer));
  }
  if (Is(kind, "SetThreadpoolTimer")) {
    auto* pool = reinterpret_cast<PTP_TIMER>(timer);
    SetThreadpoolTimer(pool, nullptr, 0, 0);
    WaitForThreadpoolTimerCallbacks(pool, TRUE);
    CloseThreadpoolTimer(pool);
  }
}

extern "C" __declspec(dllexport) LONG ProbeTimerTicks() { return timerTicks; }
