// A reload of the game's page ends every lock that holds addresses found before it: the
// dungeon timer and the wanted-order worker stop without a last write, and can be started
// again in the new page.
#include <gtest/gtest.h>

#include "LocksFixture.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueCommands.h"
#include "locks/WantedOrderFlow.h"
#include "ui/controls/MainControls.h"

namespace {

namespace main = ui::main;
using ui::kMainWindow;

class GameEndTest : public LocksFixture {
 protected:
  static constexpr engine::TargetAddress kRecord = kBase + 0x200, kCounter = kBase + 0x800;

  GameEndTest() {
    Put(kRecord, locks::WantedOrderPattern(500));
    PutInt(kCounter, 0x0305);
  }
  // `pass`: how many passes the wanted-order worker (this one and those before) has made once
  // this one has made its first.
  void StartBoth(int pass = 1) {
    ui.QueueAnswer(ui::Answer::Yes);
    const catalogue::PatchEntry* entry =
        catalogue::Catalogue::Loaded().Find(common::CommandKey{std::string(locks::kWantedOrderCommand)});
    ASSERT_NE(entry, nullptr);
    catalogue::RunCatalogueEntry(context, catalogue::Catalogue::Loaded(), *entry);
    ASSERT_TRUE(gate.WaitForPasses(pass));
    ui.SetText(kMainWindow, main::编辑框_怪物数量, "773");
    Click(main::按钮_搜索);
    Click(main::按钮_启动锁定);
    ASSERT_TRUE(ui.FireTimer(kMainWindow, main::时钟_跳关时钟));
    state.levelSkip.WaitForLockPass();
    ASSERT_EQ(IntAt(kCounter), 0x0300);
  }
};

TEST_F(GameEndTest, AReloadStopsBothLocksWithoutALastWriteAndTheyStartAgain) {
  StartBoth();
  // The reloaded page puts other objects where the record and the counter were.
  ++pageLoad;
  PutInt(kRecord + 4, 7);
  PutInt(kCounter, 0x0305);
  const std::size_t writes = Writes();

  EXPECT_EQ(state.StopForEndedGame(), (std::vector<std::string>{"跳关锁定", "无限通缉令"}));
  EXPECT_FALSE(state.wantedOrder.Running());
  EXPECT_EQ(ui.TimerPeriod(kMainWindow, main::时钟_跳关时钟), 0);
  EXPECT_EQ(Text(main::按钮_启动锁定), "启动锁定");
  EXPECT_EQ(Text(main::按钮_搜索), "首次搜索");
  EXPECT_FALSE(ui.FireTimer(kMainWindow, main::时钟_跳关时钟));
  EXPECT_EQ(Writes(), writes);
  EXPECT_EQ(IntAt(kRecord + 4), 7);
  EXPECT_EQ(IntAt(kCounter), 0x0305);
  EXPECT_TRUE(state.StopForEndedGame().empty());  // said once

  // In the new page both start again and hold there.
  Put(kRecord, locks::WantedOrderPattern(500));
  gate.AllowOneMore();
  StartBoth(2);
  EXPECT_EQ(IntAt(kRecord + 4), 1);
}

// Without the launcher's word (a host that went away, a reload seen first by the lock), each
// lock sees the end of its game at its next period and ends there, unwritten.
TEST_F(GameEndTest, EachLockSeesItsGameEndAtItsNextPeriod) {
  StartBoth();
  ++pageLoad;
  PutInt(kRecord + 4, 7);
  PutInt(kCounter, 0x0305);
  const std::size_t writes = Writes();
  gate.AllowOneMore();
  for (int i = 0; i < 2000 && state.wantedOrder.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(state.wantedOrder.Running());
  ui.FireTimer(kMainWindow, main::时钟_跳关时钟);
  EXPECT_EQ(ui.TimerPeriod(kMainWindow, main::时钟_跳关时钟), 0);
  EXPECT_EQ(Text(main::按钮_启动锁定), "启动锁定");
  EXPECT_EQ(Writes(), writes);
  EXPECT_EQ(IntAt(kRecord + 4), 7);
  EXPECT_EQ(IntAt(kCounter), 0x0305);
}

}  // namespace
