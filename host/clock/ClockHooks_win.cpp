#include "host/clock/ClockHooks_win.h"

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string_view>
#include <vector>

#include "host/clock/GameSpeed.h"
#include "host/clock/ImportPatch_win.h"
#include "host/clock/ScaledClock.h"

namespace host {

namespace {

// The DLLs that implement the clock functions (and the API-set names that forward to
// them). Their own tables keep the real functions: a call that passes from one of them to
// another would otherwise be scaled twice.
constexpr std::string_view kImplementers[] = {"ntdll.dll",  "kernel32.dll", "kernelbase.dll", "user32.dll",
                                              "win32u.dll", "winmm.dll",    "winmmbase.dll"};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

bool IsImplementer(std::string_view dllName) {
  for (std::string_view name : kImplementers)
    if (SameName(dllName, name)) return true;
  return false;
}

bool ImportsClockFunctions(std::string_view dllName) {
  return IsImplementer(dllName) || StartsWith(dllName, "api-ms-win-") || StartsWith(dllName, "ext-ms-win-");
}

struct GameClocks {
  explicit GameClocks(const RealClockFunctions& functions)
      : real(functions),
        ticks([](const void* self) { return static_cast<std::uint64_t>(Of(self).real.tickCount64()); }, this),
        counter(
            [](const void* self) {
              LARGE_INTEGER value{};
              Of(self).real.performanceCounter(&value);
              return static_cast<std::uint64_t>(value.QuadPart);
            },
            this),
        multimedia([](const void* self) { return Of(self).multimediaWraps.Extend(Of(self).real.multimediaTime()); },
                   this),
        unbiasedInterrupt([](const void* self) { return Read(Of(self).real.unbiasedInterruptTime); }, this),
        interrupt([](const void* self) { return Read(Of(self).real.interruptTime); }, this),
        interruptPrecise([](const void* self) { return Read(Of(self).real.interruptTimePrecise); }, this),
        unbiasedInterruptPrecise([](const void* self) { return Read(Of(self).real.unbiasedInterruptTimePrecise); },
                                 this) {}

  // The clocks' real counters are plain functions of the clocks they belong to.
  static const GameClocks& Of(const void* self) { return *static_cast<const GameClocks*>(self); }

  template <class F>
  static std::uint64_t Read(F* function) {
    ULONGLONG value = 0;
    if (function) function(&value);
    return value;
  }

  ScaledClock* All(std::size_t i) {
    ScaledClock* all[] = {&ticks, &counter, &multimedia, &unbiasedInterrupt, &interrupt, &interruptPrecise,
                          &unbiasedInterruptPrecise};
    return i < std::size(all) ? all[i] : nullptr;
  }

  const RealClockFunctions real;
  mutable Unwrap32 multimediaWraps;  // a reading moves it on
  ScaledClock ticks;
  ScaledClock counter;
  ScaledClock multimedia;
  ScaledClock unbiasedInterrupt;
  ScaledClock interrupt;
  ScaledClock interruptPrecise;
  ScaledClock unbiasedInterruptPrecise;
};

// Set once per installation and never freed: a thread may still be inside a hook when the
// tables are put back.
std::atomic<GameClocks*> clocks{nullptr};
std::atomic<std::uint32_t> speed{kRealSpeed};

// Guards the hook table and the list of patched slots. The loader reports a module with its
// own lock held, and patches under this one: so nothing done under this lock may take the
// loader's (no loading, holding or listing of modules).
std::mutex patchMutex;
std::vector<ImportHook> hooks;
std::vector<PatchedSlot> patched;
HMODULE ownModule = nullptr;
void* notificationCookie = nullptr;
bool timerFloorHeld = false;  // under patchMutex

GameClocks& Clocks() { return *clocks.load(std::memory_order_acquire); }
const RealClockFunctions& Real() { return Clocks().real; }
std::uint32_t Speed() { return speed.load(std::memory_order_relaxed); }

// The modules the loader lists; one unloaded meanwhile is let go of when it cannot be held.
std::vector<HMODULE> LoadedModules() {
  std::vector<HMODULE> modules(256);
  for (;;) {
    DWORD needed = 0;
    const auto size = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(), size, &needed)) return {};
    if (needed <= size) {
      modules.resize(needed / sizeof(HMODULE));
      return modules;
    }
    modules.resize(needed / sizeof(HMODULE) + 16);  // more were loaded since the last look
  }
}

bool KeepsRealClocks(HMODULE module) {
  return module == ownModule || IsImplementer(ExportedModuleName(module));
}

void PatchOneModuleLocked(HMODULE module) {
  if (!hooks.empty() && !KeepsRealClocks(module)) PatchImports(module, hooks, ImportsClockFunctions, patched);
}

void PatchAllModules() {
  // Each module is held while its tables are read, so that another thread cannot unload it
  // meanwhile. Holding and letting go take the loader's lock, which a thread loading a
  // module may hold while it waits here for the patch lock: so neither is done under it.
  std::vector<HMODULE> held;
  for (HMODULE image : LoadedModules()) {
    HMODULE module = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(image), &module)) {
      if (module == image) {
        held.push_back(module);
      } else {
        FreeLibrary(module);
      }
    }
  }
  {
    const std::lock_guard lock(patchMutex);
    for (HMODULE module : held) PatchOneModuleLocked(module);
  }
  for (HMODULE module : held) FreeLibrary(module);
}

// --- the loader's report ---------------------------------------------------------------------

// What the loader passes with each report (the same layout for a load and an unload), as
// its documentation describes it.
struct LoaderCountedString {
  USHORT length;
  USHORT maximumLength;
  PWSTR buffer;
};
struct LoaderReport {
  ULONG flags;
  const LoaderCountedString* fullName;
  const LoaderCountedString* baseName;
  void* base;
  ULONG sizeOfImage;
};
constexpr ULONG kReportLoaded = 1;
constexpr ULONG kReportUnloaded = 2;

// Runs inside the loader, with its lock held, on the thread that loads: the module is mapped
// and its imports bound, its initialisation not yet run. It is patched here, whoever asked
// for it (a LoadLibrary, LdrLoadDll, a system DLL loading its own, a thread another program
// started here). Nothing here may load a module or wait for another thread.
void NTAPI OnLoaderReport(ULONG reason, const LoaderReport* report, void*) {
  if (!report || !report->base) return;
  const std::lock_guard lock(patchMutex);
  if (reason == kReportLoaded) {
    PatchOneModuleLocked(static_cast<HMODULE>(report->base));
  } else if (reason == kReportUnloaded) {
    // Its slots go with it; a module mapped there later is not written to on their account.
    const auto* begin = static_cast<const BYTE*>(report->base);
    const BYTE* end = begin + report->sizeOfImage;
    std::erase_if(patched, [&](const PatchedSlot& change) {
      const auto* slot = reinterpret_cast<const BYTE*>(change.slot);
      return slot >= begin && slot < end;
    });
  }
}

// --- the game's clocks --------------------------------------------------------------------

DWORD WINAPI GameGetTickCount() { return static_cast<DWORD>(Clocks().ticks.Now()); }
ULONGLONG WINAPI GameGetTickCount64() { return Clocks().ticks.Now(); }
DWORD WINAPI GameTimeGetTime() { return static_cast<DWORD>(Clocks().multimedia.Now()); }

MMRESULT WINAPI GameTimeGetSystemTime(LPMMTIME time, UINT size) {
  const MMRESULT result = Real().multimediaSystemTime(time, size);
  if (result == MMSYSERR_NOERROR && time && time->wType == TIME_MS) time->u.ms = GameTimeGetTime();
  return result;
}

BOOL WINAPI GameQueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return Real().performanceCounter(count);
  count->QuadPart = static_cast<LONGLONG>(Clocks().counter.Now());
  return TRUE;
}

BOOL WINAPI GameQueryUnbiasedInterruptTime(PULONGLONG time) {
  if (!time) return Real().unbiasedInterruptTime(time);
  *time = Clocks().unbiasedInterrupt.Now();
  return TRUE;
}
void WINAPI GameQueryInterruptTime(PULONGLONG time) { *time = Clocks().interrupt.Now(); }
void WINAPI GameQueryInterruptTimePrecise(PULONGLONG time) { *time = Clocks().interruptPrecise.Now(); }
void WINAPI GameQueryUnbiasedInterruptTimePrecise(PULONGLONG time) { *time = Clocks().unbiasedInterruptPrecise.Now(); }

// A message's time is a real tick count of when it was posted: it is given as the game's
// tick count of that moment, so that a module comparing it with GetTickCount sees one clock.
LONG WINAPI GameGetMessageTime() {
  const auto posted = static_cast<DWORD>(Real().messageTime());
  const std::uint64_t now = Real().tickCount64();
  const std::uint64_t real = now - static_cast<DWORD>(static_cast<DWORD>(now) - posted);
  return static_cast<LONG>(static_cast<DWORD>(Clocks().ticks.At(real)));
}

// --- waits take the real time of their game time -----------------------------------------
// A wait is converted when it begins: one in progress at a change of speed ends at the
// rate it began with.

void WINAPI GameSleep(DWORD ms) { Real().sleep(RealWaitMs(ms, Speed())); }
DWORD WINAPI GameSleepEx(DWORD ms, BOOL alertable) { return Real().sleepEx(RealWaitMs(ms, Speed()), alertable); }

DWORD WINAPI GameWaitForSingleObject(HANDLE object, DWORD ms) {
  return Real().waitForSingleObject(object, RealWaitMs(ms, Speed()));
}
DWORD WINAPI GameWaitForSingleObjectEx(HANDLE object, DWORD ms, BOOL alertable) {
  return Real().waitForSingleObjectEx(object, RealWaitMs(ms, Speed()), alertable);
}
DWORD WINAPI GameWaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL all, DWORD ms) {
  return Real().waitForMultipleObjects(count, objects, all, RealWaitMs(ms, Speed()));
}
DWORD WINAPI GameWaitForMultipleObjectsEx(DWORD count, const HANDLE* objects, BOOL all, DWORD ms, BOOL alertable) {
  return Real().waitForMultipleObjectsEx(count, objects, all, RealWaitMs(ms, Speed()), alertable);
}
DWORD WINAPI GameMsgWaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL all, DWORD ms, DWORD wake) {
  return Real().msgWaitForMultipleObjects(count, objects, all, RealWaitMs(ms, Speed()), wake);
}
DWORD WINAPI GameMsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* objects, DWORD ms, DWORD wake, DWORD flags) {
  return Real().msgWaitForMultipleObjectsEx(count, objects, RealWaitMs(ms, Speed()), wake, flags);
}
DWORD WINAPI GameSignalObjectAndWait(HANDLE signal, HANDLE object, DWORD ms, BOOL alertable) {
  return Real().signalObjectAndWait(signal, object, RealWaitMs(ms, Speed()), alertable);
}
BOOL WINAPI GameSleepConditionVariableSRW(PCONDITION_VARIABLE variable, PSRWLOCK lock, DWORD ms, ULONG flags) {
  return Real().sleepConditionVariableSRW(variable, lock, RealWaitMs(ms, Speed()), flags);
}
BOOL WINAPI GameSleepConditionVariableCS(PCONDITION_VARIABLE variable, PCRITICAL_SECTION section, DWORD ms) {
  return Real().sleepConditionVariableCS(variable, section, RealWaitMs(ms, Speed()));
}
BOOL WINAPI GameWaitOnAddress(volatile void* address, void* compare, SIZE_T size, DWORD ms) {
  return Real().waitOnAddress(address, compare, size, RealWaitMs(ms, Speed()));
}
// The timeout of a registered wait is one game time that each round waits anew.
BOOL WINAPI GameRegisterWaitForSingleObject(PHANDLE wait, HANDLE object, WAITORTIMERCALLBACK callback, PVOID context,
                                            ULONG ms, ULONG flags) {
  return Real().registerWaitForSingleObject(wait, object, callback, context, RealWaitMs(ms, Speed()), flags);
}

// A thread-pool time: negative is relative (scaled), positive an absolute wall-clock time.
struct RealFileTime {
  explicit RealFileTime(PFILETIME game) {
    if (!game) return;
    LARGE_INTEGER value{};
    value.LowPart = game->dwLowDateTime;
    value.HighPart = static_cast<LONG>(game->dwHighDateTime);
    value.QuadPart = RealDueTime(value.QuadPart, Speed());
    time.dwLowDateTime = value.LowPart;
    time.dwHighDateTime = static_cast<DWORD>(value.HighPart);
    pointer = &time;
  }
  FILETIME time{};
  PFILETIME pointer = nullptr;
};

void WINAPI GameSetThreadpoolWait(PTP_WAIT wait, HANDLE object, PFILETIME timeout) {
  RealFileTime real(timeout);
  Real().setThreadpoolWait(wait, object, real.pointer);
}
BOOL WINAPI GameSetThreadpoolWaitEx(PTP_WAIT wait, HANDLE object, PFILETIME timeout, PVOID reserved) {
  RealFileTime real(timeout);
  return Real().setThreadpoolWaitEx(wait, object, real.pointer, reserved);
}

// --- periodic timers, kept to follow a change -------------------------------------------------
//
// Every periodic timer made through the hooks is listed with its game period until it is
// ended; at a change of speed each is set again at the real period of its game period (its
// next tick one new period after the change). Timers are made, ended and set again under
// one lock that no timer callback is waited for under: a callback may end its own timer.

std::mutex timerMutex;

LONG RealPeriod(LONG ms, std::uint32_t at) {
  if (ms <= 0) return ms;
  return static_cast<LONG>(std::min<std::uint32_t>(RealPeriodMs(static_cast<std::uint32_t>(ms), at), 0x7FFFFFFF));
}

// Window and thread timers (SetTimer, SetCoalescableTimer).
struct WindowTimer {
  HWND window;
  UINT_PTR id;
  UINT gameMs;
  TIMERPROC procedure;
  bool coalescable;
  ULONG tolerance;
  DWORD thread;  // a thread timer's (no window): only its own thread can set it again
  std::uint32_t setAt;  // the speed its real period was set for
};
std::vector<WindowTimer> windowTimers;
// Thread timers that wait for their thread to set them again at its next message call.
std::atomic<bool> threadTimersBehind{false};

UINT_PTR SetWindowTimerLocked(const WindowTimer& timer, std::uint32_t at) {
  const UINT ms = RealPeriodMs(timer.gameMs, at);
  return timer.coalescable ? Real().setCoalescableTimer(timer.window, timer.id, ms, timer.procedure, timer.tolerance)
                           : Real().setTimer(timer.window, timer.id, ms, timer.procedure);
}

UINT_PTR MakeWindowTimer(WindowTimer timer) {
  const std::lock_guard lock(timerMutex);
  timer.setAt = Speed();
  const UINT_PTR id = SetWindowTimerLocked(timer, timer.setAt);
  if (!id) return id;
  timer.id = timer.window ? timer.id : id;
  timer.thread = timer.window ? 0 : GetCurrentThreadId();
  std::erase_if(windowTimers, [&](const WindowTimer& t) { return t.window == timer.window && t.id == timer.id; });
  windowTimers.push_back(timer);
  return id;
}

UINT_PTR WINAPI GameSetTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC procedure) {
  return MakeWindowTimer({window, id, ms, procedure, false, 0, 0, 0});
}
UINT_PTR WINAPI GameSetCoalescableTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC procedure, ULONG tolerance) {
  return MakeWindowTimer({window, id, ms, procedure, true, tolerance, 0, 0});
}
BOOL WINAPI GameKillTimer(HWND window, UINT_PTR id) {
  {
    const std::lock_guard lock(timerMutex);
    const DWORD thread = GetCurrentThreadId();
    std::erase_if(windowTimers, [&](const WindowTimer& t) {
      return t.window == window && t.id == id && (window || t.thread == thread);
    });
  }
  return Real().killTimer(window, id);
}

// Sets this thread's timers that a change left behind at the current speed.
void CatchUpThreadTimers() {
  if (!threadTimersBehind.load(std::memory_order_relaxed)) return;
  const std::lock_guard lock(timerMutex);
  const DWORD thread = GetCurrentThreadId();
  const std::uint32_t now = Speed();
  bool behind = false;
  for (WindowTimer& timer : windowTimers) {
    if (timer.window || timer.setAt == now) continue;
    if (timer.thread == thread) {
      SetWindowTimerLocked(timer, now);
      timer.setAt = now;
    } else {
      behind = true;
    }
  }
  threadTimersBehind.store(behind, std::memory_order_relaxed);
}

// A thread timer is set again by its own thread: at its next message call after a change.
BOOL WINAPI GameGetMessageW(LPMSG message, HWND window, UINT first, UINT last) {
  CatchUpThreadTimers();
  return Real().getMessageW(message, window, first, last);
}
BOOL WINAPI GameGetMessageA(LPMSG message, HWND window, UINT first, UINT last) {
  CatchUpThreadTimers();
  return Real().getMessageA(message, window, first, last);
}
BOOL WINAPI GamePeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove) {
  CatchUpThreadTimers();
  return Real().peekMessageW(message, window, first, last, remove);
}
BOOL WINAPI GamePeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT remove) {
  CatchUpThreadTimers();
  return Real().peekMessageA(message, window, first, last, remove);
}
// Multimedia timers (timeSetEvent). A changed period needs a new timer, which has a new
// id: the program keeps the id it was given, and its callback is called with that id.
struct MultimediaTimer {
  MMRESULT programId;
  std::atomic<MMRESULT> realId;
  std::atomic<bool> ended;
  UINT gameMs;
  UINT resolution;
  LPTIMECALLBACK callback;  // or the event of TIME_CALLBACK_EVENT_SET/PULSE
  DWORD_PTR user;
  UINT flags;
};
// Each record stays for good once made: a callback of its timer may still be running.
std::vector<MultimediaTimer*> multimediaTimers;

constexpr UINT kCallbackKinds = TIME_CALLBACK_EVENT_SET | TIME_CALLBACK_EVENT_PULSE;

void CALLBACK MultimediaTick(UINT realId, UINT message, DWORD_PTR record, DWORD_PTR a, DWORD_PTR b) {
  const auto* timer = reinterpret_cast<const MultimediaTimer*>(record);
  // The old timer's last ticks, after it was replaced or ended, are not passed on.
  if (timer->ended.load(std::memory_order_acquire) || timer->realId.load(std::memory_order_acquire) != realId) return;
  timer->callback(timer->programId, message, timer->user, a, b);
}

MMRESULT StartMultimediaTimerLocked(MultimediaTimer& timer, std::uint32_t at) {
  const UINT ms = RealPeriodMs(timer.gameMs, at);
  if (timer.flags & kCallbackKinds)
    return Real().timeSetEvent(ms, timer.resolution, timer.callback, timer.user, timer.flags);
  return Real().timeSetEvent(ms, timer.resolution, &MultimediaTick, reinterpret_cast<DWORD_PTR>(&timer), timer.flags);
}

bool IsProgramsMultimediaId(MMRESULT id) {
  for (const MultimediaTimer* timer : multimediaTimers)
    if (timer->programId == id) return true;
  return false;
}

MMRESULT WINAPI GameTimeSetEvent(UINT ms, UINT resolution, LPTIMECALLBACK procedure, DWORD_PTR user, UINT flags) {
  const std::lock_guard lock(timerMutex);
  const bool periodic = (flags & TIME_PERIODIC) != 0;
  auto* timer = new MultimediaTimer{0, {0}, {false}, ms, resolution, procedure, user, flags};
  for (int attempt = 0; attempt < 8; ++attempt) {
    timer->realId.store(0, std::memory_order_relaxed);
    const MMRESULT id = periodic ? StartMultimediaTimerLocked(*timer, Speed())
                                 : Real().timeSetEvent(RealPeriodMs(ms, Speed()), resolution, procedure, user, flags);
    if (!id) break;
    // An id the system has taken back from a timer set again, that a program still holds
    // for it, is not handed out a second time.
    if (IsProgramsMultimediaId(id)) {
      Real().timeKillEvent(id);
      continue;
    }
    if (!periodic) {
      delete timer;
      return id;
    }
    timer->programId = id;
    timer->realId.store(id, std::memory_order_release);
    multimediaTimers.push_back(timer);
    return id;
  }
  delete timer;  // never started: no callback can hold it
  return 0;
}

MMRESULT WINAPI GameTimeKillEvent(UINT id) {
  MMRESULT realId = id;
  {
    const std::lock_guard lock(timerMutex);
    for (MultimediaTimer* timer : multimediaTimers) {
      if (timer->programId != id || timer->ended.load(std::memory_order_relaxed)) continue;
      timer->ended.store(true, std::memory_order_release);
      realId = timer->realId.load(std::memory_order_relaxed);
      break;
    }
    std::erase_if(multimediaTimers, [](const MultimediaTimer* t) { return t->ended.load(std::memory_order_relaxed); });
  }
  // Outside the lock: a timer made with TIME_KILL_SYNCHRONOUS waits here for its callback.
  return Real().timeKillEvent(realId);
}

// Waitable timers. Only those without a completion routine are set again: a routine runs on
// the thread that set the timer, which a change on another thread must not move. Each is
// held through a handle of our own, so that a handle value the program closed and the system
// gave to something else is never set; it is let go of once ours is the only handle left.
struct WaitableTimer {
  HANDLE program;
  HANDLE own;
  LONG gameMs;
  BOOL resume;
};
std::vector<WaitableTimer> waitableTimers;

void DropWaitableTimerLocked(HANDLE program) {
  std::erase_if(waitableTimers, [&](const WaitableTimer& t) {
    if (t.program != program) return false;
    CloseHandle(t.own);
    return true;
  });
}

void KeepWaitableTimer(HANDLE timer, LONG gameMs, PTIMERAPCROUTINE routine, BOOL resume) {
  DropWaitableTimerLocked(timer);
  if (gameMs <= 0 || routine) return;
  HANDLE own = nullptr;
  if (DuplicateHandle(GetCurrentProcess(), timer, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS))
    waitableTimers.push_back({timer, own, gameMs, resume});
}

LARGE_INTEGER RealDue(const LARGE_INTEGER* due, std::uint32_t at) {
  LARGE_INTEGER real{};
  if (due) real.QuadPart = RealDueTime(due->QuadPart, at);
  return real;
}

BOOL WINAPI GameSetWaitableTimer(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine,
                                 LPVOID argument, BOOL resume) {
  const std::lock_guard lock(timerMutex);
  const LARGE_INTEGER realDue = RealDue(due, Speed());
  const BOOL set = Real().setWaitableTimer(timer, due ? &realDue : nullptr, RealPeriod(period, Speed()), routine,
                                           argument, resume);
  if (set) KeepWaitableTimer(timer, period, routine, resume);
  return set;
}
BOOL WINAPI GameSetWaitableTimerEx(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine,
                                   LPVOID argument, PREASON_CONTEXT context, ULONG tolerance) {
  const std::lock_guard lock(timerMutex);
  const LARGE_INTEGER realDue = RealDue(due, Speed());
  const BOOL set = Real().setWaitableTimerEx(timer, due ? &realDue : nullptr, RealPeriod(period, Speed()), routine,
                                             argument, context, tolerance);
  if (set) KeepWaitableTimer(timer, period, routine, FALSE);
  return set;
}
BOOL WINAPI GameCancelWaitableTimer(HANDLE timer) {
  {
    const std::lock_guard lock(timerMutex);
    DropWaitableTimerLocked(timer);
  }
  return Real().cancelWaitableTimer(timer);
}

// How many handles an object has; 0 when that cannot be told.
ULONG HandleCount(HANDLE object) {
  struct BasicInformation {  // the documented public part of the object's basic information
    ULONG attributes;
    ACCESS_MASK grantedAccess;
    ULONG handleCount;
    ULONG pointerCount;
    ULONG reserved[10];
  };
  using Query = LONG(NTAPI*)(HANDLE, int, void*, ULONG, PULONG);
  static const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
  BasicInformation information{};
  if (!query || query(object, 0, &information, sizeof information, nullptr) < 0) return 0;
  return information.handleCount;
}

// Timer-queue timers.
struct QueueTimer {
  HANDLE queue;
  HANDLE timer;
  DWORD gameMs;
};
std::vector<QueueTimer> queueTimers;

void KeepQueueTimerLocked(HANDLE queue, HANDLE timer, DWORD gameMs) {
  std::erase_if(queueTimers, [&](const QueueTimer& t) { return t.timer == timer; });
  if (gameMs != 0) queueTimers.push_back({queue, timer, gameMs});
}

BOOL WINAPI GameCreateTimerQueueTimer(PHANDLE timer, HANDLE queue, WAITORTIMERCALLBACK callback, PVOID parameter,
                                      DWORD due, DWORD period, ULONG flags) {
  const std::lock_guard lock(timerMutex);
  const BOOL made = Real().createTimerQueueTimer(timer, queue, callback, parameter, RealPeriodMs(due, Speed()),
                                                 RealPeriodMs(period, Speed()), flags);
  if (made && timer && !(flags & WT_EXECUTEONLYONCE)) KeepQueueTimerLocked(queue, *timer, period);
  return made;
}
BOOL WINAPI GameChangeTimerQueueTimer(HANDLE queue, HANDLE timer, ULONG due, ULONG period) {
  const std::lock_guard lock(timerMutex);
  const BOOL changed =
      Real().changeTimerQueueTimer(queue, timer, RealPeriodMs(due, Speed()), RealPeriodMs(period, Speed()));
  if (changed) KeepQueueTimerLocked(queue, timer, period);
  return changed;
}
BOOL WINAPI GameDeleteTimerQueueTimer(HANDLE queue, HANDLE timer, HANDLE done) {
  {
    const std::lock_guard lock(timerMutex);
    std::erase_if(queueTimers, [&](const QueueTimer& t) { return t.timer == timer; });
  }
  // Outside the lock: it may wait for the timer's callback.
  return Real().deleteTimerQueueTimer(queue, timer, done);
}
void DropQueue(HANDLE queue) {
  const std::lock_guard lock(timerMutex);
  std::erase_if(queueTimers, [&](const QueueTimer& t) { return t.queue == queue; });
}
BOOL WINAPI GameDeleteTimerQueueEx(HANDLE queue, HANDLE done) {
  DropQueue(queue);
  return Real().deleteTimerQueueEx(queue, done);
}
BOOL WINAPI GameDeleteTimerQueue(HANDLE queue) {
  DropQueue(queue);
  return Real().deleteTimerQueue(queue);
}

// Thread-pool timers.
struct PoolTimer {
  PTP_TIMER timer;
  DWORD gameMs;
  DWORD window;
};
std::vector<PoolTimer> poolTimers;

void KeepPoolTimerLocked(PTP_TIMER timer, PFILETIME due, DWORD gameMs, DWORD window) {
  std::erase_if(poolTimers, [&](const PoolTimer& t) { return t.timer == timer; });
  if (due && gameMs != 0) poolTimers.push_back({timer, gameMs, window});
}

void WINAPI GameSetThreadpoolTimer(PTP_TIMER timer, PFILETIME due, DWORD period, DWORD window) {
  const std::lock_guard lock(timerMutex);
  RealFileTime real(due);
  Real().setThreadpoolTimer(timer, real.pointer, RealPeriodMs(period, Speed()), window);
  KeepPoolTimerLocked(timer, due, period, window);
}
BOOL WINAPI GameSetThreadpoolTimerEx(PTP_TIMER timer, PFILETIME due, DWORD period, DWORD window) {
  const std::lock_guard lock(timerMutex);
  RealFileTime real(due);
  const BOOL wasSet = Real().setThreadpoolTimerEx(timer, real.pointer, RealPeriodMs(period, Speed()), window);
  KeepPoolTimerLocked(timer, due, period, window);
  return wasSet;
}
void WINAPI GameCloseThreadpoolTimer(PTP_TIMER timer) {
  {
    const std::lock_guard lock(timerMutex);
    std::erase_if(poolTimers, [&](const PoolTimer& t) { return t.timer == timer; });
  }
  Real().closeThreadpoolTimer(timer);
}

// Sets every kept timer again at the real period of its game period at the current speed
// (read under the timer lock: of two changes at once, the last one's speed stays).
void SetTimersAgain() {
  std::vector<MMRESULT> replaced;
  {
    const std::lock_guard lock(timerMutex);
    const std::uint32_t at = Speed();
    const DWORD thread = GetCurrentThreadId();
    bool behind = false;
    std::erase_if(windowTimers, [&](WindowTimer& timer) {
      if (!timer.window && timer.thread != thread) {
        behind = true;  // its own thread sets it at its next message call
        return false;
      }
      timer.setAt = at;
      // A window destroyed meanwhile took its timers with it.
      return SetWindowTimerLocked(timer, at) == 0 && timer.window && !IsWindow(timer.window);
    });
    threadTimersBehind.store(behind, std::memory_order_relaxed);

    for (MultimediaTimer* timer : multimediaTimers) {
      const MMRESULT old = timer->realId.load(std::memory_order_relaxed);
      // The new one first, so the system cannot hand the program's id to it.
      const MMRESULT id = StartMultimediaTimerLocked(*timer, at);
      if (!id) continue;  // keeps its old period rather than none
      timer->realId.store(id, std::memory_order_release);
      replaced.push_back(old);
    }

    std::erase_if(waitableTimers, [&](const WaitableTimer& timer) {
      if (HandleCount(timer.own) == 1) {  // the program has closed it
        CloseHandle(timer.own);
        return true;
      }
      const LONG ms = RealPeriod(timer.gameMs, at);
      LARGE_INTEGER due{};
      due.QuadPart = -static_cast<LONGLONG>(ms) * 10'000;
      Real().setWaitableTimer(timer.own, &due, ms, nullptr, nullptr, timer.resume);
      return false;
    });

    for (const QueueTimer& timer : queueTimers) {
      const DWORD ms = RealPeriodMs(timer.gameMs, at);
      Real().changeTimerQueueTimer(timer.queue, timer.timer, ms, ms);
    }

    for (const PoolTimer& timer : poolTimers) {
      const DWORD ms = RealPeriodMs(timer.gameMs, at);
      LARGE_INTEGER due{};
      due.QuadPart = -static_cast<LONGLONG>(ms) * 10'000;
      FILETIME when{due.LowPart, static_cast<DWORD>(due.HighPart)};
      Real().setThreadpoolTimer(timer.timer, &when, ms, timer.window);
    }
  }
  // Outside the lock, as a program's own end of a timer.
  for (const MMRESULT old : replaced) Real().timeKillEvent(old);
}

// --- modules loaded later, and clock functions looked up by name --------------------------
// Only where the loader does not report its loads: then a load through these functions
// patches every module (what it brought with it included).

HMODULE WINAPI GameLoadLibraryA(LPCSTR name) {
  HMODULE module = Real().loadLibraryA(name);
  if (module) PatchAllModules();
  return module;
}
HMODULE WINAPI GameLoadLibraryW(LPCWSTR name) {
  HMODULE module = Real().loadLibraryW(name);
  if (module) PatchAllModules();
  return module;
}
HMODULE WINAPI GameLoadLibraryExA(LPCSTR name, HANDLE file, DWORD flags) {
  HMODULE module = Real().loadLibraryExA(name, file, flags);
  if (module) PatchAllModules();
  return module;
}
HMODULE WINAPI GameLoadLibraryExW(LPCWSTR name, HANDLE file, DWORD flags) {
  HMODULE module = Real().loadLibraryExW(name, file, flags);
  if (module) PatchAllModules();
  return module;
}

FARPROC WINAPI GameGetProcAddress(HMODULE module, LPCSTR name);

template <class F>
void* AsPointer(F function) {
  return reinterpret_cast<void*>(function);
}

// The table of hooks for the functions `real` has; the loading functions only when the
// loader's report is not there to be had.
std::vector<ImportHook> HooksFor(const RealClockFunctions& real, bool loadsReported) {
  std::vector<ImportHook> table;
  auto add = [&table](const char* name, auto original, auto replacement) {
    if (original) table.push_back({name, AsPointer(original), AsPointer(replacement)});
  };
  add("GetTickCount64", real.tickCount64, &GameGetTickCount64);
  if (real.tickCount64)
    table.push_back({"GetTickCount", real.tickCount ? AsPointer(real.tickCount) : nullptr, AsPointer(&GameGetTickCount)});
  add("timeGetTime", real.multimediaTime, &GameTimeGetTime);
  add("timeGetSystemTime", real.multimediaSystemTime, &GameTimeGetSystemTime);
  add("QueryPerformanceCounter", real.performanceCounter, &GameQueryPerformanceCounter);
  add("QueryUnbiasedInterruptTime", real.unbiasedInterruptTime, &GameQueryUnbiasedInterruptTime);
  add("QueryInterruptTime", real.interruptTime, &GameQueryInterruptTime);
  add("QueryInterruptTimePrecise", real.interruptTimePrecise, &GameQueryInterruptTimePrecise);
  add("QueryUnbiasedInterruptTimePrecise", real.unbiasedInterruptTimePrecise, &GameQueryUnbiasedInterruptTimePrecise);
  if (real.tickCount64) add("GetMessageTime", real.messageTime, &GameGetMessageTime);
  add("Sleep", real.sleep, &GameSleep);
  add("SleepEx", real.sleepEx, &GameSleepEx);
  add("WaitForSingleObject", real.waitForSingleObject, &GameWaitForSingleObject);
  add("WaitForSingleObjectEx", real.waitForSingleObjectEx, &GameWaitForSingleObjectEx);
  add("WaitForMultipleObjects", real.waitForMultipleObjects, &GameWaitForMultipleObjects);
  add("WaitForMultipleObjectsEx", real.waitForMultipleObjectsEx, &GameWaitForMultipleObjectsEx);
  add("MsgWaitForMultipleObjects", real.msgWaitForMultipleObjects, &GameMsgWaitForMultipleObjects);
  add("MsgWaitForMultipleObjectsEx", real.msgWaitForMultipleObjectsEx, &GameMsgWaitForMultipleObjectsEx);
  add("SignalObjectAndWait", real.signalObjectAndWait, &GameSignalObjectAndWait);
  add("SleepConditionVariableSRW", real.sleepConditionVariableSRW, &GameSleepConditionVariableSRW);
  add("SleepConditionVariableCS", real.sleepConditionVariableCS, &GameSleepConditionVariableCS);
  add("WaitOnAddress", real.waitOnAddress, &GameWaitOnAddress);
  add("RegisterWaitForSingleObject", real.registerWaitForSingleObject, &GameRegisterWaitForSingleObject);
  add("SetThreadpoolWait", real.setThreadpoolWait, &GameSetThreadpoolWait);
  add("SetThreadpoolWaitEx", real.setThreadpoolWaitEx, &GameSetThreadpoolWaitEx);
  // A timer is taken over only with what ends it, or it would be set again after its end.
  if (real.killTimer) {
    add("SetTimer", real.setTimer, &GameSetTimer);
    add("SetCoalescableTimer", real.setCoalescableTimer, &GameSetCoalescableTimer);
    add("KillTimer", real.killTimer, &GameKillTimer);
    add("GetMessageW", real.getMessageW, &GameGetMessageW);
    add("GetMessageA", real.getMessageA, &GameGetMessageA);
    add("PeekMessageW", real.peekMessageW, &GamePeekMessageW);
    add("PeekMessageA", real.peekMessageA, &GamePeekMessageA);
  }
  if (real.timeKillEvent) {
    add("timeSetEvent", real.timeSetEvent, &GameTimeSetEvent);
    add("timeKillEvent", real.timeKillEvent, &GameTimeKillEvent);
  }
  if (real.cancelWaitableTimer) {
    add("SetWaitableTimer", real.setWaitableTimer, &GameSetWaitableTimer);
    add("SetWaitableTimerEx", real.setWaitableTimerEx, &GameSetWaitableTimerEx);
    add("CancelWaitableTimer", real.cancelWaitableTimer, &GameCancelWaitableTimer);
  }
  if (real.changeTimerQueueTimer && real.deleteTimerQueueTimer && real.deleteTimerQueueEx && real.deleteTimerQueue) {
    add("CreateTimerQueueTimer", real.createTimerQueueTimer, &GameCreateTimerQueueTimer);
    add("ChangeTimerQueueTimer", real.changeTimerQueueTimer, &GameChangeTimerQueueTimer);
    add("DeleteTimerQueueTimer", real.deleteTimerQueueTimer, &GameDeleteTimerQueueTimer);
    add("DeleteTimerQueueEx", real.deleteTimerQueueEx, &GameDeleteTimerQueueEx);
    add("DeleteTimerQueue", real.deleteTimerQueue, &GameDeleteTimerQueue);
  }
  if (real.closeThreadpoolTimer) {
    add("SetThreadpoolTimer", real.setThreadpoolTimer, &GameSetThreadpoolTimer);
    add("SetThreadpoolTimerEx", real.setThreadpoolTimerEx, &GameSetThreadpoolTimerEx);
    add("CloseThreadpoolTimer", real.closeThreadpoolTimer, &GameCloseThreadpoolTimer);
  }
  add("GetProcAddress", real.getProcAddress, &GameGetProcAddress);
  if (!loadsReported) {
    add("LoadLibraryA", real.loadLibraryA, &GameLoadLibraryA);
    add("LoadLibraryW", real.loadLibraryW, &GameLoadLibraryW);
    add("LoadLibraryExA", real.loadLibraryExA, &GameLoadLibraryExA);
    add("LoadLibraryExW", real.loadLibraryExW, &GameLoadLibraryExW);
  }
  return table;
}

// Set with the hooks, read by lookups on any thread.
std::atomic<const std::vector<ImportHook>*> lookupTable{nullptr};

FARPROC WINAPI GameGetProcAddress(HMODULE module, LPCSTR name) {
  FARPROC found = Real().getProcAddress(module, name);
  // A lookup by ordinal has no name to go by; another module's function of the same name
  // is its own; a module mapped as data (low bits set) has no code to look up.
  if (!found || !HIWORD(reinterpret_cast<ULONG_PTR>(name)) || (reinterpret_cast<ULONG_PTR>(module) & 3) != 0 ||
      !IsImplementer(ExportedModuleName(module))) {
    return found;
  }
  if (const std::vector<ImportHook>* table = lookupTable.load(std::memory_order_acquire)) {
    for (const ImportHook& hook : *table)
      if (std::string_view(hook.name) == name) return reinterpret_cast<FARPROC>(hook.replacement);
  }
  return found;
}

template <class F>
void Look(F& function, HMODULE module, const char* name) {
  if (!function && module) function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Gives the 1 ms timer resolution back (at 1x, and when the host ends).
void ReleaseTimerFloorLocked() {
  if (!timerFloorHeld) return;
  timerFloorHeld = false;
  if (GameClocks* current = clocks.load(std::memory_order_acquire); current && current->real.timeEndPeriod)
    current->real.timeEndPeriod(1);
}

void ReleaseTimerFloorAtExit() {
  const std::lock_guard lock(patchMutex);
  ReleaseTimerFloorLocked();
}

}  // namespace

RealClockFunctions SystemClockFunctions() {
  RealClockFunctions real{};
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const HMODULE kernelBase = GetModuleHandleW(L"kernelbase.dll");
  const HMODULE nt = GetModuleHandleW(L"ntdll.dll");
  const HMODULE user = LoadLibraryW(L"user32.dll");
  const HMODULE multimedia = LoadLibraryW(L"winmm.dll");
  Look(real.tickCount, kernel, "GetTickCount");
  Look(real.tickCount64, kernel, "GetTickCount64");
  Look(real.multimediaTime, multimedia, "timeGetTime");
  Look(real.multimediaSystemTime, multimedia, "timeGetSystemTime");
  Look(real.performanceCounter, kernel, "QueryPerformanceCounter");
  Look(real.unbiasedInterruptTime, kernel, "QueryUnbiasedInterruptTime");
  for (const HMODULE module : {kernelBase, kernel}) {
    Look(real.interruptTime, module, "QueryInterruptTime");
    Look(real.interruptTimePrecise, module, "QueryInterruptTimePrecise");
    Look(real.unbiasedInterruptTimePrecise, module, "QueryUnbiasedInterruptTimePrecise");
    Look(real.waitOnAddress, module, "WaitOnAddress");
    Look(real.setThreadpoolTimerEx, module, "SetThreadpoolTimerEx");
    Look(real.setThreadpoolWaitEx, module, "SetThreadpoolWaitEx");
  }
  Look(real.messageTime, user, "GetMessageTime");
  Look(real.sleep, kernel, "Sleep");
  Look(real.sleepEx, kernel, "SleepEx");
  Look(real.waitForSingleObject, kernel, "WaitForSingleObject");
  Look(real.waitForSingleObjectEx, kernel, "WaitForSingleObjectEx");
  Look(real.waitForMultipleObjects, kernel, "WaitForMultipleObjects");
  Look(real.waitForMultipleObjectsEx, kernel, "WaitForMultipleObjectsEx");
  Look(real.msgWaitForMultipleObjects, user, "MsgWaitForMultipleObjects");
  Look(real.msgWaitForMultipleObjectsEx, user, "MsgWaitForMultipleObjectsEx");
  Look(real.signalObjectAndWait, kernel, "SignalObjectAndWait");
  Look(real.sleepConditionVariableSRW, kernel, "SleepConditionVariableSRW");
  Look(real.sleepConditionVariableCS, kernel, "SleepConditionVariableCS");
  Look(real.registerWaitForSingleObject, kernel, "RegisterWaitForSingleObject");
  Look(real.setThreadpoolWait, kernel, "SetThreadpoolWait");
  Look(real.setTimer, user, "SetTimer");
  Look(real.setCoalescableTimer, user, "SetCoalescableTimer");
  Look(real.killTimer, user, "KillTimer");
  Look(real.getMessageW, user, "GetMessageW");
  Look(real.getMessageA, user, "GetMessageA");
  Look(real.peekMessageW, user, "PeekMessageW");
  Look(real.peekMessageA, user, "PeekMessageA");
  Look(real.timeSetEvent, multimedia, "timeSetEvent");
  Look(real.timeKillEvent, multimedia, "timeKillEvent");
  Look(real.setWaitableTimer, kernel, "SetWaitableTimer");
  Look(real.setWaitableTimerEx, kernel, "SetWaitableTimerEx");
  Look(real.cancelWaitableTimer, kernel, "CancelWaitableTimer");
  Look(real.createTimerQueueTimer, kernel, "CreateTimerQueueTimer");
  Look(real.changeTimerQueueTimer, kernel, "ChangeTimerQueueTimer");
  Look(real.deleteTimerQueueTimer, kernel, "DeleteTimerQueueTimer");
  Look(real.deleteTimerQueueEx, kernel, "DeleteTimerQueueEx");
  Look(real.deleteTimerQueue, kernel, "DeleteTimerQueue");
  Look(real.setThreadpoolTimer, kernel, "SetThreadpoolTimer");
  Look(real.closeThreadpoolTimer, kernel, "CloseThreadpoolTimer");
  Look(real.timeBeginPeriod, multimedia, "timeBeginPeriod");
  Look(real.timeEndPeriod, multimedia, "timeEndPeriod");
  Look(real.getProcAddress, kernel, "GetProcAddress");
  Look(real.registerDllNotification, nt, "LdrRegisterDllNotification");
  Look(real.unregisterDllNotification, nt, "LdrUnregisterDllNotification");
  Look(real.loadLibraryA, kernel, "LoadLibraryA");
  Look(real.loadLibraryW, kernel, "LoadLibraryW");
  Look(real.loadLibraryExA, kernel, "LoadLibraryExA");
  Look(real.loadLibraryExW, kernel, "LoadLibraryExW");
  return real;
}

bool InstallClockHooks(const RealClockFunctions& real) {
  // The clocks read their real counters from the start.
  if (!real.tickCount64 || !real.multimediaTime || !real.performanceCounter) return false;
  {
    const std::lock_guard lock(patchMutex);
    if (!hooks.empty()) return false;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&PatchAllModules), &ownModule);
    speed = kRealSpeed;
    clocks.store(new GameClocks(real), std::memory_order_release);
  }
  // Registered before the modules already there are patched: a module loading meanwhile
  // is patched by one or the other (a slot already patched is left alone).
  void* cookie = nullptr;
  const bool reported = real.registerDllNotification && real.unregisterDllNotification &&
                        real.registerDllNotification(0, reinterpret_cast<void*>(&OnLoaderReport), nullptr, &cookie) >= 0;
  {
    const std::lock_guard lock(patchMutex);
    notificationCookie = reported ? cookie : nullptr;
    hooks = HooksFor(real, reported);
    lookupTable.store(new std::vector<ImportHook>(hooks), std::memory_order_release);
  }
  static const bool releasedAtExit = std::atexit(&ReleaseTimerFloorAtExit) == 0;
  (void)releasedAtExit;
  PatchAllModules();
  return true;
}

void RemoveClockHooks() {
  void* cookie = nullptr;
  {
    const std::lock_guard lock(patchMutex);
    cookie = notificationCookie;
    notificationCookie = nullptr;
    ReleaseTimerFloorLocked();
  }
  // Outside the patch lock: the loader's lock is taken here, and a report may be waiting
  // for the patch lock with it held.
  if (cookie) Real().unregisterDllNotification(cookie);
  const std::lock_guard lock(patchMutex);
  RestoreImports(patched);
  patched.clear();
  hooks.clear();
  lookupTable.store(nullptr, std::memory_order_release);  // the old table stays for a lookup still reading it
}

bool SetGameSpeed(std::uint32_t newSpeed) {
  GameClocks* current = clocks.load(std::memory_order_acquire);
  if (!current || !IsGameSpeed(newSpeed)) return false;
  {
    const std::lock_guard lock(patchMutex);  // one change at a time: every clock ends at the same speed
    for (std::size_t i = 0; ScaledClock* clock = current->All(i); ++i) clock->SetSpeed(newSpeed);
    speed = newSpeed;
    if (newSpeed > kRealSpeed && !timerFloorHeld && current->real.timeBeginPeriod) {
      timerFloorHeld = current->real.timeBeginPeriod(1) == TIMERR_NOERROR;
    } else if (newSpeed <= kRealSpeed) {
      ReleaseTimerFloorLocked();
    }
  }
  // Every module once more, at a cost seen only at a change: a slot that a loader wrote back
  // after its report, or a module whose load went unreported, takes the game's clocks from
  // here on (slots already pointing at a hook stay as they are).
  PatchAllModules();
  // A change made just before a timer is made is seen by it: timers are made under the
  // timer lock, reading the speed there.
  SetTimersAgain();
  return true;
}

std::uint32_t CurrentGameSpeed() { return speed.load(); }

HMODULE LoadModuleOnGameClocks(const wchar_t* path) {
  bool viaHook = false;
  {
    const std::lock_guard lock(patchMutex);
    viaHook = clocks.load(std::memory_order_acquire) && !hooks.empty() && !notificationCookie;
  }
  return viaHook ? GameLoadLibraryW(path) : LoadLibraryW(path);
}

}  // namespace host
