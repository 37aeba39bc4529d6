#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/PatchEntry.h"

namespace catalogue {

// A command of a swap family: its caption, the item code it writes, and the item's name in
// the status and restore texts where the game calls it otherwise than the caption does.
struct SwapTarget {
  std::string_view caption;
  std::string_view code;
  std::string_view textName = {};

  std::string_view NameInTexts() const { return textName.empty() ? caption : textName; }
};

// The commands of one sub-menu, in menu order.
struct SwapGroup {
  std::string_view menu;  // captions joined by " > "
  std::span<const SwapTarget> targets;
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
