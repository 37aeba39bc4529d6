#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Misplacement swaps: equipment-slot codes are exchanged so that an item fits a wrong slot.
// All share one record list; the restore picks the code to write back by the caption.

namespace {

struct Misplacement {
  std::string_view caption;
  std::string_view search;
  std::string_view replace;
};

// The sub-menu captions are the player's procedure.
constexpr std::string_view kSynthesisMenu = "炼丹修改 > 错位 > 放合成→修改→取下→还原";
constexpr std::string_view kEquippedMenu = "炼丹修改 > 错位 > 装备上→修改→卸下→还原";
constexpr std::string_view kRecordList = ui::main::列表框_错位;
constexpr int kRestoreCode = 999;

// Menu order; the first two are in the synthesis sub-menu, the rest in the equipped one.
constexpr Misplacement kMisplacements[] = {
    {"物品错位到时装", "zbsz", "zbwp"},
    {"时装错位到装备", "zbwq", "zbsz"},
    {"法宝错位到时装", "zbsz", "zbfb"},
    {"武器错位到时装", "zbsz", "zbwq"},
    {"防具错位到时装", "zbsz", "zbfj"},
    {"头衔错位到时装", "zbsz", "zbtx"},
};
constexpr int kSynthesisMenuCount = 2;

}  // namespace

std::vector<PatchEntry> MisplacementSwapEntries() {
  std::vector<PatchEntry> entries;
  int index = 0;
  for (const Misplacement& m : kMisplacements) {
    const SwapSearch search[] = {{m.search, kRecordList}};
    PatchEntry e;
    e.key = SwapKey(index++ < kSynthesisMenuCount ? kSynthesisMenu : kEquippedMenu, m.caption);
    e.family = family::kMisplacementSwap;
    e.steps = SwapSteps(search, m.replace);
    e.restoreCaption = std::string(m.caption);
    e.restoreCode = kRestoreCode;
    e.showElapsed = true;
    e.doneText = std::string(m.caption).append("  修改成功 耗时：");
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace catalogue
