#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "LocksFixture.h"
#include "ui/Panels.h"
#include "ui/controls/MainControls.h"

namespace {

namespace main = ui::main;
using ui::kMainWindow;

class LevelSkipTest : public LocksFixture {
 protected:
  static constexpr engine::TargetAddress kA = kBase + 0x100, kB = kBase + 0x200, kC = kBase + 0x300, kD = kBase + 0x400;

  void Search(std::string_view count) {
    ui.SetText(kMainWindow, main::编辑框_怪物数量, count);
    Click(main::按钮_搜索);
  }
  const engine::HitList& Candidates() const { return state.levelSkip.Candidates(); }
  int Period() const { return ui.TimerPeriod(kMainWindow, main::时钟_跳关时钟); }
  // A tick and the pass it started.
  bool Tick() {
    const bool fired = ui.FireTimer(kMainWindow, main::时钟_跳关时钟);
    state.levelSkip.WaitForLockPass();
    return fired;
  }
  // Fills the host's one region with 4-byte values of 7: 1024 candidates.
  void FillWithSevens() {
    for (engine::TargetAddress a = kBase; a < kBase + region.bytes.size(); a += 4) PutInt(a, 7);
  }
};

TEST_F(LevelSkipTest, SearchesNarrowTheCandidatesAndCountThem) {
  for (engine::TargetAddress a : {kA, kB, kC, kD}) PutInt(a, 12);
  Search("12");
  EXPECT_EQ(Candidates(), (engine::HitList{kA, kB, kC, kD}));
  EXPECT_EQ(Text(main::按钮_搜索), "再次搜索");
  EXPECT_EQ(Text(main::标签_搜到地址), "当前搜索到：4个地址");

  PutInt(kA, 9);
  PutInt(kC, 9);
  PutInt(kD, 0x109);  // only the whole 32-bit value counts
  // kB still holds 12 and kD holds 0x109, which is 265, so kA and kC are left.
  Search("9");
  EXPECT_EQ(Candidates(), (engine::HitList{kA, kC}));
  EXPECT_EQ(Text(main::标签_搜到地址), "当前搜索到：2个地址");

  Search("3");
  EXPECT_TRUE(Candidates().empty());
  EXPECT_EQ(Text(main::标签_搜到地址), "当前搜索到：0个地址");
}

TEST_F(LevelSkipTest, AnEmptyOrNonNumericCountSearchesForZero) {
  for (const char* typed : {"", "abc"}) {
    // One 4-byte zero in the whole host.
    std::fill(region.bytes.begin(), region.bytes.end(), 0xCC);
    // With 0xCC all around it, no four bytes that overlap this value only in part can read as 0.
    PutInt(kB, 0);
    // The first round leaves the button at 再次搜索; raising the restart link makes the next search a
    // first one again.
    ui.Raise(kMainWindow, main::超级链接框1, ui::Event::LeftButtonDown);
    Search(typed);
    EXPECT_EQ(Candidates(), engine::HitList{kB}) << '"' << typed << '"';
  }
}

TEST_F(LevelSkipTest, TheLockZeroesTheLowestByteOfEveryCandidateAtEachTickUntilRestarted) {
  for (engine::TargetAddress a : {kA, kB, kC}) PutInt(a, 0x0305);
  Search("773");  // the counter's value at the first search (0x305)
  ASSERT_EQ(Candidates(), (engine::HitList{kA, kB, kC}));

  EXPECT_FALSE(Tick()) << "the timer runs only once the lock is started";
  Click(main::按钮_启动锁定);
  EXPECT_EQ(Period(), 200);
  EXPECT_EQ(Text(main::按钮_启动锁定), "取消锁定");

  for (int tick = 0; tick < 3; ++tick) {
    // The value is put back before each tick, so every round proves a new write and not what the
    // first one left.
    for (engine::TargetAddress a : {kA, kB, kC}) PutInt(a, 0x0305);  // the game counts on
    ASSERT_TRUE(Tick());
    for (engine::TargetAddress a : {kA, kB, kC}) EXPECT_EQ(IntAt(a), 0x0300) << tick;
  }

  ui.Raise(kMainWindow, main::超级链接框1, ui::Event::LeftButtonDown);
  EXPECT_EQ(Period(), 0);
  EXPECT_TRUE(Candidates().empty());
  EXPECT_EQ(Text(main::按钮_搜索), "首次搜索");
  EXPECT_EQ(Text(main::标签_搜到地址), "当前搜索到： 未开始 个数据地址");
  EXPECT_EQ(Text(main::按钮_启动锁定), "取消锁定") << "the lock button keeps its caption";

  for (engine::TargetAddress a : {kA, kB, kC}) PutInt(a, 0x0305);
  const std::size_t writes = Writes();
  EXPECT_FALSE(Tick());
  // Goes past the stopped timer straight to the handler, which finds an empty list and returns.
  ui.Raise(kMainWindow, main::时钟_跳关时钟, ui::Event::Tick);  // a tick already queued
  EXPECT_EQ(Writes(), writes);
  for (engine::TargetAddress a : {kA, kB, kC}) EXPECT_EQ(IntAt(a), 0x0305);
}

TEST_F(LevelSkipTest, TheLockButtonTogglesTheTimer) {
  // No search has run: the button switches the timer even without candidates.
  Click(main::按钮_启动锁定);
  EXPECT_EQ(Period(), 200);
  Click(main::按钮_启动锁定);
  EXPECT_EQ(Period(), 0);
  EXPECT_EQ(Text(main::按钮_启动锁定), "启动锁定");
}

TEST_F(LevelSkipTest, ReturnHidesTheBandAndStartsOver) {
  ui::ShowLevelSkipBand(ui);
  const std::string_view band[] = {main::分组框_跳关提示, main::分组框_跳关分组框, main::分组框_启动锁定,
                                   main::分组框_跳关返回};
  for (std::string_view box : band) ASSERT_TRUE(ui.IsVisible(kMainWindow, box)) << box;
  PutInt(kA, 4);
  Search("4");
  Click(main::按钮_启动锁定);

  Click(main::按钮_返回1);
  for (std::string_view box : band) EXPECT_FALSE(ui.IsVisible(kMainWindow, box)) << box;
  EXPECT_EQ(Period(), 0);
  EXPECT_TRUE(Candidates().empty());
  EXPECT_EQ(Text(main::按钮_搜索), "首次搜索");
  EXPECT_EQ(Text(main::标签_搜到地址), "当前搜索到： 未开始 个数据地址");
}

TEST_F(LevelSkipTest, ARestartDuringTheFirstSearchDropsItsResult) {
  PutInt(kA, 6);
  bool restarted = false;
  context.yield = [&] {
    // Runs from inside the first search; the flag limits it to one restart however often the
    // search yields.
    if (!restarted) ui.Raise(kMainWindow, main::超级链接框1, ui::Event::LeftButtonDown);
    restarted = true;
  };
  Search("6");
  EXPECT_TRUE(Candidates().empty());
  EXPECT_EQ(Text(main::按钮_搜索), "首次搜索");
  EXPECT_EQ(Text(main::标签_搜到地址), "当前搜索到： 未开始 个数据地址");
}

// A search that was not done says why and leaves the band as it was; candidates of an
// ended game are dropped with a word, not narrowed to nothing.
TEST_F(LevelSkipTest, ASearchThatCouldNotRunSaysWhy) {
  const struct {
    const char* name;
    std::function<void()> before;
    const char* shown;
    const char* caption;  // 按钮_搜索 afterwards
    const char* label;    // 标签_搜到地址 afterwards
  } cases[] = {
      {"first search, no host", [&] { targetId = 0; }, "搜索失败[未找到游戏进程，请点击窗口重启或使用句柄重拾]", "首次搜索",
       "当前搜索到： 未开始 个数据地址"},
      {"first search, the host has exited", [&] { host.exited = true; },
       "搜索失败[未找到游戏进程，请点击窗口重启或使用句柄重拾]", "首次搜索", "当前搜索到： 未开始 个数据地址"},
      {"first search, the page reloaded meanwhile", [&] { context.yield = [&] { ++pageLoad; }; },
       "搜索失败[游戏已重新载入，请再试一次]", "首次搜索", "当前搜索到： 未开始 个数据地址"},
      {"second search after a reload",
       [&] {
         Search("12");
         ++pageLoad;
       },
       "搜索失败[游戏已重新载入，请再试一次]", "首次搜索", "当前搜索到： 未开始 个数据地址"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutInt(kA, 12);
    c.before();
    waits.clear();
    Search("12");
    EXPECT_EQ(Status(), c.shown);
    EXPECT_EQ(waits, std::vector<int>{ui::kStatusFailureFlashMs});
    EXPECT_EQ(Text(main::按钮_搜索), c.caption);
    EXPECT_EQ(Text(main::标签_搜到地址), c.label);
    EXPECT_TRUE(Candidates().empty());
    targetId = kHost;
    host.exited = false;
    context.yield = {};
    ui.Raise(kMainWindow, main::超级链接框1, ui::Event::LeftButtonDown);
  }
}

// An empty box searches for zero, which 64 MiB of zeros hold more often than any pass keeps:
// the search stops at the bound and asks for the count.
TEST_F(LevelSkipTest, TooManyCandidatesStopTheSearchAndSayWhatToType) {
  host.AddRegion(0x1000000, engine::ByteString(std::size_t{64} << 20, 0));
  Search("");
  EXPECT_EQ(Status(), "搜索失败[找到的地址过多，请填写当前的怪物数量后再搜索]");
  EXPECT_TRUE(Candidates().empty());
  EXPECT_EQ(Text(main::按钮_搜索), "首次搜索");
}

// The tick returns at once; the pass it starts writes on a worker of its own.
TEST_F(LevelSkipTest, TheLockWritesOffTheWindowThread) {
  for (engine::TargetAddress a : {kA, kB}) PutInt(a, 0x0305);
  Search("773");
  Click(main::按钮_启动锁定);
  std::promise<std::thread::id> passStarted;
  std::promise<void> goOn;
  std::shared_future<void> released = goOn.get_future().share();
  state.levelSkip.beforeLockPass = [&] {
    passStarted.set_value(std::this_thread::get_id());
    released.wait_for(std::chrono::seconds(20));
  };
  ASSERT_TRUE(ui.FireTimer(kMainWindow, main::时钟_跳关时钟));
  std::future<std::thread::id> started = passStarted.get_future();
  ASSERT_EQ(started.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_NE(started.get(), std::this_thread::get_id());
  EXPECT_EQ(IntAt(kA), 0x0305) << "the tick has returned before the pass writes";
  EXPECT_TRUE(ui.FireTimer(kMainWindow, main::时钟_跳关时钟));  // while that pass writes: starts none
  goOn.set_value();
  state.levelSkip.WaitForLockPass();
  state.levelSkip.beforeLockPass = {};
  for (engine::TargetAddress a : {kA, kB}) EXPECT_EQ(IntAt(a), 0x0300);
  EXPECT_EQ(Writes(), 2u);
}

// More candidates than a lock holds: the lock refuses to start, or stops when a first search
// after its start found that many, and says to narrow the search; nothing is written.
TEST_F(LevelSkipTest, TooManyCandidatesForTheLockAreRefusedWithAWord) {
  const std::string said = "跳关锁定失败[当前有1024个地址，请再次搜索缩小到1000个以内后再启动锁定]";
  const struct {
    const char* name;
    bool lockFirst;  // the lock was started before the first search
  } cases[] = {{"started after the search", false}, {"started before the search", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FillWithSevens();
    ui.Raise(kMainWindow, main::超级链接框1, ui::Event::LeftButtonDown);
    ui.SetText(kMainWindow, main::按钮_启动锁定, "启动锁定");
    if (c.lockFirst) Click(main::按钮_启动锁定);
    Search("7");
    ASSERT_EQ(Candidates().size(), 1024u);
    if (!c.lockFirst) Click(main::按钮_启动锁定);
    if (c.lockFirst) {
      EXPECT_TRUE(Tick());
    }
    EXPECT_EQ(Status(), said);
    EXPECT_EQ(Period(), 0);
    EXPECT_EQ(Text(main::按钮_启动锁定), "启动锁定");
    EXPECT_EQ(Writes(), 0u);
    EXPECT_EQ(Candidates().size(), 1024u) << "the candidates stay, to be narrowed";
  }
  // Narrowed to the bound, they are locked.
  for (engine::TargetAddress a = kBase + 4000; a < kBase + region.bytes.size(); a += 4) PutInt(a, 8);
  Search("7");
  ASSERT_EQ(Candidates().size(), 1000u);
  Click(main::按钮_启动锁定);
  EXPECT_EQ(Period(), 200);
  EXPECT_TRUE(Tick());
  EXPECT_EQ(Writes(), 1000u);
}

TEST_F(LevelSkipTest, CandidatesAreNeverWrittenIntoALaterHost) {
  PutInt(kA, 5);
  Search("5");
  Click(main::按钮_启动锁定);
  // The host restarts: a new process whose memory happens to lie at the same addresses.
  engine::FakeProcess& next = memory.AddProcess(kHost + 1);
  // Filled with 05, so a stray write of the lock would show as 00 at kA.
  next.AddRegion(kBase, engine::ByteString(4096, 0x05));
  host.exited = true;
  targetId = kHost + 1;
  // The timer is still running here, so the tick reaches the lock, which sees that its saved game
  // is no longer current.
  ASSERT_TRUE(Tick());
  EXPECT_EQ(next.Peek(kA, 1), engine::ByteString{0x05});
}

}  // namespace
