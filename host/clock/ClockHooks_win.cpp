#include "host/clock/ClockHooks_win.h"

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cctype>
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
        ticks([this] { return static_cast<std::uint64_t>(real.tickCount64()); }),
        counter([this] {
          LARGE_INTEGER value{};
          real.performanceCounter(&value);
          return static_cast<std::uint64_t>(value.QuadPart);
        }),
        multimedia([this] { return multimediaWraps.Extend(real.multimediaTime()); }) {}

  const RealClockFunctions real;
  Unwrap32 multimediaWraps;  // read only under the multimedia clock's lock
  ScaledClock ticks;
  ScaledClock counter;
  ScaledClock multimedia;
};

// Set once per installation and never freed: a thread may still be inside a hook when the
// tables are put back.
std::atomic<GameClocks*> clocks{nullptr};
std::atomic<std::uint32_t> speed{kRealSpeed};

std::mutex patchMutex;
std::vector<ImportHook> hooks;
std::vector<PatchedSlot> patched;
HMODULE ownModule = nullptr;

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
    if (!hooks.empty()) {
      for (HMODULE module : held)
        if (!KeepsRealClocks(module)) PatchImports(module, hooks, ImportsClockFunctions, patched);
    }
  }
  for (HMODULE module : held) FreeLibrary(module);
}

// --- the game's clocks --------------------------------------------------------------------

DWORD WINAPI GameGetTickCount() { return static_cast<DWORD>(Clocks().ticks.Now()); }
ULONGLONG WINAPI GameGetTickCount64() { return Clocks().ticks.Now(); }
DWORD WINAPI GameTimeGetTime() { return static_cast<DWORD>(Clocks().multimedia.Now()); }

BOOL WINAPI GameQueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return Real().performanceCounter(count);
  count->QuadPart = static_cast<LONGLONG>(Clocks().counter.Now());
  return TRUE;
}

// --- waits and timers take the real time of their game time -------------------------------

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

UINT_PTR WINAPI GameSetTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC procedure) {
  return Real().setTimer(window, id, RealPeriodMs(ms, Speed()), procedure);
}
MMRESULT WINAPI GameTimeSetEvent(UINT ms, UINT resolution, LPTIMECALLBACK procedure, DWORD_PTR user, UINT flags) {
  return Real().timeSetEvent(RealPeriodMs(ms, Speed()), resolution, procedure, user, flags);
}

LONG RealPeriod(LONG ms) {
  if (ms <= 0) return ms;
  return static_cast<LONG>(std::min<std::uint32_t>(RealPeriodMs(static_cast<std::uint32_t>(ms), Speed()), 0x7FFFFFFF));
}

BOOL WINAPI GameSetWaitableTimer(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine,
                                 LPVOID argument, BOOL resume) {
  LARGE_INTEGER realDue{};
  if (due) realDue.QuadPart = RealDueTime(due->QuadPart, Speed());
  return Real().setWaitableTimer(timer, due ? &realDue : nullptr, RealPeriod(period), routine, argument, resume);
}
BOOL WINAPI GameSetWaitableTimerEx(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine,
                                   LPVOID argument, PREASON_CONTEXT context, ULONG tolerance) {
  LARGE_INTEGER realDue{};
  if (due) realDue.QuadPart = RealDueTime(due->QuadPart, Speed());
  return Real().setWaitableTimerEx(timer, due ? &realDue : nullptr, RealPeriod(period), routine, argument, context,
                                   tolerance);
}
BOOL WINAPI GameCreateTimerQueueTimer(PHANDLE timer, HANDLE queue, WAITORTIMERCALLBACK callback, PVOID parameter,
                                      DWORD due, DWORD period, ULONG flags) {
  return Real().createTimerQueueTimer(timer, queue, callback, parameter, RealPeriodMs(due, Speed()),
                                      RealPeriodMs(period, Speed()), flags);
}

// --- modules loaded later, and clock functions looked up by name --------------------------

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

// The table of hooks for the functions `real` has.
std::vector<ImportHook> HooksFor(const RealClockFunctions& real) {
  std::vector<ImportHook> table;
  auto add = [&table](const char* name, auto original, auto replacement) {
    if (original) table.push_back({name, AsPointer(original), AsPointer(replacement)});
  };
  add("GetTickCount64", real.tickCount64, &GameGetTickCount64);
  if (real.tickCount64)
    table.push_back({"GetTickCount", real.tickCount ? AsPointer(real.tickCount) : nullptr, AsPointer(&GameGetTickCount)});
  add("timeGetTime", real.multimediaTime, &GameTimeGetTime);
  add("QueryPerformanceCounter", real.performanceCounter, &GameQueryPerformanceCounter);
  add("Sleep", real.sleep, &GameSleep);
  add("SleepEx", real.sleepEx, &GameSleepEx);
  add("WaitForSingleObject", real.waitForSingleObject, &GameWaitForSingleObject);
  add("WaitForSingleObjectEx", real.waitForSingleObjectEx, &GameWaitForSingleObjectEx);
  add("WaitForMultipleObjects", real.waitForMultipleObjects, &GameWaitForMultipleObjects);
  add("WaitForMultipleObjectsEx", real.waitForMultipleObjectsEx, &GameWaitForMultipleObjectsEx);
  add("MsgWaitForMultipleObjects", real.msgWaitForMultipleObjects, &GameMsgWaitForMultipleObjects);
  add("MsgWaitForMultipleObjectsEx", real.msgWaitForMultipleObjectsEx, &GameMsgWaitForMultipleObjectsEx);
  add("SignalObjectAndWait", real.signalObjectAndWait, &GameSignalObjectAndWait);
  add("SetTimer", real.setTimer, &GameSetTimer);
  add("timeSetEvent", real.timeSetEvent, &GameTimeSetEvent);
  add("SetWaitableTimer", real.setWaitableTimer, &GameSetWaitableTimer);
  add("SetWaitableTimerEx", real.setWaitableTimerEx, &GameSetWaitableTimerEx);
  add("CreateTimerQueueTimer", real.createTimerQueueTimer, &GameCreateTimerQueueTimer);
  add("GetProcAddress", real.getProcAddress, &GameGetProcAddress);
  add("LoadLibraryA", real.loadLibraryA, &GameLoadLibraryA);
  add("LoadLibraryW", real.loadLibraryW, &GameLoadLibraryW);
  add("LoadLibraryExA", real.loadLibraryExA, &GameLoadLibraryExA);
  add("LoadLibraryExW", real.loadLibraryExW, &GameLoadLibraryExW);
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

}  // namespace

RealClockFunctions SystemClockFunctions() {
  RealClockFunctions real{};
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const HMODULE user = LoadLibraryW(L"user32.dll");
  const HMODULE multimedia = LoadLibraryW(L"winmm.dll");
  Look(real.tickCount, kernel, "GetTickCount");
  Look(real.tickCount64, kernel, "GetTickCount64");
  Look(real.multimediaTime, multimedia, "timeGetTime");
  Look(real.performanceCounter, kernel, "QueryPerformanceCounter");
  Look(real.sleep, kernel, "Sleep");
  Look(real.sleepEx, kernel, "SleepEx");
  Look(real.waitForSingleObject, kernel, "WaitForSingleObject");
  Look(real.waitForSingleObjectEx, kernel, "WaitForSingleObjectEx");
  Look(real.waitForMultipleObjects, kernel, "WaitForMultipleObjects");
  Look(real.waitForMultipleObjectsEx, kernel, "WaitForMultipleObjectsEx");
  Look(real.msgWaitForMultipleObjects, user, "MsgWaitForMultipleObjects");
  Look(real.msgWaitForMultipleObjectsEx, user, "MsgWaitForMultipleObjectsEx");
  Look(real.signalObjectAndWait, kernel, "SignalObjectAndWait");
  Look(real.setTimer, user, "SetTimer");
  Look(real.timeSetEvent, multimedia, "timeSetEvent");
  Look(real.setWaitableTimer, kernel, "SetWaitableTimer");
  Look(real.setWaitableTimerEx, kernel, "SetWaitableTimerEx");
  Look(real.createTimerQueueTimer, kernel, "CreateTimerQueueTimer");
  Look(real.getProcAddress, kernel, "GetProcAddress");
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
    hooks = HooksFor(real);
    lookupTable.store(new std::vector<ImportHook>(hooks), std::memory_order_release);
  }
  PatchAllModules();
  return true;
}

void RemoveClockHooks() {
  const std::lock_guard lock(patchMutex);
  RestoreImports(patched);
  patched.clear();
  hooks.clear();
  lookupTable.store(nullptr, std::memory_order_release);  // the old table stays for a lookup still reading it
}

bool SetGameSpeed(std::uint32_t newSpeed) {
  GameClocks* current = clocks.load(std::memory_order_acquire);
  if (!current || !IsGameSpeed(newSpeed)) return false;
  const std::lock_guard lock(patchMutex);  // one change at a time: every clock ends at the same speed
  current->ticks.SetSpeed(newSpeed);
  current->counter.SetSpeed(newSpeed);
  current->multimedia.SetSpeed(newSpeed);
  speed = newSpeed;
  return true;
}

std::uint32_t CurrentGameSpeed() { return speed.load(); }

HMODULE LoadModuleOnGameClocks(const wchar_t* path) {
  return clocks.load(std::memory_order_acquire) ? GameLoadLibraryW(path) : LoadLibraryW(path);
}

}  // namespace host
