#include "catalogue/SwapEntries.h"

#include <iterator>

namespace catalogue {

namespace {

void Append(std::vector<PatchEntry>& to, std::vector<PatchEntry> from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

std::vector<PatchEntry> SwapEntries() {
  std::vector<PatchEntry> entries;
  // Top-level menus in order: 综合修改, 物品修改 (商店, 合成, 掉宝), 炼丹修改, 宠物修改.
  Append(entries, UnlimitedItemSwapEntries());
  Append(entries, ShopSwapEntries());
  Append(entries, SynthesisSwapEntries());
  Append(entries, BossDropSwapEntries());
  Append(entries, MisplacementSwapEntries());
  Append(entries, SpriteQuestSwapEntries());
  return entries;
}

}  // namespace catalogue
