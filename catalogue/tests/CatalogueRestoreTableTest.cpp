/*
 * Checks how a restore item, given as caption and code, becomes a plan. PlanRestore yields either
 * a list of writes, each a code with the list it was recorded in, or a special action, or None
 * with no writes when nothing matches.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/RestoreTable.h"

namespace catalogue {

namespace {

using Writes = std::vector<RestoreWrite>;

TEST(RestoreTable, WritesBackTheCodesOfARestoreCodeInTableOrder) {
  struct Case {
    std::string caption;
    int code;
    Writes writes;
  };
  // The code alone does not settle the writes. Code 12 appears with three captions: the one
  // starting with 青云剑 writes back qyj, the two starting with 紫金铃铛 write back zjld. Code 18
  // likewise gives different sets for 三字节反串 and 四字节反串.
  const Case cases[] = {
      {"玄铁檀木丝绸改经验药水", 0, {{"wpxt", "列表框_商店_玄铁"}, {"wptm", "列表框_商店_檀木"}, {"wpsc", "列表框_商店_丝绸"}}},
      {"青云剑改玉净瓶", 12, {{"qyj", "列表框_合成_青云剑"}}},
      {"紫金铃铛改三级生命石", 12, {{"zjld", "列表框_合成_紫金铃铛"}}},
      {"紫金铃铛改青云冰刀", 12, {{"zjld", "列表框_合成_紫金铃铛"}}},
      {"三字节反串改玉衡石", 18,
       {{"qybd", "列表框_反串合成_青云冰刀"}, {"qyfp", "列表框_反串合成_青云法袍"}, {"qysz", "列表框_反串合成_青云手镯"},
        {"qyj", "列表框_反串合成_青云剑"}}},
      {"四字节反串改一级昆仑玉", 18,
       {{"zjqj", "列表框_反串合成_紫金轻甲"}, {"zjbtg", "列表框_反串合成_紫金镔铁棍"},
        {"zjksf", "列表框_反串合成_紫金开山斧"}, {"zjld", "列表框_反串合成_紫金铃铛"}}},
      {"李靖掉宝改白骨清明", 39, {{"wpst_1", "列表框_副本掉宝_一重神铁"}, {"llyzzs", "列表框_副本掉宝_玲珑玉制作书"}}},
      {"时装合成改普通救世英雄", 17, {{"sszlwsz", "列表框_合成_转轮王"}, {"ssnmwsz", "列表框_合成_牛魔王"}}},
      {"太极八卦改玄铁", 55, {{"tjbg", "列表框_合成_太极八卦"}}},
      // Caption rows come before the code, whatever the code.
      {"时装错位到装备", 999, {{"zbwq", "列表框_错位"}}},
      {"物品错位到时装", 999, {{"zbsz", "列表框_错位"}}},
      {"头衔错位到时装", 11, {{"zbsz", "列表框_错位"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const RestorePlan plan = PlanRestore(c.caption, c.code);
    EXPECT_EQ(plan.action, RestorePlan::Action::WriteBack);
    // Vector equality also checks the order of the writes, so rearranging rows of the table can
    // fail this test.
    EXPECT_EQ(plan.writes, c.writes);
  }
}

TEST(RestoreTable, SpecialCodesAndUnknownItems) {
  // The caption "x" matches no item, which shows that these two codes decide the action by
  // themselves.
  EXPECT_EQ(PlanRestore("x", kWantedOrderRestoreCode).action, RestorePlan::Action::StopWantedOrderLock);
  EXPECT_EQ(PlanRestore("x", kPetLevelRestoreCode).action, RestorePlan::Action::PetLevelPass);
  const PatchStep pass = PetLevelRestoreStep();
  EXPECT_EQ(pass.kind, PatchKind::DoubleNumber);
  EXPECT_EQ(pass.search, "-85");
  EXPECT_EQ(pass.replace, "1");
  EXPECT_TRUE(pass.recordList.empty());

  // A misplacement code without a known caption, a code not in the table, a caption row
  // that only contains the caption: the restore fails.
  for (const auto& [caption, code] : std::vector<std::pair<std::string, int>>{
           {"别的错位", 999}, {"枯叶灵改青云剑", 42}, {"", -1}, {"时装错位到装备 ", 19}}) {
    // The last pair is a known caption plus a trailing blank. It finds no caption row, so captions
    // have to match exactly.
    const RestorePlan plan = PlanRestore(caption, code);
    EXPECT_EQ(plan.action, RestorePlan::Action::None) << caption;
    EXPECT_TRUE(plan.writes.empty());
  }
}

}  // namespace

}  // namespace catalogue
