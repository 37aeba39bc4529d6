// The runner: texts, steps, restore items and timing of one entry, against the headless
// windows and a fake target.
#include <gtest/gtest.h>

#include <functional>

#include "RunnerFixture.h"
#include "catalogue/CatalogueCommands.h"
#include "catalogue/UiRecordList.h"
#include "engine/Encodings.h"
#include "menu/CommandRegistry.h"
#include "menu/MenuTree.h"

namespace catalogue {

namespace {

// Builds an entry that is handed straight to RunPatch, so its key needs no match in the catalogue.
// Pause, question and elapsed time stay at their defaults; a test that needs one sets it on the
// returned copy.
PatchEntry Recorded(std::vector<PatchStep> steps, std::string caption = "测试还原", int code = 11) {
  PatchEntry entry;
  entry.key = common::CommandKey{"测试"};
  entry.steps = std::move(steps);
  entry.restoreCaption = std::move(caption);
  entry.restoreCode = code;
  entry.doneText = "测试  修改成功";
  return entry;
}

TEST(ElapsedText, WholeAndFractionalSeconds) {
  const struct {
    std::uint64_t ms;
    const char* text;
  } cases[] = {{1234, "1.234"}, {2000, "2"}, {15, "0.015"}, {0, "0"}, {1500, "1.5"}, {123456789, "123456.789"}};
  // Both times are in milliseconds and the start is 5000, so a text made from the end time alone
  // would fail. Trailing zeros go and leading ones stay: 6500 - 5000 = 1500 gives "1.5", while 15
  // gives "0.015".
  for (const auto& c : cases) EXPECT_EQ(ElapsedText(5000, 5000 + c.ms), c.text) << c.ms;
}

// GoogleTest builds a new fixture for each test, so the clock starts at 1000, the trim count at 0
// and the lists are not shared between tests.
class Runner : public RunnerFixture {};

TEST_F(Runner, ShopSwapRecordsEachOfItsThreePassesInItsOwnList) {
  engine::FakeRegion& region = Region();
  Put(region, 16, "wpxt");
  Put(region, 64, "wptm");
  Put(region, 128, "wpsc");
  // The second "wpxt" shows that a pass goes on after its first hit and that both addresses land
  // in the same list, lower one first.
  Put(region, 256, "wpxt");

  RunPatch(context, Entry("物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头 > 三级生命石"));

  EXPECT_EQ(Items("列表框_商店_玄铁"), (std::vector<std::string>{At(kBase + 16), At(kBase + 256)}));
  EXPECT_EQ(Items("列表框_商店_檀木"), std::vector<std::string>{At(kBase + 64)});
  EXPECT_EQ(Items("列表框_商店_丝绸"), std::vector<std::string>{At(kBase + 128)});
  for (std::size_t offset : {16, 64, 128, 256}) EXPECT_EQ(Peek(kBase + offset, 4), "sms3");
  ASSERT_EQ(RestoreItems().size(), 1u);
  EXPECT_EQ(RestoreItems()[0].code, 0);
  // The clock moves only when a wait or a test's hook moves it. Neither happens here, hence
  // exactly 0 seconds.
  EXPECT_EQ(Status(), "玄铁檀木丝绸改三级生命石  修改成功 耗时：0秒");
}

// "修改成功" only when a step changed something: an entry that found nothing to change (or
// whose writes the game refused, its page loaded again before them or during the entry's
// pause) says so in the failure colour and adds no item that would restore nothing.
TEST_F(Runner, AnEntryThatChangedNothingIsAFailureWithoutARestoreItem) {
  engine::FakeRegion& region = Region();
  // Only the first step's text is ever planted. The second step finds nothing in every case, so
  // the last case proves that one effective step is enough for success.
  const PatchEntry entry = Recorded({{PatchKind::RecordedText, "kyl", "tss", "列表框_合成_枯叶灵"},
                                     {PatchKind::RecordedText, "qyj", "tss", "列表框_合成_青云剑"}});
  PatchEntry paused = entry;
  paused.pauseMs = 2500;
  const struct {
    const char* name;
    // A reference, so the entries declared above must outlive the table.
    const PatchEntry& entry;
    bool planted;
    std::function<void()> reload;  // between the search and the writes
    std::function<void()> duringPause;
    const char* shown;
    // The waits expected in order. An empty list also marks the successful case, because every
    // failure here ends with the flash.
    std::vector<int> waits;
  } cases[] = {
      {"nothing found", entry, false, {}, {}, "修改失败[未找到要修改的数据，游戏可能尚未载入该数据或已修改过]",
       {kStatusFailureFlashMs}},
      {"the page reloaded before the writes", entry, true, [&] { ++pageLoad; }, {}, "修改失败[游戏已重新载入，请再试一次]",
       {kStatusFailureFlashMs}},
      {"the page reloaded during the pause", paused, true, {}, [&] { ++pageLoad; }, "修改失败[游戏已重新载入，请再试一次]",
       {2500, kStatusFailureFlashMs}},
      {"one step of two changed something", entry, true, {}, {}, "测试  修改成功", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(region.bytes.begin(), region.bytes.end(), 0);
    if (c.planted) Put(region, 16, "kyl");
    ui.ClearItems(ui::kMainWindow, kRestoreList);
    // The windows outlive one pass of the loop. Without clearing, an address recorded by an
    // earlier case would still be in the list when a later case compares it.
    ui.ClearItems(ui::kMainWindow, "列表框_合成_枯叶灵");
    waits.clear();
    // Assigned in every case, so an empty function also removes the hook of the case before.
    memory.onDebugPrivilege = c.reload;
    ui::Colour during = 0;
    context.wait = [&](int ms) {
      waits.push_back(ms);
      // The length tells the entry's own pause from the failure flash: the reload belongs to the
      // first, the colour sample to the second. If the two lengths were ever equal, both branches
      // would run in one wait.
      if (ms == 2500 && c.duringPause) c.duringPause();
      if (ms == kStatusFailureFlashMs) during = ui.TextColour(ui::kMainWindow, kStatusBox);
    };
    RunPatch(context, c.entry);
    const bool success = c.waits.empty();
    EXPECT_EQ(Status(), c.shown);
    EXPECT_EQ(waits, c.waits);
    // The colour stays at its initial 0 when no flash took place, so this also checks that success
    // does not flash.
    EXPECT_EQ(during, success ? 0 : kStatusFailureColour);
    EXPECT_EQ(RestoreItems().size(), success ? 1u : 0u);
    // The page reloaded during the pause was written before it; the others recorded only
    // writes the game took.
    const bool wrote = success || c.duringPause;
    // A reload during the pause comes after the write, so the address stays recorded and the new
    // bytes stay in place, although the run ends as a failure without a restore item.
    EXPECT_EQ(Items("列表框_合成_枯叶灵"), wrote ? std::vector<std::string>{At(kBase + 16)} : std::vector<std::string>{});
    // Three outcomes: never planted leaves the zero fill, a write gives "tss", and a refused write
    // leaves "kyl".
    EXPECT_EQ(Peek(kBase + 16, 3), !c.planted ? std::string(3, '\0') : wrote ? "tss" : "kyl");
  }
  memory.onDebugPrivilege = {};
}

// No host id, a host that has exited, a host that refuses access (not in the fake's list):
// the failure text in the failure colour, nothing recorded, no restore item.
TEST_F(Runner, NoTargetGivesTheFailureTextAndNoRestoreItem) {
  engine::FakeRegion& region = Region();
  Put(region, 16, "zjld");
  const PatchEntry entry = Recorded({{PatchKind::RecordedText, "zjld", "sms3", "列表框_合成_紫金铃铛"}});
  ui::Colour during = 0;
  // The colour has to be sampled inside the wait, since it is back to normal by the time RunPatch
  // returns.
  context.wait = [&](int ms) {
    waits.push_back(ms);
    during = ui.TextColour(ui::kMainWindow, kStatusBox);
  };
  std::uint32_t id = 0;
  // Captures the id by reference, so each change in the loop takes effect on the next run without
  // setting the hook again.
  context.game = [&] { return engine::Game{id}; };
  // The real target comes last because its exited flag stays set until after the loop. The id then
  // still names it, so clearing the flag is enough to bring the host back.
  for (const std::uint32_t tried : {0u, kTarget + 1, kTarget}) {
    id = tried;
    if (tried == kTarget) process.exited = true;
    waits.clear();
    during = 0;
    RunPatch(context, entry);
    EXPECT_EQ(Status(), "修改失败[未找到游戏进程，请点击窗口重启或使用句柄重拾]") << tried;
    EXPECT_EQ(during, kStatusFailureColour) << tried;
    EXPECT_EQ(waits, std::vector<int>{kStatusFailureFlashMs}) << tried;
    EXPECT_EQ(ui.TextColour(ui::kMainWindow, kStatusBox), kStatusNormalColour);
    EXPECT_TRUE(RestoreItems().empty()) << tried;
    EXPECT_TRUE(Items("列表框_合成_紫金铃铛").empty()) << tried;
  }
  process.exited = false;
  EXPECT_EQ(Peek(kBase + 16, 4), "zjld");
  RunPatch(context, entry);  // the host back: as before
  EXPECT_EQ(Status(), "测试  修改成功");
  EXPECT_EQ(Peek(kBase + 16, 4), "sms3");
  EXPECT_EQ(RestoreItems().size(), 1u);
}

// The host goes away between two steps of one entry: the run stops, no success, no item.
TEST_F(Runner, HostLostDuringTheRunEndsItWithTheFailureText) {
  engine::FakeRegion& region = Region();
  Put(region, 16, "kyl");
  Put(region, 32, "qyj");
  // The host disappears at the first yield, when the run is already under way, so a check made
  // only before the first step would not catch it. What the first step wrote or recorded is left
  // open here.
  context.yield = [&] { process.exited = true; };
  RunPatch(context, Recorded({{PatchKind::RecordedText, "kyl", "tss", "列表框_合成_枯叶灵"},
                              {PatchKind::RecordedText, "qyj", "tss", "列表框_合成_青云剑"}}));
  EXPECT_EQ(Status(), std::string(kPatchFailedText));
  EXPECT_TRUE(RestoreItems().empty());
}

TEST_F(Runner, EachKindTurnsItsTextsIntoTheRightBytes) {
  engine::FakeRegion& region = Region();
  // Each row gives the texts as an entry holds them and the bytes they must become. "0.05000" has
  // to parse to the same double as 0.05, or the search would miss the planted bytes.
  const struct {
    PatchKind kind;
    const char* search;
    const char* replace;
    engine::ByteString before;
    engine::ByteString after;
  } cases[] = {
      {PatchKind::PlainText, "15389", "99999", engine::GbkText("15389"), engine::GbkText("99999")},
      {PatchKind::HexBytes, "26 8D 37", "20 00 2D", {0x26, 0x8D, 0x37}, {0x20, 0x00, 0x2D}},
      {PatchKind::DoubleNumber, "0.05000", "0.95", engine::DoubleBytes(0.05), engine::DoubleBytes(0.95)},
      {PatchKind::Int32Number, "1000", "0", engine::Int32Bytes(1000), engine::Int32Bytes(0)},
  };
  for (const auto& c : cases) {
    std::fill(region.bytes.begin(), region.bytes.end(), 0);
    std::copy(c.before.begin(), c.before.end(), region.bytes.begin() + 40);
    // Calls the single step directly, so only the conversion and the replacement are tested, not
    // the texts or restore items of a whole run.
    RunStep(context, PatchStep{c.kind, c.search, c.replace, ""});
    EXPECT_EQ(process.Peek(kBase + 40, c.after.size()), c.after) << c.search;
  }
}

TEST_F(Runner, QuestionAnsweredOtherwiseChangesNothing) {
  using GoOn = ConfirmQuestion::GoOnWhen;
  // Each kind of question is tried with the answer that goes on and with the one that stops. For
  // GoOn::No the roles are swapped: No runs the entry and Yes leaves everything alone.
  const struct {
    GoOn goOnWhen;
    ui::Answer answer;
    bool runs;
    ui::Buttons buttons;
  } cases[] = {
      {GoOn::Yes, ui::Answer::Yes, true, ui::Buttons::YesNo}, {GoOn::Yes, ui::Answer::No, false, ui::Buttons::YesNo},
      {GoOn::No, ui::Answer::No, true, ui::Buttons::YesNo},   {GoOn::No, ui::Answer::Yes, false, ui::Buttons::YesNo},
      {GoOn::Ok, ui::Answer::Ok, true, ui::Buttons::OkCancel}, {GoOn::Ok, ui::Answer::Cancel, false, ui::Buttons::OkCancel},
  };
  engine::FakeRegion& region = Region();
  for (const auto& c : cases) {
    // Planted again each time, because a case that ran has turned it into "tss".
    Put(region, 0, "kyl");
    ui.SetText(ui::kMainWindow, kStatusBox, "之前");
    ui.ClearItems(ui::kMainWindow, kRestoreList);
    PatchEntry entry = Recorded({{PatchKind::RecordedText, "kyl", "tss", "列表框_合成_枯叶灵"}});
    entry.confirmText = ConfirmQuestion{"你确定吗？", c.goOnWhen};
    // The answer must be queued before the run, which asks the question and needs the reply at
    // once.
    ui.QueueAnswer(c.answer);
    RunPatch(context, entry);

    // The boxes of earlier cases are still in the list, so the last one belongs to this run.
    const ui::MessageBoxRequest asked = ui.Boxes().back();
    EXPECT_EQ(asked.text, "你确定吗？");
    EXPECT_EQ(asked.title, "信息：");
    EXPECT_EQ(asked.buttons, c.buttons);
    EXPECT_EQ(Peek(kBase, 3), c.runs ? "tss" : "kyl");
    EXPECT_EQ(Status(), c.runs ? "测试  修改成功" : "之前");
    EXPECT_EQ(RestoreItems().size(), c.runs ? 1u : 0u);
  }
}

TEST_F(Runner, ElapsedSecondsCountFromTheRunsOwnStart) {
  Put(Region(), 0, "x");
  PatchEntry entry = Recorded({{PatchKind::PlainText, "x", "y", ""}});
  entry.restoreCaption.reset();
  // The runner appends the seconds and "秒" to the done text, which is why that text ends in "耗时：".
  entry.showElapsed = true;
  entry.doneText = "魔法庇佑改火花践踏  修改成功 耗时：";
  context.yield = [this] { now += 500; };  // three regions in the fake walk: 1500 ms
  RunPatch(context, entry);
  EXPECT_EQ(Status(), "魔法庇佑改火花践踏  修改成功 耗时：1.5秒");
}

TEST_F(Runner, ARunStartedWhileAPassYieldsRunsToItsEndInsideTheFirst) {
  engine::FakeRegion& region = Region();
  Put(region, 8, "kyl");
  Put(region, 32, "qyj");
  PatchEntry outer = Recorded({{PatchKind::RecordedText, "kyl", "tss", "列表框_合成_枯叶灵"}}, "外", 11);
  outer.showElapsed = true;
  outer.doneText = "外 耗时：";
  PatchEntry inner = Recorded({{PatchKind::RecordedText, "qyj", "tss", "列表框_合成_青云剑"}}, "内", 12);
  inner.showElapsed = true;
  inner.doneText = "内 耗时：";

  bool started = false;
  std::string innerStatus;
  // The clock moves before the guard, so the inner run's yields count too; the guard keeps them
  // from starting a third run. The outer run starts at 1000, the inner one at 1100 and ends at
  // 1400, and two more outer yields reach 1600: 300 ms and 600 ms.
  context.yield = [&] {
    now += 100;
    if (started) return;
    started = true;
    RunPatch(context, inner);
    // Saved at once, because the outer run overwrites the status when it ends.
    innerStatus = Status();
  };
  RunPatch(context, outer);

  // The inner run's three regions take 300 ms; the outer one's walk holds all of it.
  EXPECT_EQ(innerStatus, "内 耗时：0.3秒");
  EXPECT_EQ(Status(), "外 耗时：0.6秒");
  // The inner item comes first because items are added at the end of a run, and the inner run ends
  // first.
  EXPECT_EQ(RestoreItems(), (std::vector<RestoreItem>{{"内", 12}, {"外", 11}}));
  EXPECT_EQ(Peek(kBase + 8, 3), "tss");
  EXPECT_EQ(Peek(kBase + 32, 3), "tss");
}

TEST_F(Runner, ShorterCodeLeavesTheOldTail) {
  engine::FakeRegion& region = Region();
  Put(region, 100, "wpslz1");
  RunPatch(context, Entry("物品修改 > 商店 > 神秘商店 > 第5格 > 灵珠碎片 > 土灵珠"));
  // Reads all six planted bytes, so the old final "1" is checked as well: the place is neither
  // padded nor cut after the replacement.
  EXPECT_EQ(Peek(kBase + 100, 6), "wptlz1");
  EXPECT_EQ(Items("列表框_商店_水灵珠碎片"), std::vector<std::string>{At(kBase + 100)});
  ASSERT_EQ(RestoreItems().size(), 1u);
  EXPECT_EQ(RestoreItems()[0].code, 3);
  EXPECT_EQ(Status(), "水灵珠碎片改土灵珠  修改成功");
}

TEST_F(Runner, MidAutumnFashionRecordsButAddsNoRestoreItem) {
  engine::FakeRegion& region = Region();
  Put(region, 200, "cs_sp_hy");
  const PatchEntry& entry = Entry("物品修改 > 合成 > 花宴 > 史诗中秋时装");
  // Three regions at 10 ms each make 30 ms, shown as 0.03.
  context.yield = [this] { now += 10; };
  RunPatch(context, entry);
  EXPECT_EQ(Peek(kBase + 200, 8), "sszqszhy");
  EXPECT_EQ(Items("列表框_合成_花宴"), std::vector<std::string>{At(kBase + 200)});
  EXPECT_TRUE(RestoreItems().empty());
  EXPECT_EQ(Status(), "花宴合成修改史诗中秋时钟，赶紧去合成吧！耗时0.03秒");
}

TEST_F(Runner, PauseCountsIntoTheSecondsAndBundlesTrimOnceAfterTheirWalk) {
  Region();
  RunPatch(context, Entry("宠物修改 > 装备 > 赤烟手套"));
  // The fixture's wait adds its length to the fake clock, so the 2500 ms appear as 2.5 seconds
  // without any real delay.
  EXPECT_EQ(waits, std::vector<int>{2500});
  EXPECT_EQ(Status(), "赤烟手套 修改完毕 耗时：2.5秒");

  RunPatch(context, Entry("副本爆率 > 一键智能爆率 > 一键智能爆率100%[全部]"));
  // The counter runs from the start of the test, so this also says that the entry above did not
  // trim.
  EXPECT_EQ(trims, 1);
}

TEST_F(Runner, HeavenBundleRunsTheWholeBundleThenShowsItsOwnText) {
  engine::FakeRegion& region = Region();
  const engine::ByteString rate = engine::DoubleBytes(0.9);
  std::copy(rate.begin(), rate.end(), region.bytes.begin() + 64);
  // One millisecond per region makes the number of walks visible: one shared walk gives 0.003,
  // while fourteen separate walks would give 42 ms, or 0.042.
  context.yield = [this] { now += 1; };
  const PatchEntry& heaven = Entry("副本爆率 > 一键智能爆率 > 一键智能爆率100%[天庭]");
  // Takes the catalogue as well as the entry, unlike RunPatch, and is expected to do the bundle's
  // changes before showing this entry's text.
  RunCatalogueEntry(context, Catalogue::Loaded(), heaven);
  EXPECT_EQ(process.Peek(kBase + 64, 8), engine::DoubleBytes(0.95));
  EXPECT_EQ(trims, 1);
  // Fourteen steps, one walk over three regions.
  EXPECT_EQ(Status(), "一键智能爆率100%[天庭]  修改成功 耗时：0.003秒");
}

TEST_F(Runner, EveryCatalogueCommandOfTheMenuRunsItsEntryAndGuidedOnesGoToTheirHook) {
  menu::CommandRegistry commands;
  RegisterCatalogueCommands(commands, handlers, context);
  // The hidden sub-menu's commands are unreachable and have no entries.
  for (const menu::MenuCommand& command : menu::CatalogueCommands()) {
    if (command.hidden) continue;
    EXPECT_TRUE(commands.Contains(command.key)) << command.key.path << " #" << command.key.occurrence;
  }

  Region();
  ui.SetText(ui::kMainWindow, kStatusBox, "之前");
  const common::CommandKey guided{"综合修改 > 逆天 > 无限通缉令修改"};
  ASSERT_TRUE(commands.Dispatch(guided));
  EXPECT_EQ(Status(), "之前");  // nothing visible until the guided flows take over
  EXPECT_TRUE(ui.Boxes().empty());

  std::vector<std::string> handedOver;
  // Set after the commands were registered, so the handler has to look up the flow at dispatch and
  // not at registration.
  context.guidedFlows[guided.path] = [&](const PatchEntry& entry) { handedOver.push_back(entry.key.path); };
  commands.Dispatch(guided);
  EXPECT_EQ(handedOver, std::vector<std::string>{guided.path});
}

TEST(UiRecordListTest, AddressTextsOfA32BitTargetAreSigned) {
  ui::HandlerRegistry handlers;
  ui::HeadlessUi ui{handlers};
  ui.OpenWindow(ui::kMainWindow);
  {
    // The inner scope matters: appended addresses are held back and reach the window when the list
    // object is destroyed, while All() already includes them.
    UiRecordList list(ui, "列表框_错位", 32);
    list.Append(0x7FFFFFF0);
    list.Append(0x80000010);
    EXPECT_TRUE(ui.Items(ui::kMainWindow, "列表框_错位").empty());  // handed over in one call
    EXPECT_EQ(list.All(), (engine::HitList{0x7FFFFFF0, 0x80000010}));
  }
  // The second address lies above the signed range: 2147483664 - 4294967296 = -2147483632.
  EXPECT_EQ(ui.Items(ui::kMainWindow, "列表框_错位"), (std::vector<std::string>{"2147483632", "-2147483632"}));
  EXPECT_EQ(ui.ItemData(ui::kMainWindow, "列表框_错位", 1), 0);
  // A new list object has only the window's texts to read, so this checks the way back: the
  // negative text must become 0x80000010 again, with no sign bits above the low 32.
  EXPECT_EQ(UiRecordList(ui, "列表框_错位", 32).All(), (engine::HitList{0x7FFFFFF0, 0x80000010}));
}

}  // namespace

}  // namespace catalogue
