#include <gtest/gtest.h>

#include "engine/Game.h"
#include "engine/Passes.h"
#include "engine/testing/FakeTargetMemory.h"

namespace engine {
namespace {

constexpr std::uint32_t kHost = 7;

TEST(GameTracker, EveryHostAndPageLoadIsAGameOfItsOwn) {
  GameTracker games;
  const Game first = games.BeginHost(kHost, 100);
  EXPECT_TRUE(games.IsCurrent(first));
  const Game reloaded = games.NextPageLoad();
  EXPECT_EQ(reloaded.process, kHost);
  EXPECT_EQ(reloaded.started, 100u);
  EXPECT_FALSE(games.IsCurrent(first));
  EXPECT_TRUE(games.IsCurrent(reloaded));
  // The same host found again is a new game too; no game is ever current again once ended.
  const Game refound = games.BeginHost(kHost, 100);
  EXPECT_FALSE(games.IsCurrent(reloaded));
  EXPECT_NE(refound, first);
  games.BeginHost(0);
  EXPECT_FALSE(games.IsCurrent(refound));
  EXPECT_FALSE(games.IsCurrent(Game{}));
  EXPECT_FALSE(static_cast<bool>(games.NextPageLoad()));  // no host: no page to load
}

// A host's end ends only its own game: a later host's game, or a reload of it, stays.
TEST(GameTracker, AHostsEndEndsOnlyItsOwnGame) {
  GameTracker games;
  const Game first = games.BeginHost(kHost, 100);
  EXPECT_FALSE(games.EndHostGame(kHost, 101)) << "same id, another start: another process";
  EXPECT_FALSE(games.EndHostGame(kHost + 1, 100));
  EXPECT_TRUE(games.IsCurrent(first));
  const Game reloaded = games.NextPageLoad();
  EXPECT_TRUE(games.EndHostGame(kHost, 100));
  EXPECT_FALSE(games.IsCurrent(reloaded));
  EXPECT_FALSE(static_cast<bool>(games.Current()));
  EXPECT_FALSE(games.EndHostGame(kHost, 100));
}

TEST(GameTracker, TheStopStepsSayWhatStopped) {
  GameTracker games;
  games.OnGameEnd([] { return std::string("A"); });
  games.OnGameEnd([] { return std::string(); });
  games.OnGameEnd([] { return std::string("B"); });
  EXPECT_EQ(games.StopForEndedGame(), (std::vector<std::string>{"A", "B"}));
}

// Steps handed over through GameEndSteps leave the tracker with it; the others stay.
TEST(GameTracker, StopStepsGoWithTheirOwner) {
  GameTracker games;
  games.OnGameEnd([] { return std::string("kept"); });
  {
    GameEndSteps steps(games);
    steps.Add([] { return std::string("A"); });
    steps.Add([] { return std::string("B"); });
    EXPECT_EQ(games.StopForEndedGame(), (std::vector<std::string>{"kept", "A", "B"}));
  }
  EXPECT_EQ(games.StopForEndedGame(), std::vector<std::string>{"kept"});
}

// Whatever holds addresses reads and writes through the memory of its game: once that game
// has ended (a reload, another host), nothing is opened, read or written, whatever the id.
TEST(GameMemory, AnEndedGameOpensReadsAndWritesNothing) {
  FakeTargetMemory fake(32);
  fake.AddProcess(kHost).AddRegion(0x1000, ByteString(16, 0xAA));
  Game current{kHost, 0, 1};
  const GameSource source = [&] { return current; };
  const Game found = current;

  GameMemory live(fake, found, source);
  EXPECT_TRUE(WriteBytes(live, found.process, 0x1000, ByteString{1}));
  EXPECT_EQ(fake.CountCalls(FakeCall::Open), 1u);
  EXPECT_EQ(ScopedProcessHandle(live, kHost + 1).get(), 0u);  // another id than its game's

  // A handle opened before the reload does not carry a write past it either.
  ScopedProcessHandle held(live, kHost);
  ASSERT_TRUE(held);
  current.load = 2;  // the page is loaded again
  std::uint8_t byte = 0;
  EXPECT_FALSE(live.ReadProcessMemory(held.get(), 0x1000, &byte, 1));
  EXPECT_FALSE(live.WriteProcessMemory(held.get(), 0x1000, &byte, 1));
  const std::size_t opens = fake.CountCalls(FakeCall::Open);
  EXPECT_FALSE(WriteBytes(live, found.process, 0x1000, ByteString{2}));
  EXPECT_TRUE(FindAll(live, found.process, ByteString{0xAA}).empty());
  EXPECT_EQ(fake.CountCalls(FakeCall::Open), opens);
  EXPECT_EQ(fake.CountCalls(FakeCall::Write), 1u);
  EXPECT_EQ(fake.Process(kHost).Peek(0x1000, 1), ByteString{1});
}

}  // namespace
}  // namespace engine
