/*
 * Turns the synthesis tables into patch entries, one for each target that a recipe can be made to
 * yield. A source ties together the codes to search, their record lists, the restore code, the
 * text parts and the menu groups listing its targets. SynthesisSwapEntries walks these in table
 * order and MakeEntry builds the entry, with one command singled out by its full menu path. The
 * menu strings therefore serve as keys as well as captions.
 */
#include <array>

#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Synthesis swaps: the player puts a source item's ingredients into the game's synthesis and
// receives the target instead of the source item.

namespace {

namespace swap = menu::swap;
using menu::SwapItem;

constexpr SwapGroup kKuYeLingGroups[] = {
    {"物品修改 > 合成 > 枯叶灵", swap::kKuYeLing},
    {"物品修改 > 合成 > 枯叶灵 > 更多修改", swap::kKuYeLingMore},
};
constexpr SwapGroup kQingYunJianGroups[] = {
    {"物品修改 > 合成 > 青云剑", swap::kQingYunJian},
    {"物品修改 > 合成 > 青云剑 > 更多修改", swap::kQingYunJianMore},
};
constexpr SwapGroup kZiJinGroups[] = {
    {"物品修改 > 合成 > 紫金铃铛 > 装备", swap::kZiJinGear},
    {"物品修改 > 合成 > 紫金铃铛 > 装备 > 更多修改", swap::kZiJinGearMore},
    {"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头", swap::kZiJinStones},
    {"物品修改 > 合成 > 紫金铃铛 > 道具 > 其他", swap::kZiJinOther},
};
constexpr SwapGroup kXuanHuaGroups[] = {
    {"物品修改 > 合成 > 宣花葫芦 > 装备", swap::kXuanHuaGear},
    {"物品修改 > 合成 > 宣花葫芦 > 装备 > 更多修改", swap::kXuanHuaGearMore},
    {"物品修改 > 合成 > 宣花葫芦 > 道具 > 石头", swap::kXuanHuaStones},
    {"物品修改 > 合成 > 宣花葫芦 > 道具 > 其他", swap::kXuanHuaOther},
};
constexpr SwapGroup kTaiJiGroups[] = {
    {"物品修改 > 合成 > 太极八卦 > 物品", swap::kTaiJiItems},
    {"物品修改 > 合成 > 太极八卦 > 物品 > 更多修改", swap::kTaiJiItemsMore},
    {"物品修改 > 合成 > 太极八卦 > 装备", swap::kTaiJiGear},
    {"物品修改 > 合成 > 太极八卦 > 装备 > 更多修改", swap::kTaiJiGearMore},
};
constexpr SwapGroup kHunYuanGroups[] = {
    {"物品修改 > 合成 > 混元珍珠伞 > 道具", swap::kHunYuanItems},
    {"物品修改 > 合成 > 混元珍珠伞 > 装备", swap::kHunYuanGear},
};
constexpr SwapGroup kYiPinGroups[] = {
    {"物品修改 > 合成 > 一品生命丹 > 物品", swap::kYiPinItems},
    {"物品修改 > 合成 > 一品生命丹 > 装备", swap::kYiPinGear},
};
// The doubled backslash is a C++ escape; the path, and so the command key, contains a single one.
constexpr SwapGroup kFashionGroups[] = {
    {"物品修改 > 合成 > 牛魔\\转轮时装 > 道具", swap::kFashionItems},
    {"物品修改 > 合成 > 牛魔\\转轮时装 > 经书", swap::kFashionBooks},
    {"物品修改 > 合成 > 牛魔\\转轮时装 > 头衔", swap::kFashionTitles},
};
constexpr SwapGroup kHuaYanGroups[] = {
    {"物品修改 > 合成 > 花宴", swap::kHuaYan},
};

constexpr SwapSearch kKuYeLingSearch[] = {{"kyl", ui::main::列表框_合成_枯叶灵}};
constexpr SwapSearch kQingYunJianSearch[] = {{"qyj", ui::main::列表框_合成_青云剑}};
constexpr SwapSearch kZiJinSearch[] = {{"zjld", ui::main::列表框_合成_紫金铃铛}};
constexpr SwapSearch kXuanHuaSearch[] = {{"xhhl", ui::main::列表框_合成_宣花葫芦}};
constexpr SwapSearch kTaiJiSearch[] = {{"tjbg", ui::main::列表框_合成_太极八卦}};
constexpr SwapSearch kHunYuanSearch[] = {{"hyzzs", ui::main::列表框_合成_混元珍珠伞}};
constexpr SwapSearch kYiPinSearch[] = {{"wpsmd1", ui::main::列表框_合成_一品生命丹}};
// One entry replaces both costume codes, each with its own record list, so the target can come
// from either of the two recipes named in the ingredients text.
constexpr SwapSearch kFashionSearch[] = {{"sszlwsz", ui::main::列表框_合成_转轮王},
                                         {"ssnmwsz", ui::main::列表框_合成_牛魔王}};
constexpr SwapSearch kHuaYanSearch[] = {{"cs_sp_hy", ui::main::列表框_合成_花宴}};

// One synthesis source. Texts: restore caption = captionHead + item; done text = doneHead +
// item + "  修改成功" CR LF "请放入" + ingredients + "合成即可".
struct SynthesisSource {
  // Kept apart from doneHead because one cannot be derived from the other in each row: eight
  // sources use name + "改" and name + "合成改", but the costume source has "时装合成改" here and
  // "转轮王或牛魔王时装改" there.
  std::string_view captionHead;
  std::string_view doneHead;
  std::string_view ingredients;
  std::span<const SwapSearch> searches;
  // Not unique by itself, so a change to captionHead in a row that shares its code also affects
  // how the restore tells the rows apart.
  int restoreCode;
  std::span<const SwapGroup> groups;
};

// Menu order. 青云剑 and 紫金铃铛 share code 12; the restore tells them apart by caption.
constexpr SynthesisSource kSources[] = {
    {"枯叶灵改", "枯叶灵合成改", "枯叶弓、枯叶杖、枯叶衫", kKuYeLingSearch, 11, kKuYeLingGroups},
    {"青云剑改", "青云剑合成改", "青云法袍、青云冰刀、青云手镯", kQingYunJianSearch, 12,
     kQingYunJianGroups},
    {"紫金铃铛改", "紫金铃铛合成改", "紫金开山斧、紫金镔铁棍、紫金轻甲", kZiJinSearch, 12,
     kZiJinGroups},
    {"宣花葫芦改", "宣花葫芦合成改", "宣花锤、宣花坠、宣花袍", kXuanHuaSearch, 14, kXuanHuaGroups},
    {"太极八卦改", "太极八卦合成改", "太初、爻阴、爻阳", kTaiJiSearch, 55, kTaiJiGroups},
    {"混元珍珠伞改", "混元珍珠伞合成改", "混元龙铠、混元雷叉、混元灵仗", kHunYuanSearch, 13,
     kHunYuanGroups},
    {"一品生命丹改", "一品生命丹合成改", "鲮鲤、仙茅、硫磺", kYiPinSearch, 15, kYiPinGroups},
    {"时装合成改", "转轮王或牛魔王时装改", "三个精良转轮王时装或三个牛魔王时装", kFashionSearch, 17,
     kFashionGroups},
    {"花宴改", "花宴合成改", "镇魂花坠、破幻花链、不朽花翼", kHuaYanSearch, 16, kHuaYanGroups},
};

// The one synthesis command with a text of its own: no restore item, seconds shown.
constexpr std::string_view kMidAutumnPath = "物品修改 > 合成 > 花宴 > 史诗中秋时装";
// Ends in "耗时" because the seconds are put directly after it.
constexpr std::string_view kMidAutumnDone = "花宴合成修改史诗中秋时钟，赶紧去合成吧！耗时";

PatchEntry MakeEntry(const SynthesisSource& source, const SwapGroup& group,
                     const SwapItem& target) {
  PatchEntry e;
  e.key = SwapKey(group.menu, target.caption);
  e.family = family::kSynthesisSwap;
  e.steps = SwapSteps(source.searches, target.code);
  // Compares the whole key path, that is the 花宴 group's menu path joined with the item's caption.
  // If either is reworded without kMidAutumnPath, the command drops to the general branch and
  // gains a restore item. The steps are already set at this point, so its hits are recorded like
  // those of the other entries; the early return skips only the restore fields and the composed
  // text.
  if (e.key.path == kMidAutumnPath) {
    e.showElapsed = true;
    e.doneText = kMidAutumnDone;
    return e;
  }
  const std::string_view name = target.NameInTexts();
  e.restoreCaption = std::string(source.captionHead).append(name);
  e.restoreCode = source.restoreCode;
  // For 枯叶灵 and an item X this gives "枯叶灵合成改X  修改成功", then on a new line "请放入枯叶弓、枯叶杖、枯叶衫合成即可",
  // while the restore caption is just "枯叶灵改X". The sentence is complete, with no place for
  // seconds, and showElapsed is not set on this path.
  e.doneText = std::string(source.doneHead)
                   .append(name)
                   .append("  修改成功\r\n请放入")
                   .append(source.ingredients)
                   .append("合成即可");
  return e;
}

}  // namespace

std::vector<PatchEntry> SynthesisSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const SynthesisSource& source : kSources) {
    for (const SwapGroup& group : source.groups) {
      for (const SwapItem& target : group.items) {
        // Without this check, separators and greyed items would become commands with keys and
        // steps of their own.
        if (!target.IsTarget()) continue;
        entries.push_back(MakeEntry(source, group, target));
      }
    }
  }
  return entries;
}

}  // namespace catalogue
