#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Boss-drop swaps: a boss's own drop codes are replaced, so that it drops the target. The
// player picks the drop up only after restoring, as the done text says.

namespace {

constexpr SwapTarget kGiantDrops[] = {
    {"青云剑", "qyj"},
    {"玉净瓶", "yjp"},
    {"云阳板", "yyb"},
    {"玄风棕扇", "bjs"},
    {"玲珑玉", "lly"},
    {"苍龙戒", "clj"},
    {"白牡丹", "bmd"},
    {"梳妆镜", "szj"},
    {"金白菜", "jbc"},
};

constexpr SwapTarget kLiJingDrops[] = {
    {"牛魔王的怒吼", "nmwdnh"},
    {"转轮王的哀嚎", "zlwdah"},
    {"龟丞相的遗言", "gcxdyy"},
    {"精良情人知汝", "jlqrzr"},
    {"史诗情人知汝", "ssqrzr"},
    {"精良情人梦江", "jlqrmj"},
    {"史诗情人梦江", "ssqrmj"},
    {"精良情人长蛇", "jlqrcs"},
    {"史诗情人长蛇", "ssqrcs"},
    {"精良情人蝴蝶", "jlqrhd"},
    {"史诗情人蝴蝶", "ssqrhd"},
    {"破碎的苍龙戒", "psdclj"},
    {"白骨清明", "bgqmtx"},
};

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
    {"巨灵神掉宝", kGiantSearch, 38, {"物品修改 > 掉宝 > 修改南天门BOSS巨灵神掉宝", kGiantDrops}},
    {"李靖掉宝", kLiJingSearch, 39, {"物品修改 > 掉宝 > 修改玲珑宝塔24层李靖掉宝", kLiJingDrops}},
};

}  // namespace

std::vector<PatchEntry> BossDropSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const BossSource& boss : kBosses) {
    for (const SwapTarget& target : boss.group.targets) {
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
