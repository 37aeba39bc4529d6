#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock/ClockHooks_win.h"
#include "host/clock/GameSpeed.h"
#include "host/clock/ImportPatch_win.h"
#include "host/clock/tests/ClockProbe.h"

namespace host {
namespace {

// Real counters the test moves by hand, and waits that record the real time they were
// asked for (only the test thread's: another thread's wait must not be mistaken for the
// probe's) before waiting it.
std::atomic<ULONGLONG> fakeTicks{5'000'000};
std::atomic<DWORD> fakeMultimedia{0xFFFFFC00u};
std::atomic<LONGLONG> fakeCounter{90'000'000'000};
DWORD testThread = 0;
DWORD askedMs = 0;
LONGLONG askedDue = 0;
RealClockFunctions system;

void Ask(DWORD ms) {
  if (GetCurrentThreadId() == testThread) askedMs = ms;
}

// What each real function was last asked for from the test thread, by name.
std::map<std::string, DWORD> asked;
void AskOf(const char* function, DWORD ms) {
  if (GetCurrentThreadId() == testThread) asked[function] = ms;
}
DWORD MsOf(const FILETIME* due) {
  if (!due) return 0;
  LARGE_INTEGER value{};
  value.LowPart = due->dwLowDateTime;
  value.HighPart = static_cast<LONG>(due->dwHighDateTime);
  return static_cast<DWORD>(-value.QuadPart / 10'000);
}

ULONGLONG WINAPI FakeTickCount64() { return fakeTicks; }
DWORD WINAPI FakeTimeGetTime() { return fakeMultimedia; }
BOOL WINAPI FakeCounter(LARGE_INTEGER* value) {
  value->QuadPart = fakeCounter;
  return TRUE;
}
void WINAPI AskSleep(DWORD ms) {
  Ask(ms);
  system.sleep(ms);
}
DWORD WINAPI AskSleepEx(DWORD ms, BOOL alertable) {
  Ask(ms);
  return system.sleepEx(ms, alertable);
}
DWORD WINAPI AskWaitForOne(HANDLE object, DWORD ms) {
  Ask(ms);
  return system.waitForSingleObject(object, ms);
}
DWORD WINAPI AskWaitForMany(DWORD count, const HANDLE* objects, BOOL all, DWORD ms) {
  Ask(ms);
  return system.waitForMultipleObjects(count, objects, all, ms);
}
DWORD WINAPI AskMessageWait(DWORD count, const HANDLE* objects, BOOL all, DWORD ms, DWORD wake) {
  Ask(ms);
  return system.msgWaitForMultipleObjects(count, objects, all, ms, wake);
}
UINT_PTR WINAPI AskSetTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC procedure) {
  Ask(ms);
  AskOf("SetTimer", ms);
  return system.setTimer(window, id, ms, procedure);
}
MMRESULT WINAPI AskTimeSetEvent(UINT ms, UINT resolution, LPTIMECALLBACK procedure, DWORD_PTR user, UINT flags) {
  Ask(ms);
  AskOf("timeSetEvent", ms);
  return system.timeSetEvent(ms, resolution, procedure, user, flags);
}
BOOL WINAPI AskWaitableTimer(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine,
                             LPVOID argument, BOOL resume) {
  Ask(static_cast<DWORD>(period));
  AskOf("SetWaitableTimer", static_cast<DWORD>(period));
  if (GetCurrentThreadId() == testThread) askedDue = due->QuadPart;
  return system.setWaitableTimer(timer, due, period, routine, argument, resume);
}

UINT_PTR WINAPI AskCoalescableTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC procedure, ULONG tolerance) {
  AskOf("SetCoalescableTimer", ms);
  return system.setCoalescableTimer(window, id, ms, procedure, tolerance);
}
BOOL WINAPI AskCreateQueueTimer(PHANDLE timer, HANDLE queue, WAITORTIMERCALLBACK callback, PVOID parameter, DWORD due,
                                DWORD period, ULONG flags) {
  AskOf("CreateTimerQueueTimer", period);
  return system.createTimerQueueTimer(timer, queue, callback, parameter, due, period, flags);
}
BOOL WINAPI AskChangeQueueTimer(HANDLE queue, HANDLE timer, ULONG due, ULONG period) {
  AskOf("ChangeTimerQueueTimer", period);
  return system.changeTimerQueueTimer(queue, timer, due, period);
}
void WINAPI AskPoolTimer(PTP_TIMER timer, PFILETIME due, DWORD period, DWORD window) {
  AskOf("SetThreadpoolTimer", period);
  system.setThreadpoolTimer(timer, due, period, window);
}
BOOL WINAPI AskConditionSRW(PCONDITION_VARIABLE variable, PSRWLOCK lock, DWORD ms, ULONG flags) {
  AskOf("SleepConditionVariableSRW", ms);
  return system.sleepConditionVariableSRW(variable, lock, ms, flags);
}
BOOL WINAPI AskConditionCS(PCONDITION_VARIABLE variable, PCRITICAL_SECTION section, DWORD ms) {
  AskOf("SleepConditionVariableCS", ms);
  return system.sleepConditionVariableCS(variable, section, ms);
}
BOOL WINAPI AskWaitOnAddress(volatile void* address, void* compare, SIZE_T size, DWORD ms) {
  AskOf("WaitOnAddress", ms);
  return system.waitOnAddress(address, compare, size, ms);
}
BOOL WINAPI AskRegisterWait(PHANDLE wait, HANDLE object, WAITORTIMERCALLBACK callback, PVOID context, ULONG ms,
                            ULONG flags) {
  AskOf("RegisterWaitForSingleObject", ms);
  return system.registerWaitForSingleObject(wait, object, callback, context, ms, flags);
}
void WINAPI AskPoolWait(PTP_WAIT wait, HANDLE object, PFILETIME timeout) {
  if (object) AskOf("SetThreadpoolWait", MsOf(timeout));
  system.setThreadpoolWait(wait, object, timeout);
}
BOOL WINAPI AskPoolWaitEx(PTP_WAIT wait, HANDLE object, PFILETIME timeout, PVOID reserved) {
  AskOf("SetThreadpoolWaitEx", MsOf(timeout));
  return system.setThreadpoolWaitEx(wait, object, timeout, reserved);
}
MMRESULT WINAPI FakeSystemTime(LPMMTIME time, UINT size) {
  const MMRESULT result = system.multimediaSystemTime(time, size);
  if (result == MMSYSERR_NOERROR) time->u.ms = fakeMultimedia;
  return result;
}
// The interrupt times count 100 ns, as the fake performance counter does.
BOOL WINAPI FakeUnbiased(PULONGLONG time) {
  *time = static_cast<ULONGLONG>(fakeCounter.load());
  return TRUE;
}
void WINAPI FakeInterrupt(PULONGLONG time) { *time = static_cast<ULONGLONG>(fakeCounter.load()); }
// Every message was posted 40 real ms ago.
LONG WINAPI FakeMessageTime() { return static_cast<LONG>(static_cast<DWORD>(fakeTicks.load() - 40)); }

std::atomic<int> floorsAsked{0};
MMRESULT WINAPI CountBeginPeriod(UINT ms) {
  if (ms == 1) ++floorsAsked;
  return TIMERR_NOERROR;
}
MMRESULT WINAPI CountEndPeriod(UINT ms) {
  if (ms == 1) --floorsAsked;
  return TIMERR_NOERROR;
}

class GameClockHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    system = SystemClockFunctions();
    testThread = GetCurrentThreadId();
    probe = EarlyProbe();
    ASSERT_TRUE(probe.Complete());
    fake = system;
    fake.tickCount64 = &FakeTickCount64;
    fake.multimediaTime = &FakeTimeGetTime;
    fake.performanceCounter = &FakeCounter;
    fake.sleep = &AskSleep;
    fake.sleepEx = &AskSleepEx;
    fake.waitForSingleObject = &AskWaitForOne;
    fake.waitForMultipleObjects = &AskWaitForMany;
    fake.msgWaitForMultipleObjects = &AskMessageWait;
    fake.setTimer = &AskSetTimer;
    fake.timeSetEvent = &AskTimeSetEvent;
    fake.setWaitableTimer = &AskWaitableTimer;
    fake.setCoalescableTimer = system.setCoalescableTimer ? &AskCoalescableTimer : nullptr;
    fake.createTimerQueueTimer = &AskCreateQueueTimer;
    fake.changeTimerQueueTimer = &AskChangeQueueTimer;
    fake.setThreadpoolTimer = &AskPoolTimer;
    fake.sleepConditionVariableSRW = &AskConditionSRW;
    fake.sleepConditionVariableCS = &AskConditionCS;
    fake.waitOnAddress = system.waitOnAddress ? &AskWaitOnAddress : nullptr;
    fake.registerWaitForSingleObject = &AskRegisterWait;
    fake.setThreadpoolWait = &AskPoolWait;
    fake.setThreadpoolWaitEx = system.setThreadpoolWaitEx ? &AskPoolWaitEx : nullptr;
    fake.multimediaSystemTime = &FakeSystemTime;
    fake.unbiasedInterruptTime = &FakeUnbiased;
    fake.interruptTime = system.interruptTime ? &FakeInterrupt : nullptr;
    fake.interruptTimePrecise = system.interruptTimePrecise ? &FakeInterrupt : nullptr;
    fake.messageTime = &FakeMessageTime;
    fake.timeBeginPeriod = &CountBeginPeriod;
    fake.timeEndPeriod = &CountEndPeriod;
    floorsAsked = 0;
    asked.clear();
    ASSERT_TRUE(InstallClockHooks(fake));
  }
  void TearDown() override { RemoveClockHooks(); }

  // Moves every real counter on by `ms` milliseconds (the counter ticks 10 MHz).
  static void Advance(ULONGLONG ms) {
    fakeTicks += ms;
    fakeMultimedia += static_cast<DWORD>(ms);
    fakeCounter += static_cast<LONGLONG>(ms) * 10'000;
  }

  struct Reading {
    ULONGLONG ticks64;
    DWORD ticks;
    DWORD multimedia;
    LONGLONG counter;
    DWORD lookedUp;
  };
  static Reading Read(const ClockProbe& p) {
    return {p.tickCount64(), p.tickCount(), p.timeGetTime(), p.counter(), p.lookedUpTickCount()};
  }
  // Every clock of the probe moved on by `ms` game milliseconds since `before`.
  static void ExpectMovedOn(const Reading& before, const Reading& after, ULONGLONG ms) {
    EXPECT_EQ(after.ticks64 - before.ticks64, ms);
    EXPECT_EQ(static_cast<DWORD>(after.ticks - before.ticks), ms);
    EXPECT_EQ(static_cast<DWORD>(after.multimedia - before.multimedia), ms);
    EXPECT_EQ(after.counter - before.counter, static_cast<LONGLONG>(ms) * 10'000);
    EXPECT_EQ(static_cast<DWORD>(after.lookedUp - before.lookedUp), ms);
  }

  ClockProbe probe;
  RealClockFunctions fake;
};

TEST_F(GameClockHooks, AModulesClocksRunAtTheGameSpeedAndGoOnFromWhereTheyWereAtEachChange) {
  EXPECT_EQ(CurrentGameSpeed(), kRealSpeed);
  Reading before = Read(probe);
  EXPECT_EQ(before.ticks64, fakeTicks.load()) << "at the real speed the clocks are the real ones";
  EXPECT_EQ(before.multimedia, fakeMultimedia.load());

  struct Step {
    std::uint32_t speed;
    ULONGLONG realMs;
    ULONGLONG gameMs;
  };
  // The multimedia time wraps during the second step, as the real one does.
  const Step steps[] = {{2000, 1000, 2000}, {500, 1000, 500}, {5000, 10, 50}, {1500, 100, 150}, {kRealSpeed, 7, 7}};
  for (const Step& step : steps) {
    ASSERT_TRUE(SetGameSpeed(step.speed));
    const Reading atChange = Read(probe);
    ExpectMovedOn(before, atChange, 0);  // no jump at a change
    Advance(step.realMs);
    before = Read(probe);
    ExpectMovedOn(atChange, before, step.gameMs);
  }
}

TEST_F(GameClockHooks, AModulesWaitsAndTimersTakeTheRealTimeOfTheirGameTime) {
  ASSERT_TRUE(SetGameSpeed(2000));
  struct Case {
    const char* what;
    void (*call)(const ClockProbe&);
    DWORD realMs;
  };
  const Case cases[] = {
      {"Sleep", [](const ClockProbe& p) { p.sleep(100); }, 50},
      {"SleepEx", [](const ClockProbe& p) { p.sleepEx(60); }, 30},
      {"WaitForSingleObject", [](const ClockProbe& p) { p.waitForOne(80); }, 40},
      {"WaitForMultipleObjects", [](const ClockProbe& p) { p.waitForMany(1); }, 1},
      {"MsgWaitForMultipleObjects", [](const ClockProbe& p) { p.messageWait(30); }, 15},
      {"SetTimer", [](const ClockProbe& p) { p.setTimer(1000); }, 500},
      {"timeSetEvent", [](const ClockProbe& p) { p.timeSetEvent(100); }, 50},
      {"SetWaitableTimer", [](const ClockProbe& p) { p.waitableTimer(-10'000'000, 1000); }, 500},
  };
  for (const Case& c : cases) {
    askedMs = 0xDEAD;
    c.call(probe);
    EXPECT_EQ(askedMs, c.realMs) << c.what;
  }
  EXPECT_EQ(askedDue, -5'000'000) << "a relative due time is game time";
  probe.waitableTimer(132'000'000'000'000'000, 0);
  EXPECT_EQ(askedDue, 132'000'000'000'000'000) << "an absolute due time is a wall-clock time";

  ASSERT_TRUE(SetGameSpeed(kRealSpeed));
  probe.sleep(20);
  EXPECT_EQ(askedMs, 20u);
}

TEST_F(GameClockHooks, AModuleLoadedAfterTheSpeedWasSetGetsTheGameClocks) {
  ASSERT_TRUE(SetGameSpeed(3000));
  // Loaded by the probe, as the browser loads a player: through a patched import.
  const ClockProbe late = BindProbe(probe.loadLibrary(BesideTests(L"clock_probe_late.dll").c_str()));
  ASSERT_TRUE(late.Complete());
  const Reading before = Read(late);
  Advance(100);
  ExpectMovedOn(before, Read(late), 300);
  late.sleep(90);
  EXPECT_EQ(askedMs, 30u);
}

TEST_F(GameClockHooks, ASlotWrittenBackAfterItsPatchIsPatchedAgainAtTheNextChange) {
  // As a loader that binds a module's imports after reporting it would leave them.
  const ImportHook real[] = {{"GetTickCount64", nullptr, reinterpret_cast<void*>(system.tickCount64)}};
  std::vector<PatchedSlot> writtenBack;
  ASSERT_GT(PatchImports(probe.module, real, [](std::string_view) { return true; }, writtenBack), 0u);
  ASSERT_TRUE(SetGameSpeed(2000));
  const ULONGLONG before = probe.tickCount64();
  Advance(100);
  EXPECT_EQ(probe.tickCount64() - before, 200u);
}

// Loads that pass no hooked function: each module is patched as the loader reports it.
TEST_F(GameClockHooks, AModuleLoadedThroughTheLoaderItselfOrByAnotherProgramGetsTheGameClocks) {
  ASSERT_TRUE(SetGameSpeed(2000));
  struct CountedString {
    USHORT length, maximumLength;
    PWSTR buffer;
  };
  using LoaderLoad = LONG(NTAPI*)(PWSTR, PULONG, CountedString*, PVOID*);
  const auto loaderLoad = reinterpret_cast<LoaderLoad>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrLoadDll")));
  ASSERT_NE(loaderLoad, nullptr);

  struct Case {
    const char* how;
    const wchar_t* file;
    HMODULE (*load)(LoaderLoad, const std::wstring& path);
  };
  const Case cases[] = {
      {"LdrLoadDll", L"clock_probe_ldr.dll",
       [](LoaderLoad ldr, const std::wstring& path) {
         std::wstring text = path;
         CountedString name{static_cast<USHORT>(text.size() * 2), static_cast<USHORT>(text.size() * 2 + 2), text.data()};
         PVOID module = nullptr;
         return ldr(nullptr, nullptr, &name, &module) >= 0 ? static_cast<HMODULE>(module) : nullptr;
       }},
      {"a thread another program started here at LoadLibraryW", L"clock_probe_remote.dll",
       [](LoaderLoad, const std::wstring& path) -> HMODULE {
         wchar_t address[32] = {};
         swprintf(address, 32, L"%llx", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(system.loadLibraryW)));
         std::wstring command = L"\"" + BesideTests(L"clock_remote_loader.exe") + L"\" " +
                                std::to_wstring(GetCurrentProcessId()) + L" " + address + L" \"" + path + L"\"";
         STARTUPINFOW startup{sizeof startup};
         PROCESS_INFORMATION process{};
         if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
           return nullptr;
         DWORD exitCode = 1;
         system.waitForSingleObject(process.hProcess, 120'000);
         GetExitCodeProcess(process.hProcess, &exitCode);
         CloseHandle(process.hThread);
         CloseHandle(process.hProcess);
         return exitCode == 0 ? GetModuleHandleW(path.c_str()) : nullptr;
       }},
  };
  for (const Case& c : cases) {
    const ClockProbe loaded = BindProbe(c.load(loaderLoad, BesideTests(c.file)));
    ASSERT_TRUE(loaded.Complete()) << c.how;
    const Reading before = Read(loaded);
    Advance(100);
    ExpectMovedOn(before, Read(loaded), 200);
    loaded.sleep(90);
    EXPECT_EQ(askedMs, 45u) << c.how;
  }
}

// Where the loader reports nothing (older systems), a load through the loading functions
// patches what it brought.
TEST_F(GameClockHooks, WithoutTheLoadersReportALoadThroughTheLoadingFunctionsGivesTheGameClocks) {
  RemoveClockHooks();
  RealClockFunctions unreported = fake;
  unreported.registerDllNotification = nullptr;
  ASSERT_TRUE(InstallClockHooks(unreported));
  ASSERT_TRUE(SetGameSpeed(3000));
  const ClockProbe late = BindProbe(probe.loadLibrary(BesideTests(L"clock_probe_unreported.dll").c_str()));
  ASSERT_TRUE(late.Complete());
  const Reading before = Read(late);
  Advance(100);
  ExpectMovedOn(before, Read(late), 300);
}

TEST_F(GameClockHooks, TheOtherClocksAndWaitsFollowTheGameSpeed) {
  ASSERT_TRUE(SetGameSpeed(2000));
  struct Read {
    const char* what;
    bool present;
    ULONGLONG perRealMs;  // units a reading moves on per real ms at 1x
  };
  const Read reads[] = {
      {"timeGetSystemTime", true, 1},
      {"QueryUnbiasedInterruptTime", true, 10'000},
      {"QueryInterruptTime", system.interruptTime != nullptr, 10'000},
      {"QueryInterruptTimePrecise", system.interruptTimePrecise != nullptr, 10'000},
  };
  for (const Read& r : reads) {
    if (!r.present) continue;  // this system has no such function (named in the read-me)
    const ULONGLONG before = probe.call(r.what, 0);
    Advance(100);
    EXPECT_EQ(static_cast<DWORD>(probe.call(r.what, 0) - before), static_cast<DWORD>(200 * r.perRealMs)) << r.what;
  }
  // A message posted 40 real ms ago was posted 80 game ms ago.
  Advance(1000);
  EXPECT_EQ(static_cast<DWORD>(probe.call("GetMessageTime", 0)), static_cast<DWORD>(probe.tickCount64() - 80));

  struct Wait {
    const char* what;
    bool present;
  };
  const Wait waits[] = {
      {"SleepConditionVariableSRW", true},         {"SleepConditionVariableCS", true},
      {"WaitOnAddress", system.waitOnAddress != nullptr}, {"RegisterWaitForSingleObject", true},
      {"SetThreadpoolWait", true},                 {"SetThreadpoolWaitEx", system.setThreadpoolWaitEx != nullptr},
  };
  for (const Wait& w : waits) {
    if (!w.present) continue;
    asked.erase(w.what);
    probe.call(w.what, 60);
    EXPECT_EQ(asked[w.what], 30u) << w.what;
  }
}

// Each kind of periodic timer made at 1x is set again at half its period at 2x; one that
// was ended is not set again.
TEST_F(GameClockHooks, PeriodicTimersMadeBeforeAChangeAreSetAgainAtTheirGamePeriod) {
  struct Kind {
    const char* kind;
    const char* madeBy;  // the real function that makes it
    const char* setAgainBy;
  };
  const Kind kinds[] = {
      {"SetTimer", "SetTimer", "SetTimer"},
      {"SetCoalescableTimer", "SetCoalescableTimer", "SetCoalescableTimer"},
      {"timeSetEvent", "timeSetEvent", "timeSetEvent"},
      {"CreateTimerQueueTimer", "CreateTimerQueueTimer", "ChangeTimerQueueTimer"},
      {"ChangeTimerQueueTimer", "ChangeTimerQueueTimer", "ChangeTimerQueueTimer"},
      {"SetWaitableTimer", "SetWaitableTimer", "SetWaitableTimer"},
      {"SetThreadpoolTimer", "SetThreadpoolTimer", "SetThreadpoolTimer"},
  };
  for (const Kind& k : kinds) {
    if (std::string_view(k.kind) == "SetCoalescableTimer" && !system.setCoalescableTimer) continue;
    ASSERT_TRUE(SetGameSpeed(kRealSpeed));
    asked.clear();
    // Long enough never to tick during the test.
    const ULONG_PTR timer = probe.startTimer(k.kind, 20'000);
    ASSERT_NE(timer, 0u) << k.kind;
    EXPECT_EQ(asked[k.madeBy], 20'000u) << k.kind << " made at its game period";
    ASSERT_TRUE(SetGameSpeed(2000));
    EXPECT_EQ(asked[k.setAgainBy], 10'000u) << k.kind << " set again at 2x";
    ASSERT_TRUE(SetGameSpeed(5000));
    EXPECT_EQ(asked[k.setAgainBy], 4'000u) << k.kind << " set again at 5x";
    probe.endTimer(k.kind, timer);
    asked.clear();
    ASSERT_TRUE(SetGameSpeed(kRealSpeed));
    EXPECT_EQ(asked.count(k.setAgainBy), 0u) << k.kind << " was ended and is not set again";
  }
}

TEST_F(GameClockHooks, AboveTheRealSpeedTheTimerResolutionIsOneMillisecond) {
  struct Step {
    std::uint32_t speed;
    int held;
  };
  const Step steps[] = {{2000, 1}, {5000, 1}, {kRealSpeed, 0}, {500, 0}, {1500, 1}, {250, 0}, {3000, 1}};
  for (const Step& step : steps) {
    ASSERT_TRUE(SetGameSpeed(step.speed));
    EXPECT_EQ(floorsAsked.load(), step.held) << step.speed;
  }
  RemoveClockHooks();
  EXPECT_EQ(floorsAsked.load(), 0) << "given back with the hooks";
}

TEST_F(GameClockHooks, TheWallClockStaysTrueAndRefusedSpeedsChangeNothing) {
  ASSERT_TRUE(SetGameSpeed(5000));
  const ULONGLONG before = SystemTimeNow();
  const ULONGLONG seen = probe.systemTime();
  EXPECT_LE(before, seen);
  EXPECT_LE(seen, SystemTimeNow());

  for (const std::uint32_t refused : {0u, kSlowestSpeed - 1, kFastestSpeed + 1}) EXPECT_FALSE(SetGameSpeed(refused));
  EXPECT_EQ(CurrentGameSpeed(), 5000u);
}

// The system's own clocks behind the hooks. Each reading of the probe is taken between two
// of the real clock, so the bounds hold however long anything takes.
TEST(GameClockHooksOnTheRealClocks, RunTwiceAsFastAtTwiceTheSpeedAndNeverBackAtTheRealOne) {
  const ClockProbe probe = EarlyProbe();
  ASSERT_TRUE(probe.Complete());
  ASSERT_TRUE(InstallClockHooks(SystemClockFunctions()));
  ASSERT_TRUE(SetGameSpeed(2000));

  struct Bracket {
    ULONGLONG realBefore, game, realAfter;
  };
  auto read = [&] {
    Bracket b{};
    b.realBefore = GetTickCount64();
    b.game = probe.tickCount64();
    b.realAfter = GetTickCount64();
    return b;
  };
  const Bracket first = read();
  Sleep(300);  // only makes the interval long enough to tell 2x from 1x; no bound depends on it
  const Bracket second = read();
  const ULONGLONG game = second.game - first.game;
  EXPECT_GE(game + 2, 2 * (second.realBefore - first.realAfter));
  EXPECT_LE(game, 2 * (second.realAfter - first.realBefore) + 2);

  // A game wait of 400 ms lasts at least its 200 real ones (the tick count's step aside).
  const ULONGLONG sleepStart = GetTickCount64();
  probe.sleep(400);
  EXPECT_GE(GetTickCount64() - sleepStart + 20, 200u);

  const ULONGLONG fastTicks = probe.tickCount64();
  const LONGLONG fastCounter = probe.counter();
  const DWORD fastMultimedia = probe.timeGetTime();
  ASSERT_TRUE(SetGameSpeed(kRealSpeed));
  EXPECT_GE(probe.tickCount64(), fastTicks);
  EXPECT_GE(probe.counter(), fastCounter);
  EXPECT_GE(static_cast<LONG>(probe.timeGetTime() - fastMultimedia), 0);
  RemoveClockHooks();
}

}  // namespace
}  // namespace host
