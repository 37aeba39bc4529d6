#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/PatchEntry.h"
#include "menu/SwapLists.h"

namespace catalogue {

// One swap sub-menu: its path and the list the menu shows there. Each target of the list
// (separators and greyed items are skipped) is one command of the family.
struct SwapGroup {
  std::string_view menu;  // captions joined by " > "
  std::span<const menu::SwapItem> items;
};

// One pass of a swap: the code searched and the record list that keeps its hits.
struct SwapSearch {
  std::string_view code;
  std::string_view recordList;
};

common::CommandKey SwapKey(std::string_view menu, std::string_view caption);

// One RecordedText step per search, each writing `code`, in the given order.
std::vector<PatchStep> SwapSteps(std::span<const SwapSearch> searches, std::string_view code);

}  // namespace catalogue
