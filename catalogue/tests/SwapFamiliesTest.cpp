/*
 * Checks the swap entries of the catalogue from two sides. A table of sample rows is compared
 * field by field with the entries found under their paths. Sweeps over all entries then hold the
 * rules that no single row can show: the family counts, the seconds shown in one shop slot, one
 * search code per record list, and restore plans that undo exactly what the steps replaced. The
 * tests read one shared, constant catalogue, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "catalogue/Catalogue.h"
#include "catalogue/FamilyIndex.h"
#include "catalogue/RestoreTable.h"
#include "catalogue/SwapEntries.h"

namespace catalogue {

namespace {

// Built on the first call and kept until the program ends, so the references that At hands out
// stay valid in every test.
const Catalogue& Swaps() {
  static const Catalogue catalogue(SwapEntries());
  return catalogue;
}

// Looks up occurrence 0, the first command with that path. A missing path throws, which fails the
// running test with the path in its message and leaves the later rows unchecked.
const PatchEntry& At(const std::string& path) {
  const PatchEntry* entry = Swaps().Find({path, 0});
  if (!entry) throw std::runtime_error("no entry " + path);
  return *entry;
}

// The three texts of a step in comparable form, so that one EXPECT_EQ covers a whole step list.
// The step's kind is left out here; the family count test checks it.
struct StepText {
  std::string search, replace, list;
  bool operator==(const StepText&) const = default;
};

// Keeps the order of the steps, so a row with several steps must list them as the entry does: 玄铁,
// then 檀木, then 丝绸.
std::vector<StepText> Steps(const PatchEntry& e) {
  std::vector<StepText> steps;
  for (const PatchStep& s : e.steps) steps.push_back({s.search, s.replace, s.recordList});
  return steps;
}

struct Case {
  std::string path;
  std::vector<StepText> steps;
  // Empty when the entry adds no restore item; restoreCode is then empty too, as for 史诗中秋时装 and
  // 无限灯笼.
  std::optional<std::string> restoreCaption;
  std::optional<int> restoreCode;
  // In the rows below this is true exactly where doneText ends in 耗时, with or without a colon.
  bool showElapsed;
  // Compared byte for byte, so double spaces and the "\r\n" before a synthesis hint count.
  std::string doneText;
};

// One row per text rule or exception of the swap families.
const Case kCases[] = {
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 其他 > 经验药水",
     {{"wpxt", "jyys", "列表框_商店_玄铁"}, {"wptm", "jyys", "列表框_商店_檀木"}, {"wpsc", "jyys", "列表框_商店_丝绸"}},
     "玄铁檀木丝绸改经验药水", 0, true, "玄铁檀木丝绸改经验药水  修改成功 耗时："},
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头 > 仙女石3级",
     {{"wpxt", "xns3", "列表框_商店_玄铁"}, {"wptm", "xns3", "列表框_商店_檀木"}, {"wpsc", "xns3", "列表框_商店_丝绸"}},
     "玄铁檀木丝绸改三级仙女石", 0, true, "玄铁檀木丝绸改三级仙女石  修改成功 耗时："},
    {"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > 三级生命石", {{"zjld", "sms3", "列表框_合成_紫金铃铛"}},
     "紫金铃铛改三级生命石", 12, false,
     "紫金铃铛合成改三级生命石  修改成功\r\n请放入紫金开山斧、紫金镔铁棍、紫金轻甲合成即可"},
    {"物品修改 > 合成 > 青云剑 > 玉净瓶", {{"qyj", "yjp", "列表框_合成_青云剑"}}, "青云剑改玉净瓶", 12, false,
     "青云剑合成改玉净瓶  修改成功\r\n请放入青云法袍、青云冰刀、青云手镯合成即可"},
    {"物品修改 > 合成 > 枯叶灵 > 天枢石", {{"kyl", "tss", "列表框_合成_枯叶灵"}}, "枯叶灵改天枢石", 11, false,
     "枯叶灵合成改天枢石  修改成功\r\n请放入枯叶弓、枯叶杖、枯叶衫合成即可"},
    {"物品修改 > 合成 > 枯叶灵 > 更多修改 > 嗜魔仗", {{"kyl", "smz", "列表框_合成_枯叶灵"}}, "枯叶灵改嗜魔杖", 11,
     false, "枯叶灵合成改嗜魔杖  修改成功\r\n请放入枯叶弓、枯叶杖、枯叶衫合成即可"},
    {"物品修改 > 合成 > 宣花葫芦 > 装备 > 混元灵仗", {{"xhhl", "hylz", "列表框_合成_宣花葫芦"}},
     "宣花葫芦改混元灵杖", 14, false,
     "宣花葫芦合成改混元灵杖  修改成功\r\n请放入宣花锤、宣花坠、宣花袍合成即可"},
    {"物品修改 > 合成 > 紫金铃铛 > 装备 > 混元灵仗", {{"zjld", "hylz", "列表框_合成_紫金铃铛"}},
     "紫金铃铛改混元灵仗", 12, false,
     "紫金铃铛合成改混元灵仗  修改成功\r\n请放入紫金开山斧、紫金镔铁棍、紫金轻甲合成即可"},
    {"物品修改 > 合成 > 紫金铃铛 > 装备 > 足球法宝", {{"zjld", "bxzq", "列表框_合成_紫金铃铛"}},
     "紫金铃铛改足球", 12, false,
     "紫金铃铛合成改足球  修改成功\r\n请放入紫金开山斧、紫金镔铁棍、紫金轻甲合成即可"},
    {"物品修改 > 合成 > 一品生命丹 > 物品 > 流邪符石2", {{"wpsmd1", "lxfs_2", "列表框_合成_一品生命丹"}},
     "一品生命丹改流邪符石二", 15, false,
     "一品生命丹合成改流邪符石二  修改成功\r\n请放入鲮鲤、仙茅、硫磺合成即可"},
    {"物品修改 > 合成 > 牛魔\\转轮时装 > 道具 > 宠物属性洗炼丹",
     {{"sszlwsz", "cuzzxld", "列表框_合成_转轮王"}, {"ssnmwsz", "cuzzxld", "列表框_合成_牛魔王"}},
     "时装合成改宠物资质洗炼丹", 17, false,
     "转轮王或牛魔王时装改宠物资质洗炼丹  修改成功\r\n请放入三个精良转轮王时装或三个牛魔王时装合成即可"},
    {"物品修改 > 合成 > 花宴 > 史诗中秋时装", {{"cs_sp_hy", "sszqsz", "列表框_合成_花宴"}}, std::nullopt,
     std::nullopt, true, "花宴合成修改史诗中秋时钟，赶紧去合成吧！耗时"},
    {"物品修改 > 合成 > 花宴 > 史诗天庭战神时装", {{"cs_sp_hy", "ssttzssz", "列表框_合成_花宴"}},
     "花宴改史诗天庭战神时装", 16, false,
     "花宴合成改史诗天庭战神时装  修改成功\r\n请放入镇魂花坠、破幻花链、不朽花翼合成即可"},
    // The five-letter code leaves the old trailing "1" of "wpslz1" in place.
    {"物品修改 > 商店 > 神秘商店 > 第5格 > 灵珠碎片 > 土灵珠", {{"wpslz1", "wptlz", "列表框_商店_水灵珠碎片"}},
     "水灵珠碎片改土灵珠", 3, false, "水灵珠碎片改土灵珠  修改成功"},
    // The seven-letter code runs over the byte after "wpqhs1".
    {"物品修改 > 商店 > 神秘商店 > 第4格 > 道具 > 尾火棍制作书", {{"wpqhs1", "whgpzzs", "列表框_商店_一级强化石"}},
     "一级强化石改尾火棍制作书", 1, false, "一级强化石改尾火棍制作书  修改成功"},
    {"物品修改 > 商店 > 神秘商店 > 第4格 > 道具 > 翼火甲制作书", {{"wpqhs1", "yhjzzs", "列表框_商店_一级强化石"}},
     "一级强化石改翼火甲制作书", 1, true, "一级强化石改翼火甲制作书  修改成功 耗时："},
    {"物品修改 > 商店 > 神秘商店 > 第5格 > 二级技能书 > 史诗射日英雄称号",
     {{"tkjjns2", "_sryxss", "列表框_商店_腾空击二级"}}, "腾空击技能书改史诗射日英雄", 4, false,
     "腾空击技能书改史诗射日英雄  修改成功"},
    {"物品修改 > 商店 > 神秘商店 > 第5格 > 商人时装 > 祁水[悟空]", {{"ptsmsrsz", "cs_wq_qs", "列表框_商店_普通神秘商人"}},
     "普通神秘商人时装改祁水", 5, false, "普通神秘商人时装改祁水  修改成功"},
    {"物品修改 > 商店 > 水下商店 > 第1格 > 装备 > 混元珍珠伞", {{"wplwl", "hyzzs", "列表框_水下_龙王令"}},
     "龙王令改混元珍珠伞", 6, false, "龙王令改混元珍珠伞  修改成功"},
    {"物品修改 > 商店 > 水下商店 > 第2格 > 道具 > 尾火棍制作书", {{"wpqhs1", "whgzzs", "列表框_水下_一级强化石"}},
     "一级强化石改尾火棍制作书", 7, false, "一级强化石改尾火棍制作书  修改成功"},
    // Search and replacement are equal: memory keeps its bytes, the item is still added.
    {"物品修改 > 商店 > 水下商店 > 第3格 > 道具 > 水灵珠碎片", {{"slzsp", "slzsp", "列表框_水下_水灵珠碎片"}},
     "水灵珠碎片改水灵珠碎片", 8, false, "水灵珠碎片改水灵珠碎片  修改成功"},
    {"物品修改 > 商店 > 水下商店 > 第4格 > 火魔斩 二级技能书", {{"wplvdyl", "hmzjns2", "列表框_水下_龙女的眼泪"}},
     "龙女的眼泪改火魔斩二级技能书", 9, false, "龙女的眼泪改火魔斩二级技能书  修改成功"},
    {"物品修改 > 商店 > 水下商店 > 第5格 > 装备 > 史诗情人知汝", {{"gcxdyy", "ssqrzr", "列表框_水下_龟丞相的遗言"}},
     "龟丞相的遗言改史诗情人知汝", 10, false, "龟丞相的遗言改史诗情人知汝  修改成功"},
    {"物品修改 > 掉宝 > 修改南天门BOSS巨灵神掉宝 > 梳妆镜",
     {{"xhc", "szj", "列表框_副本掉宝_斗战"}, {"xhz", "szj", "列表框_副本掉宝_宣花坠"}}, "巨灵神掉宝改梳妆镜", 38, true,
     "巨灵神掉宝改梳妆镜  修改成功  [注意：爆出后请还原后再捡] 耗时："},
    {"物品修改 > 掉宝 > 修改玲珑宝塔24层李靖掉宝 > 转轮王的哀嚎",
     {{"llyzzs", "zlwdah", "列表框_副本掉宝_玲珑玉制作书"}, {"wpst_1", "zlwdah", "列表框_副本掉宝_一重神铁"}},
     "李靖掉宝改转轮王的哀嚎", 39, true, "李靖掉宝改转轮王的哀嚎  修改成功  [注意：爆出后请还原后再捡] 耗时："},
    {"宠物修改 > 精灵 > 冰雪精灵", {{"gsjl", "bxjl", "列表框_宠物_精灵"}}, "冰雪精灵 - 刚石精灵任务", 2, true,
     "冰雪精灵 修改成功 耗时："},
    {"炼丹修改 > 错位 > 放合成→修改→取下→还原 > 时装错位到装备", {{"zbwq", "zbsz", "列表框_错位"}},
     "时装错位到装备", 999, true, "时装错位到装备  修改成功 耗时："},
    {"炼丹修改 > 错位 > 装备上→修改→卸下→还原 > 头衔错位到时装", {{"zbsz", "zbtx", "列表框_错位"}},
     "头衔错位到时装", 999, true, "头衔错位到时装  修改成功 耗时："},
    {"综合修改 > 昆仑山 > 无限灯笼", {{"denglong", "12345678", "列表框_昆仑山"}}, std::nullopt, std::nullopt,
     false, "无限灯笼 修改成功 至少有一个灯笼，就可以无限使用"},
};

TEST(SwapEntries, FollowTheirFamilysTextsAndExceptions) {
  for (const Case& c : kCases) {
    // Names the row in each failure, since the expectations below mention only fields.
    SCOPED_TRACE(c.path);
    const PatchEntry& e = At(c.path);
    EXPECT_EQ(Steps(e), c.steps);
    EXPECT_EQ(e.restoreCaption, c.restoreCaption);
    EXPECT_EQ(e.restoreCode, c.restoreCode);
    EXPECT_EQ(e.showElapsed, c.showElapsed);
    EXPECT_EQ(e.doneText, c.doneText);
    // From here on the values are the same for every row, so they are not columns of the table.
    EXPECT_FALSE(e.confirmText.has_value());
    EXPECT_EQ(e.runningText, "正在修改中……");
    EXPECT_EQ(e.behaviour, PatchBehaviour::Plain);
  }
}

TEST(SwapEntries, SixFamiliesWithTheirCountsAllRecorded) {
  std::map<std::string, int> counts;
  for (const PatchEntry& e : Swaps().Entries()) {
    // A family outside the six would add a seventh key and fail the comparison of the whole map
    // below.
    ++counts[e.family];
    for (const PatchStep& s : e.steps) {
      EXPECT_EQ(s.kind, PatchKind::RecordedText) << e.key.path;
      EXPECT_FALSE(s.search.empty() || s.replace.empty() || s.recordList.empty()) << e.key.path;
    }
  }
  EXPECT_EQ(counts, (std::map<std::string, int>{{std::string(family::kSynthesisSwap), 425},
                                                {std::string(family::kShopSwap), 333},
                                                {std::string(family::kBossDropSwap), 22},
                                                {std::string(family::kSpriteQuestSwap), 8},
                                                {std::string(family::kMisplacementSwap), 6},
                                                {std::string(family::kUnlimitedItemSwap), 3}}));
  // The family counts add up to 425 + 333 + 22 + 8 + 6 + 3 = 797, so kSwapEntries has to be 797 as
  // well; adding an entry means changing both.
  EXPECT_EQ(Swaps().Entries().size(), static_cast<std::size_t>(kSwapEntries));
  EXPECT_TRUE(Swaps().DuplicateKeys().empty());
}

// Only the first 22 commands of the fourth mystery-shop slot show the seconds.
TEST(SwapEntries, FourthMysterySlotShowsSecondsForItsFirst22CommandsOnly) {
  std::vector<bool> elapsed;
  for (const PatchEntry& e : Swaps().Entries()) {
    // Relies on Entries() giving the slot's commands in their fixed order, because the check below
    // goes by position.
    if (e.key.path.starts_with("物品修改 > 商店 > 神秘商店 > 第4格 > ")) elapsed.push_back(e.showElapsed);
  }
  // Stops here on another size, as the boundary at 22 is only meaningful for the known 39
  // commands.
  ASSERT_EQ(elapsed.size(), 39u);
  // Indexes 0 to 21 show the seconds, 22 to 38 (17 commands) do not.
  for (std::size_t i = 0; i < elapsed.size(); ++i) EXPECT_EQ(elapsed[i], i < 22) << i;
}

// A record list always receives the hits of one search code, so that its restore writes
// back what was there (the misplacement and unlimited-item lists serve several codes).
TEST(SwapEntries, EachRecordListKeepsOneSearchCode) {
  std::map<std::string, std::set<std::string>> codesOf;
  for (const PatchEntry& e : Swaps().Entries()) {
    // The rule runs one way only: a code may feed several lists, as "wpqhs1" does for 列表框_商店_一级强化石
    // and 列表框_水下_一级强化石, but a list may not collect several codes.
    for (const PatchStep& s : e.steps) codesOf[s.recordList].insert(s.search);
  }
  EXPECT_EQ(codesOf.size(), 29u);
  for (const auto& [list, codes] : codesOf) {
    // These two lists are shared on purpose; their exact codes are checked after the loop, so a
    // new code in them still fails the test.
    if (list == "列表框_错位" || list == "列表框_昆仑山") continue;
    EXPECT_EQ(codes.size(), 1u) << list;
  }
  EXPECT_EQ(codesOf["列表框_错位"], (std::set<std::string>{"zbsz", "zbwq"}));
  EXPECT_EQ(codesOf["列表框_昆仑山"], (std::set<std::string>{"bianpao", "yanhua", "denglong"}));
}

// Restoring any swap entry writes each of its search codes back into the list that
// recorded it, and nothing else: code 12 is told apart by caption, 999 by caption alone.
TEST(SwapEntries, RestoreOfEveryItemWritesBackWhatItsStepsReplaced) {
  int withItem = 0;
  for (const PatchEntry& e : Swaps().Entries()) {
    // Caption and code come together or not at all; a code without a caption is an error.
    if (!e.restoreCaption) {
      EXPECT_FALSE(e.restoreCode.has_value()) << e.key.path;
      continue;
    }
    ++withItem;
    ASSERT_TRUE(e.restoreCode.has_value()) << e.key.path;
    // The plan is made from caption and code alone, without the entry. With code 12, "紫金铃铛改三级生命石"
    // must lead to "zjld" in 列表框_合成_紫金铃铛, but "青云剑改玉净瓶" to "qyj" in 列表框_合成_青云剑.
    const RestorePlan plan = PlanRestore(*e.restoreCaption, *e.restoreCode);
    ASSERT_EQ(plan.action, RestorePlan::Action::WriteBack) << e.key.path;
    // As sets, the order and repetition of writes do not matter, while a missing or an extra one
    // does. "时装合成改宠物资质洗炼丹" with code 17 needs two pairs: "sszlwsz" for 转轮王 and "ssnmwsz" for 牛魔王.
    std::set<std::pair<std::string, std::string>> written, replaced;
    for (const RestoreWrite& w : plan.writes) written.emplace(w.text, w.recordList);
    for (const PatchStep& s : e.steps) replaced.emplace(s.search, s.recordList);
    EXPECT_EQ(written, replaced) << e.key.path;
  }
  // 797 - 3 - 1 = 793 entries with a restore item, which also proves that the loop did not skip
  // more than those four.
  EXPECT_EQ(withItem, kSwapEntries - 3 - 1);  // unlimited items and 史诗中秋时装 add none
}

}  // namespace

}  // namespace catalogue
