// The last game's changes made again in the next: the catalogue commands, the record
// entries, the locks and the flows wired as the helper wires them, over the headless windows,
// the launcher on its fake platform (its 刷新游戏 ends the game) and a 32-bit fake host.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "catalogue/CatalogueCommands.h"
#include "catalogue/CharacterRecord.h"
#include "catalogue/Restore.h"
#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/testing/FakeTargetMemory.h"
#include "flows/Flows.h"
#include "flows/GuidedFlows.h"
#include "hotkeys/HotKeys.h"
#include "launcher/HostLauncher.h"
#include "launcher/LauncherCommands.h"
#include "launcher/tests/FakeHostPlatform.h"
#include "locks/Locks.h"
#include "menu/CommandIds.h"
#include "menu/MenuBinding.h"
#include "menu/MenuTree.h"
#include "reapply/Reapply.h"
#include "ui/Definitions.h"
#include "ui/StatusBox.h"
#include "ui/controls/MainControls.h"
#include "ui/testing/HeadlessUi.h"

namespace reapply {
namespace {

namespace main = ui::main;
constexpr std::string_view kMain = ui::kMainWindow;
const common::CommandKey kReapply = menu::KeyOf(menu::CommandId::ReapplyLastChanges);

// Three swaps with restore items of their own, and a timed change with none.
constexpr std::string_view kKuyeling = "物品修改 > 合成 > 枯叶灵 > 天枢石";              // kyl -> tss
constexpr std::string_view kQingyun = "物品修改 > 合成 > 青云剑 > 玉净瓶";               // qyj -> yjp
constexpr std::string_view kZijin = "物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > 三级生命石";  // zjld -> sms3
constexpr std::string_view kHouyi = "综合修改 > 无限副本 > 后羿";                         // houyi -> houya
constexpr std::string_view kWantedOrder = "综合修改 > 逆天 > 无限通缉令修改";

// The wanted-order worker makes one pass, then stands still until it is stopped, so the test
// reads the host while nothing writes.
class OnePass {
 public:
  locks::WantedOrderLock::Pause Pause() {
    return [this](common::Worker& self, int) {
      {
        std::lock_guard lock(mutex_);
        ++passes_;
      }
      changed_.notify_all();
      while (!self.StopRequested()) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(1));
      }
      return false;
    };
  }
  bool WaitForPasses(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return passes_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int passes_ = 0;
};

class FakeKeys final : public hotkeys::KeyRegistrar {
 public:
  bool Register(int id, const hotkeys::KeyCombination& keys) override {
    registered[id] = keys;
    return true;
  }
  void Unregister(int id) override { registered.erase(id); }
  std::map<int, hotkeys::KeyCombination> registered;
};

class NoSettings final : public hotkeys::SettingsStore {
 public:
  hotkeys::StoredBindings Load(bool) override { return {}; }
  hotkeys::SaveResult Save(const std::vector<hotkeys::Binding>&) override { return hotkeys::SaveResult::Saved; }
};

class ReapplyTest : public ::testing::Test {
 protected:
  static constexpr engine::TargetAddress kBase = 0x10000;

  void SetUp() override {
    context.game = [this] { return games.Current(); };
    context.wait = [this](int ms) { waits.push_back(ms); };
    context.changes = &reapply;
    launcher::RegisterLauncherCommands(commands, handlers, launcher);
    catalogue::RegisterCatalogueCommands(commands, handlers, context);
    locks::RegisterLockHandlers(handlers, lockState, context);
    flows::RegisterFlows(commands, handlers, guided, context);
    steps.Add([this] { return lockState.StopForEndedGameText(); });
    steps.Add([this] { return guided.garden().StopForEndedGame(); });
    launcher.SetGameEndedNote([this] { return reapply.GameEnded(); });
    ASSERT_TRUE(launcher.WriteHostFile());
    ASSERT_TRUE(launcher.StartHost());
    ASSERT_TRUE(ui.OpenWindow(kMain));  // finds the host: the first game begins
    platform.RunThreads();
    ASSERT_TRUE(games.Current());
    region = &memory.AddProcess(games.Current().process).AddRegion(kBase, engine::ByteString(0x1000, 0));
  }
  void TearDown() override { guided.Shutdown(); }

  bool Run(std::string_view path) { return commands.Dispatch(common::CommandKey{std::string(path)}); }
  bool Reapply() { return commands.Dispatch(kReapply); }
  // 刷新游戏: the host loads its page again, and the game that was ends.
  void Reload() {
    ASSERT_TRUE(commands.Dispatch(menu::KeyOf(menu::CommandId::RefreshGame)));
    platform.RunThreads();
  }
  // A new page reuses the old one's memory: everything the test looks at starts over.
  void NewPage() { Fill(0, engine::ByteString(0x1000, 0)); }
  // Only while no lock's worker writes (none runs, or it stands still after its pass).
  void Fill(std::size_t offset, const engine::ByteString& bytes) {
    std::copy(bytes.begin(), bytes.end(), region->bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  void Put(std::size_t offset, std::string_view text) { Fill(offset, engine::GbkText(text)); }
  void PutInt(std::size_t offset, std::int32_t value) { Fill(offset, engine::Int32Bytes(value)); }
  std::string Peek(std::size_t offset, std::size_t count) const {
    return engine::GbkToUtf8(engine::ByteString(region->bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                                region->bytes.begin() + static_cast<std::ptrdiff_t>(offset + count)));
  }
  engine::ByteString BytesAt(std::size_t offset, std::size_t count) const {
    const auto from = region->bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    return engine::ByteString(from, from + static_cast<std::ptrdiff_t>(count));
  }
  std::int32_t IntAt(std::size_t offset) const {
    const auto b = region->bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }
  std::string Status() const { return ui.Text(kMain, ui::kStatusBox); }
  std::vector<std::pair<std::string, std::int64_t>> RestoreItems() const {
    std::vector<std::pair<std::string, std::int64_t>> items;
    for (int i = 0; i < ui.ItemCount(kMain, ui::kRestoreList); ++i)
      items.emplace_back(ui.ItemText(kMain, ui::kRestoreList, i), ui.ItemData(kMain, ui::kRestoreList, i));
    return items;
  }
  bool Offered() const { return menu.IsEnabled(kReapply); }

  launcher::FakeHostPlatform platform;
  engine::GameTracker games;
  launcher::HostState state{games};
  ui::HandlerRegistry handlers;
  menu::CommandRegistry commands;
  ui::HeadlessUi ui{handlers};
  launcher::HostLauncher launcher{ui, platform, state, nullptr, "", [] { return std::uint64_t{0}; }};
  engine::FakeTargetMemory memory{32};
  catalogue::RunnerContext context{ui, memory};
  OnePass wantedPasses;
  locks::LockState lockState{context, wantedPasses.Pause()};
  flows::GuidedFlows guided{context, ui};
  menu::MenuBinding menu{ui, std::string(kMain), menu::MainMenuTree(), commands, menu::kMainMenuFirstId};
  reapply::Reapply reapply{context, commands, menu};
  engine::GameEndSteps steps{games};
  std::vector<int> waits;
  engine::FakeRegion* region = nullptr;
};

TEST_F(ReapplyTest, TheChangesNotUndoneComeBackInOrderWithTheirOwnRestoreItems) {
  EXPECT_FALSE(Offered());
  Put(0x10, "kyl");
  Put(0x20, "qyj");
  Put(0x30, "zjld");
  ASSERT_TRUE(Run(kKuyeling));
  ASSERT_TRUE(Run(kQingyun));
  ASSERT_TRUE(Run(kZijin));
  ASSERT_EQ(RestoreItems().size(), 3u);
  ASSERT_TRUE(catalogue::RestoreSelected(context, 1));  // 青云剑改玉净瓶 undone
  EXPECT_EQ(Peek(0x20, 3), "qyj");
  EXPECT_FALSE(Offered());  // nothing has ended yet

  Reload();
  EXPECT_EQ(Status(),
            "刷新游戏成功！\r\n游戏已重新载入，还原列表已清空\r\n"
            "上次的2项修改可用 增强功能 › 重新应用上次的修改 一键恢复");
  EXPECT_TRUE(RestoreItems().empty());
  ASSERT_TRUE(Offered());

  NewPage();
  Put(0x40, "zjld");
  Put(0x50, "qyj");
  Put(0x60, "kyl");
  ASSERT_TRUE(Reapply());
  EXPECT_EQ(Peek(0x60, 3), "tss");
  EXPECT_EQ(Peek(0x40, 4), "sms3");
  EXPECT_EQ(Peek(0x50, 3), "qyj");
  EXPECT_EQ(RestoreItems(), (std::vector<std::pair<std::string, std::int64_t>>{{"枯叶灵改天枢石", 11},
                                                                               {"紫金铃铛改三级生命石", 12}}));
  EXPECT_EQ(Status(), "重新应用上次的修改完毕：已恢复2项");
  EXPECT_FALSE(Offered());

  // What came back is this game's change like any other: undone here, it is not offered
  // after the next reload; the other one is.
  ASSERT_TRUE(catalogue::RestoreSelected(context, 0));
  EXPECT_EQ(Peek(0x60, 3), "kyl");
  Reload();
  EXPECT_NE(Status().find("上次的1项修改可用"), std::string::npos) << Status();
  ASSERT_EQ(reapply.memory().Pending().size(), 1u);
  EXPECT_EQ(reapply.memory().Pending()[0].key.path, kZijin);
}

TEST_F(ReapplyTest, AChangeThatFindsNothingIsCountedAndOnlyItIsTriedAgain) {
  Put(0x10, "kyl");
  Put(0x20, "houyi");
  ASSERT_TRUE(Run(kKuyeling));
  ASSERT_TRUE(Run(kHouyi));
  Reload();
  NewPage();
  Put(0x30, "kyl");  // the dungeon's data has not been loaded yet

  ASSERT_TRUE(Reapply());
  EXPECT_EQ(Peek(0x30, 3), "tss");
  EXPECT_EQ(Status(), "重新应用上次的修改完毕：已恢复1项，1项未找到要修改的数据[游戏可能尚未载入这些数据，载入后请再选一次]");
  EXPECT_TRUE(Offered());

  // Once loaded: only the one that found nothing runs; a new 枯叶灵 is left as it is.
  Put(0x40, "kyl");
  Put(0x50, "houyi");
  ASSERT_TRUE(Reapply());
  EXPECT_EQ(Peek(0x50, 5), "houya");
  EXPECT_EQ(Peek(0x40, 3), "kyl");
  EXPECT_EQ(Status(), "重新应用上次的修改完毕：已恢复1项");
  EXPECT_FALSE(Offered());

  // Nothing came back at all: a failure, and everything stays offered.
  Reload();
  NewPage();
  waits.clear();
  ASSERT_TRUE(Reapply());
  EXPECT_EQ(Status(), "重新应用上次的修改失败：2项未找到要修改的数据[游戏可能尚未载入这些数据，载入后请再选一次]");
  EXPECT_EQ(ui.TextColour(kMain, ui::kStatusBox), ui::kStatusNormalColour);
  EXPECT_FALSE(waits.empty());  // shown in the failure colour for a moment
  EXPECT_TRUE(Offered());
  EXPECT_EQ(reapply.memory().Pending().size(), 2u);
}

TEST_F(ReapplyTest, TheLocksComeBackWithWhatThePlayerChoseForThem) {
  // 人物锁定 of 八戒 for the second player: the flag 52 bytes before each of its records.
  Fill(0x200, catalogue::ClassMarker(3));
  PutInt(0x200 - 52, 1);
  ui.SetSelection(kMain, main::组合框5, 2);
  ui.SetChecked(kMain, main::单选框2, true);
  ui.Raise(kMain, main::按钮5, ui::Event::Clicked);
  ASSERT_EQ(IntAt(0x200 - 52), 0) << Status();
  // 无限通缉令, its question answered.
  Fill(0x400, locks::WantedOrderPattern(locks::kFirstWantedOrderKind));
  ui.QueueAnswer(ui::Answer::Yes);
  ASSERT_TRUE(Run(kWantedOrder));
  ASSERT_TRUE(lockState.wantedOrder.Running());
  ASSERT_TRUE(wantedPasses.WaitForPasses(1));

  Reload();
  EXPECT_FALSE(lockState.wantedOrder.Running());
  EXPECT_EQ(Status(),
            "刷新游戏成功！\r\n游戏已重新载入，已停止：无限通缉令；还原列表已清空\r\n"
            "上次的2项修改可用 增强功能 › 重新应用上次的修改 一键恢复");

  // The new page keeps its records elsewhere; the panel now shows another role and player.
  NewPage();
  Fill(0x600, catalogue::ClassMarker(3));
  PutInt(0x600 - 52, 1);
  Fill(0x700, catalogue::ClassMarker(1));
  PutInt(0x700 - 52, 7);
  Fill(0x800, locks::WantedOrderPattern(locks::kSecondWantedOrderKind));
  ui.SetSelection(kMain, main::组合框5, 0);
  ui.SetChecked(kMain, main::单选框1, true);
  ui.QueueAnswer(ui::Answer::Yes);  // the wanted order's question, as the menu asks it
  ASSERT_TRUE(Reapply());

  EXPECT_EQ(IntAt(0x600 - 52), 0);  // 八戒, 2P
  EXPECT_EQ(IntAt(0x700 - 52), 7);  // 悟空 untouched
  ASSERT_TRUE(lockState.wantedOrder.Running());
  ASSERT_TRUE(wantedPasses.WaitForPasses(2));
  EXPECT_EQ(IntAt(0x800 + 4), 1);
  EXPECT_EQ(RestoreItems(), (std::vector<std::pair<std::string, std::int64_t>>{{"无限通缉令", 100}}));
  EXPECT_EQ(Status(), "重新应用上次的修改完毕：已恢复2项");

  // Stopped by its restore item, the lock is no longer this game's change.
  ASSERT_TRUE(catalogue::RestoreSelected(context, 0));
  EXPECT_FALSE(lockState.wantedOrder.Running());
  // The role's lock put back with "还原" is taken back too.
  ui.SetSelection(kMain, main::组合框5, 2);
  ui.SetChecked(kMain, main::单选框2, true);
  ui.SetChecked(kMain, main::选择框1, true);
  ui.Raise(kMain, main::按钮5, ui::Event::Clicked);
  ASSERT_EQ(IntAt(0x600 - 52), 1) << Status();
  Reload();
  EXPECT_FALSE(Offered());
}

// What the player typed or chose for a change is what it is made again with, not what the
// dialog or the panel says now.
TEST_F(ReapplyTest, TypedNumbersAndPanelChoicesComeBackAsTheyWere) {
  Fill(0x100, engine::DoubleBytes(0.1));
  ui.QueueNumber(std::string("999"));
  ASSERT_TRUE(Run("综合修改 > 战力疯狂提升"));
  ASSERT_EQ(BytesAt(0x100, 8), engine::DoubleBytes(999));
  Fill(0x200, catalogue::ClassMarker(3));
  ui.SetSelection(kMain, main::组合框3, 2);  // 八戒
  ui.Raise(kMain, main::按钮4, ui::Event::Clicked);
  ASSERT_EQ(IntAt(0x200 - 44), 95000000) << Status();

  Reload();
  NewPage();
  Fill(0x300, engine::DoubleBytes(0.1));
  Fill(0x400, catalogue::ClassMarker(3));
  Fill(0x500, catalogue::ClassMarker(1));
  ui.SetSelection(kMain, main::组合框3, 0);
  ASSERT_TRUE(Reapply());
  EXPECT_EQ(BytesAt(0x300, 8), engine::DoubleBytes(999));
  EXPECT_EQ(ui.NumberRequests().size(), 1u);  // not asked again
  EXPECT_EQ(IntAt(0x400 - 44), 95000000);
  EXPECT_EQ(IntAt(0x500 - 44), 0);
  EXPECT_EQ(Status(), "重新应用上次的修改完毕：已恢复2项");

  // Brought back, they are made with the same values after the next reload too.
  Reload();
  NewPage();
  Fill(0x600, engine::DoubleBytes(0.1));
  ASSERT_TRUE(Reapply());
  EXPECT_EQ(BytesAt(0x600, 8), engine::DoubleBytes(999));
  EXPECT_EQ(ui.NumberRequests().size(), 1u);
}

TEST_F(ReapplyTest, WhatWasFoundByThePlayersSearchesInTheOldPageIsNamedNotBroughtBack) {
  Put(0x10, "kyl");
  ASSERT_TRUE(Run(kKuyeling));
  // The dungeon skip locked on a counter the player narrowed down in this page.
  PutInt(0x100, 773);
  ui.SetText(kMain, main::编辑框_怪物数量, "773");
  ui.Raise(kMain, main::按钮_搜索, ui::Event::Clicked);
  ui.Raise(kMain, main::按钮_启动锁定, ui::Event::Clicked);
  ASSERT_EQ(ui.TimerPeriod(kMain, main::时钟_跳关时钟), 200);
  // A garden run between its stages.
  PutInt(0x300, 22);
  PutInt(0x340, 14);
  ASSERT_TRUE(commands.Dispatch(menu::KeyOf(menu::CommandId::GardenExperienceHerb)));
  ASSERT_TRUE(ui.PressHotKey(guided.garden().ArmedHotKey()));
  ASSERT_EQ(guided.garden().Stage(), 2);
  // A flow that waits in its message boxes for the player (its body is held, not run).
  std::vector<std::function<void()>> held;
  guided.workers().launch = [&held](std::function<void()> body) { held.push_back(std::move(body)); };
  ui.QueueAnswer(ui::Answer::Yes);
  ASSERT_TRUE(commands.Dispatch(menu::KeyOf(menu::CommandId::BonusVanish)));
  ASSERT_EQ(held.size(), 1u);

  Reload();
  EXPECT_EQ(Status(),
            "刷新游戏成功！\r\n游戏已重新载入，已停止：跳关锁定、药园修改；还原列表已清空\r\n"
            "上次的1项修改可用 增强功能 › 重新应用上次的修改 一键恢复");
  NewPage();
  Put(0x20, "kyl");
  ASSERT_TRUE(Reapply());
  EXPECT_EQ(Peek(0x20, 3), "tss");
  EXPECT_EQ(ui.TimerPeriod(kMain, main::时钟_跳关时钟), 0);
  EXPECT_EQ(guided.garden().Mode(), 0);
  EXPECT_EQ(Status(),
            "重新应用上次的修改完毕：已恢复1项\r\n"
            "无法恢复：加成消失、跳关锁定、药园修改[其地址属于上次的页面或须玩家操作，请重新搜索或重新开始]");
  // Said once: the next choice has nothing left to bring back or to name.
  ASSERT_TRUE(Reapply());
  EXPECT_EQ(Status(), kNothingToBringBackText);
}

TEST_F(ReapplyTest, NothingRunsWithoutThePlayerAndTheCommandWaitsForAHost) {
  Put(0x10, "kyl");
  ASSERT_TRUE(Run(kKuyeling));
  Reload();
  NewPage();
  Put(0x20, "kyl");
  EXPECT_EQ(Peek(0x20, 3), "kyl");  // the reload brought nothing back by itself

  // The host is gone: nothing is tried, and it stays offered.
  platform.EndFromOutside(games.Current().process);
  platform.RunThreads();
  // The offer was said at the reload; the game that ended now changed nothing.
  EXPECT_EQ(Status(), launcher::kHostClosedText);
  ASSERT_TRUE(Offered());
  ASSERT_TRUE(Reapply());
  EXPECT_EQ(Status(), std::string(ui::kPatchFailedText));
  EXPECT_TRUE(Offered());
}

// 窗口重启: a new host process, a new game in it; the last host's changes are offered there.
TEST_F(ReapplyTest, ANewGameWindowGetsTheChangesOfTheOneBefore) {
  Put(0x10, "kyl");
  ASSERT_TRUE(Run(kKuyeling));
  const std::uint32_t old = games.Current().process;
  ASSERT_TRUE(commands.Dispatch(menu::KeyOf(menu::CommandId::RestartHost)));
  platform.RunThreads();
  ASSERT_NE(games.Current().process, old);
  EXPECT_EQ(Status(),
            "进程嵌入成功 欢迎使用岚澈辅助 耗时：0秒\r\n游戏已重新载入，还原列表已清空\r\n"
            "上次的1项修改可用 增强功能 › 重新应用上次的修改 一键恢复");
  region = &memory.AddProcess(games.Current().process).AddRegion(kBase, engine::ByteString(0x1000, 0));
  Put(0x30, "kyl");
  ASSERT_TRUE(Reapply());
  EXPECT_EQ(Peek(0x30, 3), "tss");
  EXPECT_EQ(RestoreItems(), (std::vector<std::pair<std::string, std::int64_t>>{{"枯叶灵改天枢石", 11}}));
}

// The end of a game is told on the window thread after the tracker has moved on; a command
// run in between belongs to the new game and is not offered back into it.
TEST_F(ReapplyTest, AChangeMadeBeforeTheEndIsToldStaysTheNewGames) {
  Put(0x10, "kyl");
  ASSERT_TRUE(Run(kKuyeling));
  games.NextPageLoad();
  Put(0x20, "qyj");
  ASSERT_TRUE(Run(kQingyun));
  EXPECT_EQ(reapply.GameEnded(), "");  // told late, by the launcher
  ASSERT_EQ(reapply.memory().Pending().size(), 1u);
  EXPECT_EQ(reapply.memory().Pending()[0].key.path, kKuyeling);
  ASSERT_EQ(reapply.memory().current().size(), 1u);
  EXPECT_EQ(reapply.memory().current()[0].key.path, kQingyun);
}

TEST_F(ReapplyTest, AHotKeyBoundToTheCommandRunsItLikeTheMenu) {
  FakeKeys keys;
  NoSettings settings;
  hotkeys::HotKeys hotKeys(commands, menu, ui, keys, settings);
  hotKeys.Load();
  ASSERT_TRUE(hotKeys.Bind(kReapply, {hotkeys::kControl, 'R'}).done);
  hotKeys.SetInFront(true);
  ASSERT_EQ(keys.registered.size(), 1u);
  const int id = keys.registered.begin()->first;

  // Greyed: the key does nothing, as the menu would not.
  ui.SetText(kMain, ui::kStatusBox, "");
  hotKeys.Fire(id);
  EXPECT_EQ(Status(), "");

  Put(0x10, "kyl");
  ASSERT_TRUE(Run(kKuyeling));
  Reload();
  NewPage();
  Put(0x20, "kyl");
  hotKeys.Fire(id);
  EXPECT_EQ(Peek(0x20, 3), "tss");
  EXPECT_EQ(Status(), "重新应用上次的修改完毕：已恢复1项");
}

}  // namespace
}  // namespace reapply
