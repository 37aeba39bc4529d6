#include <algorithm>
#include <span>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "menu/ItemLists.h"

namespace catalogue {

// Numbers of the game's formulas (and one item code); every row shows the seconds.
namespace {

// A number is searched as a double, anything else (an item code) as text.
PatchStep StepOf(const menu::SwapItem& row) {
  auto numeral = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  const bool number = !row.from.empty() && std::all_of(row.from.begin(), row.from.end(), numeral);
  return number ? DoubleStep(row.from, row.code) : PlainStep(row.from, row.code);
}

void Append(std::vector<PatchEntry>& out, std::string_view family, std::string_view top,
            std::string_view menu, std::span<const menu::SwapItem> rows) {
  for (const menu::SwapItem& row : rows) {
    if (!row.IsTarget()) continue;
    out.push_back(OneShotEntry(family, MenuPath({top, menu, row.caption}), {StepOf(row)}, row.note,
                               Seconds::Yes));
  }
}

}  // namespace

void AppendPetValues(std::vector<PatchEntry>& out) {
  Append(out, family::kPetValue, "宠物修改", "综合", menu::items::kPetValues);
}

void AppendCharacterEffects(std::vector<PatchEntry>& out) {
  Append(out, family::kCharacterEffect, "人物修改", "效果", menu::items::kCharacterEffects);
}

}  // namespace catalogue
