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

}  // namespace
}  // namespace host
