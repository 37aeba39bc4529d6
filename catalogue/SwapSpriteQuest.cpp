/*
 * Builds one patch entry per selectable sprite, each replacing the reward code "gsjl" by the
 * sprite's own code. The entries share a record list and a restore code, so the caption is what
 * sets their restore items apart.
 */
#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Sprite-quest swaps: the reward of the 刚石精灵 quest becomes the chosen sprite.

namespace {

namespace swap = menu::swap;
using menu::SwapItem;

constexpr SwapGroup kGroup = {"宠物修改 > 精灵", swap::kSprites};
constexpr SwapSearch kRewardSearch[] = {{"gsjl", ui::main::列表框_宠物_精灵}};
constexpr int kRestoreCode = 2;

}  // namespace

std::vector<PatchEntry> SpriteQuestSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const SwapItem& target : kGroup.items) {
    if (!target.IsTarget()) continue;
    PatchEntry e;
    e.key = SwapKey(kGroup.menu, target.caption);
    e.family = family::kSpriteQuestSwap;
    e.steps = SwapSteps(kRewardSearch, target.code);
    e.restoreCaption = std::string(target.caption).append(" - 刚石精灵任务");
    e.restoreCode = kRestoreCode;
    e.showElapsed = true;
    // Ends in "耗时：" because showElapsed is set and the seconds follow the text.
    e.doneText = std::string(target.caption).append(" 修改成功 耗时：");
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace catalogue
