#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Boss-drop swaps: a boss's own drop codes are replaced, so that it drops the target. The
// player picks the drop up only after restoring, as the done text says.

namespace {

namespace swap = menu::swap;
using menu::SwapItem;

constexpr SwapSearch kGiantSearch[] = {{"xhc", ui::main::列表框_副本掉宝_斗战},
                                       {"xhz", ui::main::列表框_副本掉宝_宣花坠}};
constexpr SwapSearch kLiJingSearch[] = {{"llyzzs", ui::main::列表框_副本掉宝_玲珑玉制作书},
                                        {"wpst_1", ui::main::列表框_副本掉宝_一重神铁}};

// Texts: restore caption = source name + "改" + caption; done text = the same +
// "  修改成功  [注意：爆出后请还原后再捡] 耗时：" and the seconds.
struct BossSource {
  std::string_view sourceName;
  std::span<const SwapSearch> searches;
  int restoreCode;
  SwapGroup group;
};

constexpr BossSource kBosses[] = {
    {"巨灵神掉宝", kGiantSearch, 38,
     {"物品修改 > 掉宝 > 修改南天门BOSS巨灵神掉宝", swap::kGiantDrops}},
    {"李靖掉宝", kLiJingSearch, 39,
     {"物品修改 > 掉宝 > 修改玲珑宝塔24层李靖掉宝", swap::kLiJingDrops}},
};

}  // namespace

std::vector<PatchEntry> BossDropSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const BossSource& boss : kBosses) {
    for (const SwapItem& target : boss.group.items) {
      if (!target.IsTarget()) continue;
      PatchEntry e;
      e.key = SwapKey(boss.group.menu, target.caption);
      e.family = family::kBossDropSwap;
      e.steps = SwapSteps(boss.searches, target.code);
      std::string caption = std::string(boss.sourceName).append("改").append(target.NameInTexts());
      e.restoreCode = boss.restoreCode;
      e.showElapsed = true;
      e.doneText = caption + "  修改成功  [注意：爆出后请还原后再捡] 耗时：";
      e.restoreCaption = std::move(caption);
      entries.push_back(std::move(e));
    }
  }
  return entries;
}

}  // namespace catalogue
