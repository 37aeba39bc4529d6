#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Misplacement swaps: equipment-slot codes are exchanged so that an item fits a wrong slot.
// All share one record list; the restore picks the code to write back by the caption.

namespace {

namespace swap = menu::swap;
using menu::SwapItem;

// The sub-menu captions are the player's procedure. Each target replaces its own `from`.
constexpr SwapGroup kGroups[] = {
    {"炼丹修改 > 错位 > 放合成→修改→取下→还原", swap::kMisplaceInSynthesis},
    {"炼丹修改 > 错位 > 装备上→修改→卸下→还原", swap::kMisplaceEquipped},
};
constexpr std::string_view kRecordList = ui::main::列表框_错位;
constexpr int kRestoreCode = 999;

}  // namespace

std::vector<PatchEntry> MisplacementSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const SwapGroup& group : kGroups) {
    for (const SwapItem& target : group.items) {
      if (!target.IsTarget()) continue;
      const SwapSearch search[] = {{target.from, kRecordList}};
      PatchEntry e;
      e.key = SwapKey(group.menu, target.caption);
      e.family = family::kMisplacementSwap;
      e.steps = SwapSteps(search, target.code);
      e.restoreCaption = std::string(target.caption);
      e.restoreCode = kRestoreCode;
      e.showElapsed = true;
      e.doneText = std::string(target.caption).append("  修改成功 耗时：");
      entries.push_back(std::move(e));
    }
  }
  return entries;
}

}  // namespace catalogue
