// Restore of applied entries: the double-click and "一键全部还原" through the registered
// handlers, against the headless windows and a fake target.
#include <gtest/gtest.h>

#include <functional>

#include "RunnerFixture.h"
#include "catalogue/CatalogueCommands.h"
#include "catalogue/Restore.h"
#include "engine/Encodings.h"
#include "menu/CommandRegistry.h"

namespace catalogue {

namespace {

// Checks the way back from a patch: an entry is applied as a menu command, or its restore item and
// recorded addresses are planted by hand, and then a double-click or the restore-all command has
// to put the old bytes back. A restore item carries just a caption and a code; these decide which
// record lists are read and what is written at their addresses. Record lists, restore items,
// status text and waits live in one headless window and context per test, so each step sees what
// the steps before it left, and tests clear `waits` before they measure again.
class Restore : public RunnerFixture {
 protected:
  menu::CommandRegistry commands;

  Restore() { RegisterCatalogueCommands(commands, handlers, context); }

  // The row is selected before the event is raised, as a real double-click would do it; the index
  // travels with the event as well.
  void DoubleClick(int item) {
    ui.SetSelection(ui::kMainWindow, kRestoreList, item);
    ui.Raise(ui::kMainWindow, kRestoreList, ui::Event::ItemDoubleClick, item);
  }
  // Plants an address in the signed decimal form that At() gives, so a restore can be tested
  // without running the patch that would have recorded it.
  void Record(std::string_view list, engine::TargetAddress address) { ui.AddItem(ui::kMainWindow, list, At(address)); }
};

// Both entries search for "kyl" and record into the same list. Restoring the first therefore also
// writes at offset 50, which only the second entry had patched, and the list must keep both
// addresses for the second restore.
TEST_F(Restore, EveryAddressOfTheSharedListGetsTheOldCodeBack) {
  engine::FakeRegion& region = Region();
  Put(region, 10, "kyl");
  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"物品修改 > 合成 > 枯叶灵 > 天枢石"}));
  // Offset 10 no longer holds "kyl" by now, so the second pass can only match here.
  Put(region, 50, "kyl");  // the game makes a new one before the second entry
  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"物品修改 > 合成 > 枯叶灵 > 玉衡石"}));
  ASSERT_EQ(RestoreItems().size(), 2u);
  EXPECT_NE(Peek(kBase + 10, 3), "kyl");
  EXPECT_NE(Peek(kBase + 50, 3), "kyl");

  DoubleClick(0);
  EXPECT_EQ(Peek(kBase + 10, 3), "kyl");
  EXPECT_EQ(Peek(kBase + 50, 3), "kyl");
  EXPECT_EQ(Status(), "枯叶灵改天枢石  还原成功");
  ASSERT_EQ(RestoreItems().size(), 1u);

  // The game reused one place for other bytes: the second restore leaves it alone and says
  // how many of the recorded places hold the old code afterwards.
  Put(region, 10, "xyz");
  // Offset 50 got "kyl" back from the first restore already and still counts as holding the old
  // code, while offset 10 holds "xyz". That gives the 1/2 in the status.
  DoubleClick(0);
  EXPECT_EQ(Peek(kBase + 10, 3), "xyz");
  EXPECT_EQ(Peek(kBase + 50, 3), "kyl");
  EXPECT_EQ(Status(), "枯叶灵改玉衡石  还原成功 1/2处[其余地址已被游戏改用，未写回]");
  EXPECT_TRUE(RestoreItems().empty());
  EXPECT_EQ(Items("列表框_合成_枯叶灵").size(), 2u);  // the list was never emptied
}

// Several captions share one code (12, 18 and 999), so the code alone does not say which lists to
// write: code 12 with one caption restores "qyj", with another "zjld". The items are added by hand
// and the region holds only filler, yet the old text is expected at each recorded address.
TEST_F(Restore, CaptionPicksTheSetOfCodesTwelveAndEighteenAndTheMisplacementRows) {
  engine::FakeRegion& region = Region();
  const struct {
    const char* caption;
    int code;
    std::vector<std::pair<const char*, const char*>> written;  // list, text
  } cases[] = {
      {"青云剑改玉净瓶", 12, {{"列表框_合成_青云剑", "qyj"}}},
      {"紫金铃铛改三级生命石", 12, {{"列表框_合成_紫金铃铛", "zjld"}}},
      {"三字节反串改玉衡石", 18,
       {{"列表框_反串合成_青云冰刀", "qybd"}, {"列表框_反串合成_青云法袍", "qyfp"},
        {"列表框_反串合成_青云手镯", "qysz"}, {"列表框_反串合成_青云剑", "qyj"}}},
      {"四字节反串改一级昆仑玉", 18,
       {{"列表框_反串合成_紫金轻甲", "zjqj"}, {"列表框_反串合成_紫金镔铁棍", "zjbtg"},
        {"列表框_反串合成_紫金开山斧", "zjksf"}, {"列表框_反串合成_紫金铃铛", "zjld"}}},
      {"时装错位到装备", 999, {{"列表框_错位", "zbwq"}}},
      {"武器错位到时装", 999, {{"列表框_错位", "zbsz"}}},
      {"水下商店第3格改龙王令", 6, {{"列表框_水下_龙王令", "wplwl"}}},
  };
  // The position in this vector fixes the addresses: list i records offsets 100*i and 100*i+50, so
  // index 2 owns 200 and 250. The longest text has five bytes, so neighbouring places never
  // overlap, and the last one ends well inside the 4096-byte region.
  const std::vector<const char*> lists = {"列表框_合成_青云剑",         "列表框_合成_紫金铃铛",
                                          "列表框_反串合成_青云冰刀",   "列表框_反串合成_青云法袍",
                                          "列表框_反串合成_青云手镯",   "列表框_反串合成_青云剑",
                                          "列表框_反串合成_紫金轻甲",   "列表框_反串合成_紫金镔铁棍",
                                          "列表框_反串合成_紫金开山斧", "列表框_反串合成_紫金铃铛",
                                          "列表框_错位",                "列表框_水下_龙王令"};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    Record(lists[i], kBase + 100 * i);
    Record(lists[i], kBase + 100 * i + 50);
  }
  for (const auto& c : cases) {
    // Only the bytes are reset between cases. The record lists stay filled, which the two 999
    // cases need because both read the same list.
    std::fill(region.bytes.begin(), region.bytes.end(), '.');
    AddRestoreItem(ui, c.caption, c.code);
    DoubleClick(0);
    // The expected image covers the whole region, so a restore that also wrote to a list belonging
    // to another caption would fail the comparison.
    engine::ByteString expected(region.bytes.size(), '.');
    for (const auto& [list, text] : c.written) {
      // The string_view makes std::find compare the names' characters; two const char* values
      // would be compared as pointers.
      const std::size_t i = static_cast<std::size_t>(std::find(lists.begin(), lists.end(), std::string_view(list)) - lists.begin());
      for (std::size_t offset : {100 * i, 100 * i + 50}) {
        const engine::ByteString bytes = engine::GbkText(text);
        std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(offset));
      }
    }
    EXPECT_EQ(region.bytes, expected) << c.caption;
    EXPECT_EQ(Status(), std::string(c.caption) + "  还原成功");
    EXPECT_TRUE(RestoreItems().empty());
  }
}

TEST_F(Restore, UnknownCodeFlashesTheFailureInRedAndStillRemovesTheItem) {
  Region();
  AddRestoreItem(ui, "别的", 5);
  AddRestoreItem(ui, "不明", 77);
  ui::Colour during = 0;
  // The colour is back to normal when the handler returns, so it has to be sampled inside the
  // wait. This replaces the fixture's hook, hence the push to `waits` here.
  context.wait = [&](int ms) {
    waits.push_back(ms);
    during = ui.TextColour(ui::kMainWindow, kStatusBox);
  };
  // Index 1 is restored so that the surviving first item proves the right row was removed.
  DoubleClick(1);
  EXPECT_EQ(Status(), "不明  还原失败\r\n原因：未找到合适的还原数据");
  EXPECT_EQ(waits, std::vector<int>{2000});
  EXPECT_EQ(during, 0x0000FFu);
  EXPECT_EQ(ui.TextColour(ui::kMainWindow, kStatusBox), 0x80E000u);
  EXPECT_EQ(RestoreItems(), (std::vector<RestoreItem>{{"别的", 5}}));
}

// Without a host a restore writes nothing, says so in the failure colour and keeps its item
// for a try after 句柄重拾; "一键全部还原" stops at it rather than flash once per item.
TEST_F(Restore, NoTargetKeepsTheItemForAnotherTry) {
  engine::FakeRegion& region = Region();
  Put(region, 10, "kyl");
  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"物品修改 > 合成 > 枯叶灵 > 天枢石"}));
  AddRestoreItem(ui, "宠物满级之旅", 101);
  const std::vector<RestoreItem> before = RestoreItems();
  ASSERT_EQ(before.size(), 2u);
  const std::string patched = Peek(kBase + 10, 3);

  std::uint32_t id = 0;
  context.game = [&] { return engine::Game{id}; };
  for (int item : {0, 1}) {
    waits.clear();
    DoubleClick(item);
    EXPECT_EQ(Status(), before[static_cast<std::size_t>(item)].caption +
                            "  还原失败[未找到游戏进程，请点击窗口重启或使用句柄重拾]");
    EXPECT_EQ(waits, std::vector<int>{2000});
    EXPECT_EQ(RestoreItems(), before);
  }
  waits.clear();
  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"还原 > 一键全部还原"}));
  EXPECT_EQ(waits, std::vector<int>{2000});
  EXPECT_EQ(RestoreItems(), before);
  EXPECT_EQ(Peek(kBase + 10, 3), patched);

  id = kTarget;  // after 句柄重拾
  DoubleClick(0);
  EXPECT_EQ(Peek(kBase + 10, 3), "kyl");
  EXPECT_EQ(Status(), "枯叶灵改天枢石  还原成功");
  EXPECT_EQ(RestoreItems().size(), 1u);
}

// Code 101 finds the double -85 by its value and turns it into 1, with no address recorded
// beforehand. Code 100 calls the stop hook once.
TEST_F(Restore, CodesWithoutRecordListsRunTheirOwnAction) {
  engine::FakeRegion& region = Region();
  const engine::ByteString minus85 = engine::DoubleBytes(-85);
  std::copy(minus85.begin(), minus85.end(), region.bytes.begin() + 8);
  AddRestoreItem(ui, "宠物满级之旅", 101);
  DoubleClick(0);
  EXPECT_EQ(process.Peek(kBase + 8, 8), engine::DoubleBytes(1));
  EXPECT_EQ(Status(), "宠物满级之旅  还原成功");

  int stops = 0;
  context.stopWantedOrderLock = [&] { ++stops; };
  AddRestoreItem(ui, "无限通缉令", 100);
  DoubleClick(0);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(Status(), "无限通缉令  还原成功");
  EXPECT_TRUE(RestoreItems().empty());
}

TEST_F(Restore, RestoreAllTakesTheFirstItemCountTimes) {
  Region();
  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"还原 > 一键全部还原"}));
  EXPECT_EQ(Status(), "还原列表 一键还原成功");
  EXPECT_EQ(waits, std::vector<int>{200});

  AddRestoreItem(ui, "青云剑改玉净瓶", 12);
  AddRestoreItem(ui, "不明", 77);
  AddRestoreItem(ui, "时装错位到装备", 999);
  waits.clear();
  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"还原 > 一键全部还原"}));
  EXPECT_TRUE(RestoreItems().empty());
  // Each of them failed: two recorded no place, one has no code; so did the whole.
  EXPECT_EQ(waits, (std::vector<int>{2000, 2000, 2000, 200, 2000}));
  EXPECT_EQ(Status(), "还原列表 一键还原失败[没有一项写回了原数据]");

  // Some put something back and some did not: how many did, of how many, in the failure
  // colour; the success only when all did.
  int stops = 0;
  context.stopWantedOrderLock = [&] { ++stops; };
  const struct {
    std::vector<std::pair<const char*, int>> items;
    const char* shown;
    bool failure;
  } mixed[] = {
      {{{"不明", 77}, {"无限通缉令", 100}, {"青云剑改玉净瓶", 12}}, "还原列表 一键还原部分失败[已还原1/3项，其余2项未写回原数据]", true},
      {{{"无限通缉令", 100}, {"无限通缉令", 100}}, "还原列表 一键还原成功", false},
  };
  for (const auto& m : mixed) {
    SCOPED_TRACE(m.shown);
    for (const auto& [caption, code] : m.items) AddRestoreItem(ui, caption, code);
    waits.clear();
    ASSERT_TRUE(commands.Dispatch(common::CommandKey{"还原 > 一键全部还原"}));
    EXPECT_TRUE(RestoreItems().empty());
    EXPECT_EQ(Status(), m.shown);
    EXPECT_EQ(waits.back() == kStatusFailureFlashMs, m.failure);
  }
  EXPECT_EQ(stops, 3);
}

// A restore that put nothing back is no "还原成功": its reason in the failure colour, and
// the item goes (there is nothing it could put back later).
TEST_F(Restore, NothingPutBackIsAFailureWithItsReason) {
  engine::FakeRegion& region = Region();
  const struct {
    const char* name;
    const char* caption;
    int code;
    std::function<void()> before;
    const char* shown;
  } cases[] = {
      {"no place recorded", "枯叶灵改天枢石", 11, [] {}, "枯叶灵改天枢石  还原失败[没有记录到修改过的地址，无需还原]"},
      {"every recorded place reused by the game", "枯叶灵改天枢石", 11,
       [&] {
         Put(region, 10, "kyl");
         ASSERT_TRUE(commands.Dispatch(common::CommandKey{"物品修改 > 合成 > 枯叶灵 > 天枢石"}));
         ui.ClearItems(ui::kMainWindow, kRestoreList);
         Put(region, 10, "xyz");
       },
       "枯叶灵改天枢石  还原失败[记录的地址已被游戏改用，未写回]"},
      {"the pet level pass found nothing", "宠物满级之旅", 101, [] {},
       "宠物满级之旅  还原失败[未找到要还原的数据，游戏可能尚未载入该数据或已还原过]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.ClearItems(ui::kMainWindow, "列表框_合成_枯叶灵");
    c.before();
    AddRestoreItem(ui, c.caption, c.code);
    waits.clear();
    DoubleClick(0);
    EXPECT_EQ(Status(), c.shown);
    EXPECT_EQ(waits, std::vector<int>{kStatusFailureFlashMs});
    EXPECT_TRUE(RestoreItems().empty());
  }
  EXPECT_EQ(Peek(kBase + 10, 3), "xyz");
}

TEST_F(Restore, NoItemDoesNothing) {
  ui.SetText(ui::kMainWindow, kStatusBox, "之前");
  RestoreSelected(context);
  EXPECT_EQ(Status(), "之前");
}

// Entries of every restorable kind applied one after another, then all restored: where the
// codes have equal length the memory is again byte for byte what it was.
TEST_F(Restore, RoundTripGivesBackTheBytesBefore) {
  engine::FakeRegion& region = Region(8192);
  // The filler cycles through the capitals 'A' to 'W', so the lower-case codes can match only
  // where they are planted, and a stray write shows up against its neighbours.
  for (std::size_t i = 0; i < region.bytes.size(); ++i) region.bytes[i] = static_cast<std::uint8_t>('A' + i % 23);
  // The first path appears twice because its entry searches for both planted codes; it is
  // therefore also applied twice. A null `planted` puts nothing into the region for that row.
  const struct {
    const char* path;
    const char* planted;
  } applied[] = {
      {"物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头 > 三级生命石", "wpxt"},
      {"物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头 > 三级生命石", "wptm"},
      {"物品修改 > 合成 > 枯叶灵 > 天枢石", "kyl"},
      {"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > 三级生命石", "zjld"},
      {"物品修改 > 合成 > 青云剑 > 枯叶灵", "qyj"},
      {"炼丹修改 > 错位 > 放合成→修改→取下→还原 > 时装错位到装备", "zbwq"},
      {"物品修改 > 掉宝 > 修改南天门BOSS巨灵神掉宝 > 青云剑", nullptr},
  };
  std::size_t offset = 512;
  for (const auto& a : applied) {
    if (a.planted) Put(region, offset, a.planted);
    offset += 512;
  }
  const engine::ByteString before = region.bytes;
  for (const auto& a : applied) ASSERT_TRUE(commands.Dispatch(common::CommandKey{a.path})) << a.path;
  EXPECT_NE(region.bytes, before);
  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"还原 > 一键全部还原"}));
  EXPECT_EQ(region.bytes, before);
  EXPECT_TRUE(RestoreItems().empty());
}

}  // namespace

}  // namespace catalogue
