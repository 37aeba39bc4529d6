#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Unlimited-item swaps: an event item's code (`from`) becomes a digit string of the same
// length (`code`), so one item in the bag can be used without end. Hits are recorded; no
// restore item is added.

namespace {

namespace swap = menu::swap;
using menu::SwapItem;

constexpr SwapGroup kGroup = {"综合修改 > 昆仑山", swap::kKunlunItems};
constexpr std::string_view kRecordList = ui::main::列表框_昆仑山;

}  // namespace

std::vector<PatchEntry> UnlimitedItemSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const SwapItem& item : kGroup.items) {
    if (!item.IsTarget()) continue;
    const SwapSearch search[] = {{item.from, kRecordList}};
    PatchEntry e;
    e.key = SwapKey(kGroup.menu, item.caption);
    e.family = family::kUnlimitedItemSwap;
    e.steps = SwapSteps(search, item.code);
    e.doneText = std::string(item.caption)
                     .append(" 修改成功 至少有一个")
                     .append(item.NameInTexts())
                     .append("，就可以无限使用");
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace catalogue
