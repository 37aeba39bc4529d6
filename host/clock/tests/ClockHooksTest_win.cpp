#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

#include "host/clock/ClockHooks_win.h"
#include "host/clock/GameSpeed.h"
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
  return system.setTimer(window, id, ms, procedure);
}
MMRESULT WINAPI AskTimeSetEvent(UINT ms, UINT resolution, LPTIMECALLBACK procedure, DWORD_PTR user, UINT flags) {
  Ask(ms);
  return system.timeSetEvent(ms, resolution, procedure, user, flags);
}
BOOL WINAPI AskWaitableTimer(HANDLE timer, const LARGE_INTEGER* due, LONG period, PTIMERAPCROUTINE routine,
                             LPVOID argument, BOOL resume) {
  Ask(static_cast<DWORD>(period));
  if (GetCurrentThreadId() == testThread) askedDue = due->QuadPart;
  return system.setWaitableTimer(timer, due, period, routine, argument, resume);
}

class GameClockHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    system = SystemClockFunctions();
    testThread = GetCurrentThreadId();
    probe = EarlyProbe();
    ASSERT_TRUE(probe.Complete());
    RealClockFunctions fake = system;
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
