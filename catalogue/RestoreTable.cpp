/*
 * Turns a restore item's caption and code into a plan of what goes back where. Exact captions are
 * tried first, then the two codes with actions of their own, then the code table, whose rows may
 * also ask for a word in the caption. The first match wins, and without one the plan keeps its
 * default action, a failed restore. Nothing is written here; the caller carries out the plan.
 */
#include "catalogue/RestoreTable.h"

#include <array>
#include "ui/controls/MainControls.h"

namespace catalogue {

namespace {

// Misplacement items share code 999 and one record list; the caption tells what goes back.
struct CaptionRow {
  // Compared as a whole, unlike the word of a code row, which may stand anywhere in the caption.
  std::string_view caption;
  std::string_view text;
};

constexpr std::string_view kMisplacementList = ui::main::列表框_错位;

constexpr CaptionRow kCaptionRows[] = {
    {"物品错位到时装", "zbsz"},
    {"时装错位到装备", "zbwq"},
    {"法宝错位到时装", "zbsz"},
    {"武器错位到时装", "zbsz"},
    {"防具错位到时装", "zbsz"},
    {"头衔错位到时装", "zbsz"},
};

// A row applies when the caption contains captionWord (an empty word always matches);
// rows of one code are tried in order.
struct CodeRow {
  int code;
  std::string_view captionWord;
  // Up to four pairs; unused places stay empty and are skipped when the plan is built.
  std::array<RestoreWrite, 4> writes;
};

// Where a code has two rows, the one with a word must come first. Code 12 with 青云剑 in its caption
// gives qyj, any other caption gives zjld; in the reverse order the empty word would match first
// and qyj would never be reached.
constexpr CodeRow kCodeRows[] = {
    {0, {}, {{{"wpxt", ui::main::列表框_商店_玄铁}, {"wptm", ui::main::列表框_商店_檀木}, {"wpsc", ui::main::列表框_商店_丝绸}}}},
    {1, {}, {{{"wpqhs1", ui::main::列表框_商店_一级强化石}}}},
    {2, {}, {{{"gsjl", ui::main::列表框_宠物_精灵}}}},
    {3, {}, {{{"wpslz1", ui::main::列表框_商店_水灵珠碎片}}}},
    {4, {}, {{{"tkjjns2", ui::main::列表框_商店_腾空击二级}}}},
    {5, {}, {{{"ptsmsrsz", ui::main::列表框_商店_普通神秘商人}}}},
    {6, {}, {{{"wplwl", ui::main::列表框_水下_龙王令}}}},
    {7, {}, {{{"wpqhs1", ui::main::列表框_水下_一级强化石}}}},
    {8, {}, {{{"slzsp", ui::main::列表框_水下_水灵珠碎片}}}},
    {9, {}, {{{"wplvdyl", ui::main::列表框_水下_龙女的眼泪}}}},
    {10, {}, {{{"gcxdyy", ui::main::列表框_水下_龟丞相的遗言}}}},
    {11, {}, {{{"kyl", ui::main::列表框_合成_枯叶灵}}}},
    {12, "青云剑", {{{"qyj", ui::main::列表框_合成_青云剑}}}},
    {12, {}, {{{"zjld", ui::main::列表框_合成_紫金铃铛}}}},
    {13, {}, {{{"hyzzs", ui::main::列表框_合成_混元珍珠伞}}}},
    {14, {}, {{{"xhhl", ui::main::列表框_合成_宣花葫芦}}}},
    {15, {}, {{{"wpsmd1", ui::main::列表框_合成_一品生命丹}}}},
    {16, {}, {{{"cs_sp_hy", ui::main::列表框_合成_花宴}}}},
    {17, {}, {{{"sszlwsz", ui::main::列表框_合成_转轮王}, {"ssnmwsz", ui::main::列表框_合成_牛魔王}}}},
    {18, "三字节反串", {{{"qybd", ui::main::列表框_反串合成_青云冰刀}, {"qyfp", ui::main::列表框_反串合成_青云法袍}, {"qysz", ui::main::列表框_反串合成_青云手镯}, {"qyj", ui::main::列表框_反串合成_青云剑}}}},
    {18, {}, {{{"zjqj", ui::main::列表框_反串合成_紫金轻甲}, {"zjbtg", ui::main::列表框_反串合成_紫金镔铁棍}, {"zjksf", ui::main::列表框_反串合成_紫金开山斧}, {"zjld", ui::main::列表框_反串合成_紫金铃铛}}}},
    {38, {}, {{{"xhc", ui::main::列表框_副本掉宝_斗战}, {"xhz", ui::main::列表框_副本掉宝_宣花坠}}}},
    {39, {}, {{{"wpst_1", ui::main::列表框_副本掉宝_一重神铁}, {"llyzzs", ui::main::列表框_副本掉宝_玲珑玉制作书}}}},
    {55, {}, {{{"tjbg", ui::main::列表框_合成_太极八卦}}}},
};

}  // namespace

// Turns each double -85 back into 1; the record list is empty because this kind of step records
// nothing.
PatchStep PetLevelRestoreStep() { return PatchStep{PatchKind::DoubleNumber, "-85", "1", ""}; }

RestorePlan PlanRestore(std::string_view caption, int code) {
  RestorePlan plan;
  for (const CaptionRow& row : kCaptionRows) {
    if (caption == row.caption) {
      plan.action = RestorePlan::Action::WriteBack;
      plan.writes.push_back({row.text, kMisplacementList});
      return plan;
    }
  }
  if (code == kWantedOrderRestoreCode) {
    plan.action = RestorePlan::Action::StopWantedOrderLock;
    return plan;
  }
  if (code == kPetLevelRestoreCode) {
    plan.action = RestorePlan::Action::PetLevelPass;
    return plan;
  }
  for (const CodeRow& row : kCodeRows) {
    // Searching for an empty word succeeds at position 0, so such a row depends on its code alone.
    if (row.code != code || caption.find(row.captionWord) == std::string_view::npos) continue;
    plan.action = RestorePlan::Action::WriteBack;
    for (const RestoreWrite& write : row.writes) {
      if (!write.text.empty()) plan.writes.push_back(write);
    }
    return plan;
  }
  // An item added without a code carries -1, which no row has, so it ends here unless its caption
  // matched above.
  return plan;
}

}  // namespace catalogue
