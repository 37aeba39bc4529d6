#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Sprite-quest swaps: the reward of the 刚石精灵 quest becomes the chosen sprite.

namespace {

constexpr std::string_view kMenu = "宠物修改 > 精灵";
constexpr SwapSearch kRewardSearch[] = {{"gsjl", ui::main::列表框_宠物_精灵}};
constexpr int kRestoreCode = 2;

constexpr SwapTarget kSprites[] = {
    {"年兽精灵", "nsjl"},
    {"冰雪精灵", "bxjl"},
    {"烈火精灵", "lhjl"},
    {"狂雷精灵", "kljl"},
    {"子鼠精灵", "zsjl"},
    {"丑牛精灵", "cnjl"},
    {"炎马精灵", "ymjl"},
    {"寅虎精灵", "yhjl"},
};

}  // namespace

std::vector<PatchEntry> SpriteQuestSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const SwapTarget& target : kSprites) {
    PatchEntry e;
    e.key = SwapKey(kMenu, target.caption);
    e.family = family::kSpriteQuestSwap;
    e.steps = SwapSteps(kRewardSearch, target.code);
    e.restoreCaption = std::string(target.caption).append(" - 刚石精灵任务");
    e.restoreCode = kRestoreCode;
    e.showElapsed = true;
    e.doneText = std::string(target.caption).append(" 修改成功 耗时：");
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace catalogue
