/*
 * Turns the shop tables into patch entries, one for each target that can stand in for a slot's
 * article. A slot holds the codes to search, with a record list for each, and the menu groups that
 * offer its targets. ShopSwapEntries walks slots, groups and items in table order and hands each
 * target to MakeEntry, which fills in the key, steps and texts. A running position within the slot
 * decides whether the entry reports its seconds, so the order of groups and items matters beyond
 * display.
 */
#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Shop swaps: the player buys the article of a shop slot and receives the target instead.
// Each slot is one source with its own record lists and restore code.

namespace {

namespace swap = menu::swap;
using menu::SwapItem;

constexpr SwapGroup kMysteryGroups[] = {
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头", swap::kMysteryStones},
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 其他", swap::kMysteryOther},
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 装备", swap::kMysteryGear},
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 装备 > 更多修改", swap::kMysteryGearMore},
};
// The count of 22 in kSlots runs through the item group first and then the gear group; swapping
// the two or inserting a target early moves the point where the seconds stop.
constexpr SwapGroup kMystery4Groups[] = {
    {"物品修改 > 商店 > 神秘商店 > 第4格 > 道具", swap::kMystery4Items},
    {"物品修改 > 商店 > 神秘商店 > 第4格 > 装备", swap::kMystery4Gear},
};
constexpr SwapGroup kMystery5BeadGroups[] = {
    {"物品修改 > 商店 > 神秘商店 > 第5格 > 灵珠碎片", swap::kMystery5Beads},
};
constexpr SwapGroup kMystery5BookGroups[] = {
    {"物品修改 > 商店 > 神秘商店 > 第5格 > 二级技能书", swap::kMystery5Books},
};
constexpr SwapGroup kMystery5FashionGroups[] = {
    {"物品修改 > 商店 > 神秘商店 > 第5格 > 商人时装", swap::kMystery5Fashion},
};
constexpr SwapGroup kWater1Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第1格 > 道具", swap::kWater1Items},
    {"物品修改 > 商店 > 水下商店 > 第1格 > 装备", swap::kWater1Gear},
};
constexpr SwapGroup kWater2Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第2格 > 道具", swap::kWater2Items},
    {"物品修改 > 商店 > 水下商店 > 第2格 > 装备", swap::kWater2Gear},
};
constexpr SwapGroup kWater3Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第3格 > 道具", swap::kWater3Items},
    {"物品修改 > 商店 > 水下商店 > 第3格 > 装备", swap::kWater3Gear},
};
constexpr SwapGroup kWater4Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第4格", swap::kWater4},
};
constexpr SwapGroup kWater5Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第5格 > 道具", swap::kWater5Items},
    {"物品修改 > 商店 > 水下商店 > 第5格 > 装备", swap::kWater5Gear},
};

// The first three slots sell 玄铁, 檀木 and 丝绸: three passes, each into its own list.
constexpr SwapSearch kMysterySearch[] = {{"wpxt", ui::main::列表框_商店_玄铁},
                                         {"wptm", ui::main::列表框_商店_檀木},
                                         {"wpsc", ui::main::列表框_商店_丝绸}};
constexpr SwapSearch kMystery4Search[] = {{"wpqhs1", ui::main::列表框_商店_一级强化石}};
constexpr SwapSearch kMystery5BeadSearch[] = {{"wpslz1", ui::main::列表框_商店_水灵珠碎片}};
constexpr SwapSearch kMystery5BookSearch[] = {{"tkjjns2", ui::main::列表框_商店_腾空击二级}};
constexpr SwapSearch kMystery5FashionSearch[] = {{"ptsmsrsz", ui::main::列表框_商店_普通神秘商人}};
constexpr SwapSearch kWater1Search[] = {{"wplwl", ui::main::列表框_水下_龙王令}};
// Same searched code as kMystery4Search but a different record list, so the hits of the two slots
// stay apart.
constexpr SwapSearch kWater2Search[] = {{"wpqhs1", ui::main::列表框_水下_一级强化石}};
constexpr SwapSearch kWater3Search[] = {{"slzsp", ui::main::列表框_水下_水灵珠碎片}};
constexpr SwapSearch kWater4Search[] = {{"wplvdyl", ui::main::列表框_水下_龙女的眼泪}};
constexpr SwapSearch kWater5Search[] = {{"gcxdyy", ui::main::列表框_水下_龟丞相的遗言}};

// Far above any position a menu can reach, so the test index < elapsedCommands holds for the whole
// slot.
constexpr int kAllCommands = 1 << 30;

// One shop slot. Texts: restore caption = source name + "改" + item; done text = the same +
// "  修改成功", or + "  修改成功 耗时：" and the seconds for the slot's first
// `elapsedCommands` commands in menu order.
struct ShopSlot {
  std::string_view sourceName;
  std::span<const SwapSearch> searches;
  // Differs from slot to slot, because the names do not: 一级强化石 and 水灵珠碎片 each head two slots and
  // can yield equal restore captions. Code 2 is left out here, as the sprite-quest entries use it.
  int restoreCode;
  // Counts targets across all groups of the slot; 0 means that no entry shows its seconds.
  int elapsedCommands;
  std::span<const SwapGroup> groups;
};

// Menu order.
constexpr ShopSlot kSlots[] = {
    {"玄铁檀木丝绸", kMysterySearch, 0, kAllCommands, kMysteryGroups},
    {"一级强化石", kMystery4Search, 1, 22, kMystery4Groups},  // 太初 … 翼火甲制作书
    {"水灵珠碎片", kMystery5BeadSearch, 3, 0, kMystery5BeadGroups},
    {"腾空击技能书", kMystery5BookSearch, 4, 0, kMystery5BookGroups},
    {"普通神秘商人时装", kMystery5FashionSearch, 5, 0, kMystery5FashionGroups},
    {"龙王令", kWater1Search, 6, 0, kWater1Groups},
    {"一级强化石", kWater2Search, 7, 0, kWater2Groups},
    {"水灵珠碎片", kWater3Search, 8, 0, kWater3Groups},
    {"龙女的眼泪", kWater4Search, 9, 0, kWater4Groups},
    {"龟丞相的遗言", kWater5Search, 10, 0, kWater5Groups},
};

PatchEntry MakeEntry(const ShopSlot& slot, const SwapGroup& group, const SwapItem& target,
                     bool showElapsed) {
  PatchEntry e;
  e.key = SwapKey(group.menu, target.caption);
  e.family = family::kShopSwap;
  // Each search becomes a step writing the same target code: for the first mystery slot, wpxt,
  // wptm and wpsc are all replaced by target.code.
  e.steps = SwapSteps(slot.searches, target.code);
  std::string caption = std::string(slot.sourceName).append("改").append(target.NameInTexts());
  e.restoreCode = slot.restoreCode;
  e.showElapsed = showElapsed;
  // The text has to agree with showElapsed: with the flag set it ends in "耗时：", ready for the
  // seconds to follow. It copies the caption, so it must be built before the move below empties
  // that string.
  e.doneText = caption + (showElapsed ? "  修改成功 耗时：" : "  修改成功");
  e.restoreCaption = std::move(caption);
  return e;
}

}  // namespace

std::vector<PatchEntry> ShopSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const ShopSlot& slot : kSlots) {
    // Restarts for each slot but not for each group. With elapsedCommands at 22, positions 0 to 21
    // show the seconds and position 22 is the first that does not.
    int index = 0;
    for (const SwapGroup& group : slot.groups) {
      for (const SwapItem& target : group.items) {
        if (!target.IsTarget()) continue;
        entries.push_back(MakeEntry(slot, group, target, index < slot.elapsedCommands));
        // Reached only for real targets; separators and greyed items do not use up a position.
        ++index;
      }
    }
  }
  return entries;
}

}  // namespace catalogue
