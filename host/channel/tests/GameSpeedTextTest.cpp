#include <gtest/gtest.h>

#include "host/channel/GameSpeedText.h"

namespace host {
namespace {

TEST(GameSpeedText, FactorsAndThousandthsRoundTrip) {
  struct Case {
    const char* text;
    std::uint32_t speed;
  };
  const Case cases[] = {{"0.5", 500}, {"1", 1000}, {"1.5", 1500}, {"2", 2000},   {"3", 3000},
                        {"5", 5000},  {"0.25", 250}, {"8", 8000}, {"1.125", 1125}, {"0.001", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(SpeedFactorText(c.speed), c.text);
    EXPECT_EQ(ParseSpeedFactor(c.text), c.speed) << c.text;
  }
  EXPECT_EQ(ParseSpeedFactor("2.50"), 2500u);
  EXPECT_EQ(ParseSpeedFactor("02"), 2000u);
  EXPECT_EQ(ParseSpeedFactor("0"), 0u);  // a text, not a speed: the range is the caller's
}

TEST(GameSpeedText, AnythingElseIsNoFactor) {
  for (const char* text : {"", ".", "2.", ".5", "-1", "+2", " 2", "2 ", "2x", "1.2345", "1,5", "1000000", "二"}) {
    EXPECT_FALSE(ParseSpeedFactor(text)) << text;
  }
}

TEST(GameSpeedText, TheAcceptedRangeIsAQuarterToEightTimes) {
  EXPECT_FALSE(IsGameSpeed(249));
  EXPECT_TRUE(IsGameSpeed(250));
  EXPECT_TRUE(IsGameSpeed(kRealSpeed));
  EXPECT_TRUE(IsGameSpeed(8000));
  EXPECT_FALSE(IsGameSpeed(8001));
}

std::uint32_t lastSet = 0;
bool setTakes = true;
bool RecordSet(std::uint32_t speed) {
  lastSet = speed;
  return setTakes;
}

// The host answers the speed command with what became of it; only a speed the clocks took
// is done, and nothing refused reaches the clocks.
TEST(GameSpeedAnswer, DoneOnlyForASpeedTheClocksTook) {
  const struct {
    const char* text;
    bool hooked;
    bool takes;
    HostAnswer answer;
    std::uint32_t set;  // what reached the clocks, 0 for nothing
  } cases[] = {
      {"2", true, true, HostAnswer::Done, 2000},
      {"0.25", true, true, HostAnswer::Done, 250},
      {"x", true, true, HostAnswer::Refused, 0},
      {"", true, true, HostAnswer::Refused, 0},
      {"9", true, true, HostAnswer::Refused, 0},
      {"0.2", true, true, HostAnswer::Refused, 0},
      {"2", true, false, HostAnswer::Unavailable, 2000},
      {"2", false, true, HostAnswer::Unavailable, 0},
      {"1", false, true, HostAnswer::Done, 0},  // the real clocks run at the real speed
      {"9", false, true, HostAnswer::Refused, 0},
  };
  for (const auto& c : cases) {
    lastSet = 0;
    setTakes = c.takes;
    EXPECT_EQ(AnswerGameSpeed(c.text, c.hooked, RecordSet), c.answer) << c.text << " hooked " << c.hooked;
    EXPECT_EQ(lastSet, c.set) << c.text << " hooked " << c.hooked;
  }
}

}  // namespace
}  // namespace host
