#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "host/clock/GameSpeed.h"
#include "host/clock/ScaledClock.h"

namespace host {
namespace {

// A real counter the test moves by hand.
struct FakeReal {
  std::uint64_t value = 0;
  ScaledClock Clock() {
    return ScaledClock([this] { return value; });
  }
};

TEST(ScaledClock, StartsAtTheRealValueAndRunsAtEachSpeedExactly) {
  for (const std::uint32_t speed : {250u, 500u, 1000u, 1500u, 2000u, 3000u, 5000u, 8000u}) {
    FakeReal real{123456};
    ScaledClock clock = real.Clock();
    EXPECT_EQ(clock.Now(), 123456u);
    ASSERT_TRUE(clock.SetSpeed(speed));
    real.value += 10000;
    EXPECT_EQ(clock.Now(), 123456u + 10 * speed) << speed;
  }
}

TEST(ScaledClock, GoesOnFromItsValueAtEveryChange) {
  FakeReal real{1000};
  ScaledClock clock = real.Clock();
  ASSERT_TRUE(clock.SetSpeed(2000));
  EXPECT_EQ(clock.Now(), 1000u);
  real.value += 100;
  EXPECT_EQ(clock.Now(), 1200u);

  // Several changes within one tick of the real counter: no step, the last speed counts.
  EXPECT_TRUE(clock.SetSpeed(5000));
  EXPECT_TRUE(clock.SetSpeed(500));
  EXPECT_TRUE(clock.SetSpeed(3000));
  EXPECT_EQ(clock.Now(), 1200u);
  EXPECT_EQ(clock.Speed(), 3000u);
  real.value += 10;
  EXPECT_EQ(clock.Now(), 1230u);

  // Slower again: no reading below an earlier one, and the rate is the new one.
  ASSERT_TRUE(clock.SetSpeed(500));
  EXPECT_EQ(clock.Now(), 1230u);
  real.value += 100;
  EXPECT_EQ(clock.Now(), 1280u);
  ASSERT_TRUE(clock.SetSpeed(kRealSpeed));
  real.value += 7;
  EXPECT_EQ(clock.Now(), 1287u);
}

TEST(ScaledClock, FractionsOfATickAreNotLostWithinOneSpeed) {
  FakeReal real{0};
  ScaledClock clock = real.Clock();
  ASSERT_TRUE(clock.SetSpeed(1500));
  std::uint64_t previous = clock.Now();
  for (int i = 1; i <= 1000; ++i) {
    real.value = static_cast<std::uint64_t>(i);
    const std::uint64_t now = clock.Now();
    EXPECT_GE(now, previous);
    previous = now;
  }
  EXPECT_EQ(previous, 1500u);
}

TEST(ScaledClock, RefusesSpeedsOutsideTheRangeAndKeepsItsOwn) {
  FakeReal real{50};
  ScaledClock clock = real.Clock();
  ASSERT_TRUE(clock.SetSpeed(2000));
  for (const std::uint32_t speed : {0u, 1u, kSlowestSpeed - 1, kFastestSpeed + 1, 0xFFFFFFFFu}) {
    EXPECT_FALSE(clock.SetSpeed(speed)) << speed;
  }
  EXPECT_EQ(clock.Speed(), 2000u);
  EXPECT_TRUE(clock.SetSpeed(kSlowestSpeed));
  EXPECT_TRUE(clock.SetSpeed(kFastestSpeed));
}

TEST(ScaledClock, ReadingsFromSeveralThreadsNeverGoBackWhileTheSpeedChanges) {
  // Every read of the real counter moves it on, as a real one does between two reads.
  std::atomic<std::uint64_t> real{1'000'000};
  ScaledClock clock([&real] { return real.fetch_add(1); });
  std::atomic<bool> reading{true};
  std::thread changer([&] {
    const std::uint32_t speeds[] = {8000, 250, 2000, 500, 5000, 1000, 1500, 3000};
    for (int i = 0; reading; ++i) clock.SetSpeed(speeds[i % 8]);
  });
  constexpr int kReaders = 4;
  std::vector<std::thread> readers;
  std::atomic<int> backwards{0};
  for (int t = 0; t < kReaders; ++t) {
    readers.emplace_back([&] {
      std::uint64_t previous = 0;
      for (int i = 0; i < 50000; ++i) {
        const std::uint64_t now = clock.Now();
        if (now < previous) ++backwards;
        previous = now;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  reading = false;
  changer.join();
  EXPECT_EQ(backwards.load(), 0);
  EXPECT_GE(clock.Now(), 1'000'000u);
}

TEST(ScaledClock, TheLow32BitsWrapAsTheRealTickCountDoes) {
  FakeReal real{0xFFFFFF00u};
  ScaledClock clock = real.Clock();
  ASSERT_TRUE(clock.SetSpeed(2000));
  const auto before = static_cast<std::uint32_t>(clock.Now());
  real.value += 0x100;
  const std::uint64_t after64 = clock.Now();
  const auto after = static_cast<std::uint32_t>(after64);
  EXPECT_EQ(after64, 0x100000100u);
  EXPECT_EQ(after, 0x100u);
  EXPECT_EQ(static_cast<std::uint32_t>(after - before), 0x200u);  // what a caller's subtraction sees
}

TEST(Unwrap32, CarriesEachWrapIntoTheHighBits) {
  Unwrap32 unwrap;
  EXPECT_EQ(unwrap.Extend(0xFFFFFFF0u), 0xFFFFFFF0u);
  EXPECT_EQ(unwrap.Extend(0xFFFFFFFFu), 0xFFFFFFFFu);
  EXPECT_EQ(unwrap.Extend(5), 0x100000005u);
  EXPECT_EQ(unwrap.Extend(5), 0x100000005u);
  // A reading a little behind one already seen was taken a moment earlier on another
  // thread: it is not a wrap.
  EXPECT_EQ(unwrap.Extend(0xFFFFFFFEu), 0xFFFFFFFEu);
  // Once around in quarter steps: a caller reads it far more often than that.
  for (const std::uint64_t step : {0x140000005ull, 0x180000005ull, 0x1C0000005ull, 0x1FFFFFFFFull}) {
    EXPECT_EQ(unwrap.Extend(static_cast<std::uint32_t>(step)), step);
  }
  EXPECT_EQ(unwrap.Extend(0), 0x200000000u);
  EXPECT_EQ(unwrap.Extend(0xFFFFFFF0u), 0x1FFFFFFF0u);

  // A wrapped multimedia time through a clock at 2x goes on smoothly across the wrap.
  std::uint32_t mm = 0xFFFFFFF0u;
  Unwrap32 extended;
  ScaledClock clock([&] { return extended.Extend(mm); });
  ASSERT_TRUE(clock.SetSpeed(2000));
  mm += 0x20;  // wraps to 0x10
  EXPECT_EQ(clock.Now(), 0xFFFFFFF0ull + 0x40u);
}

TEST(GameSpeed, ScalingIsExactWithoutOverflow) {
  EXPECT_EQ(ScaleBySpeed(1'000'000'000'000'000'000u, 8000), 8'000'000'000'000'000'000u);
  EXPECT_EQ(ScaleBySpeed(1'000'000'000'000'000'999u, 1500), 1'500'000'000'000'001'498u);
  EXPECT_EQ(ScaleBySpeed(1, 1500), 1u);
  EXPECT_EQ(ScaleBySpeed(999, 250), 249u);
  // The speeds in eighths take shifts; they must give what the division gives, to the unit.
  const auto byDivision = [](std::uint64_t elapsed, std::uint32_t speed) {
    return elapsed / kRealSpeed * speed + elapsed % kRealSpeed * speed / kRealSpeed;
  };
  for (std::uint32_t speed = kSlowestSpeed; speed <= kFastestSpeed; speed += 5)
    for (const std::uint64_t elapsed : {0ull, 1ull, 7ull, 999ull, 1'000'003ull, 0x1234'5678'9ABCull, (~0ull) / 8001})
      ASSERT_EQ(ScaleBySpeed(elapsed, speed), byDivision(elapsed, speed)) << elapsed << " at " << speed;
}

TEST(GameSpeed, WaitsAndTimersTakeTheRealTimeOfTheirGameTimeWithFloors) {
  constexpr std::uint32_t kInfinite = 0xFFFFFFFF;
  struct Case {
    std::uint32_t gameMs;
    std::uint32_t speed;
    std::uint32_t wait;
    std::uint32_t period;
  };
  const Case cases[] = {
      {0, 2000, 0, 0},                        // a yield stays a yield
      {kInfinite, 500, kInfinite, kInfinite}, // a wait without end stays so; a period is capped
      {kInfinite, 2000, kInfinite, 0x7FFFFFFF},
      {1, 2000, 1, 1},  // never below a millisecond
      {1, 8000, 1, 1},
      {3, 3000, 1, 1},
      {10, 3000, 3, 3},
      {100, 2000, 50, 50},
      {100, 500, 200, 200},
      {100, 1500, 66, 66},
      {100, 1000, 100, 100},
      {0xFFFFFFFE, 250, kInfinite - 1, kInfinite},  // slowed, still finite
      {0x40000000, 250, kInfinite - 1, kInfinite},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealWaitMs(c.gameMs, c.speed), c.wait) << c.gameMs << " at " << c.speed;
    EXPECT_EQ(RealPeriodMs(c.gameMs, c.speed), c.period) << c.gameMs << " at " << c.speed;
  }
}

TEST(GameSpeed, OnlyRelativeDueTimesAreScaled) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t due;
    std::uint32_t speed;
    std::int64_t real;
  };
  const Case cases[] = {
      {-10'000'000, 2000, -5'000'000},
      {-10'000'000, 500, -20'000'000},
      {-1, 8000, -1},  // at least one unit
      {0, 2000, 0},
      {132'000'000'000'000'000, 2000, 132'000'000'000'000'000},  // a wall-clock time
      {kMin, 500, kMin},                                          // capped, not wrapped
      {kMin, 2000, kMin / 2},
  };
  for (const Case& c : cases) EXPECT_EQ(RealDueTime(c.due, c.speed), c.real) << c.due << " at " << c.speed;
}

}  // namespace
}  // namespace host
