#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Unlimited-item swaps: an event item's code becomes a digit string of the same length, so
// one item in the bag can be used without end. Hits are recorded; no restore item is added.

namespace {

struct UnlimitedItem {
  std::string_view caption;
  std::string_view search;
  std::string_view replace;
  std::string_view doneText;
};

constexpr std::string_view kMenu = "综合修改 > 昆仑山";
constexpr std::string_view kRecordList = ui::main::列表框_昆仑山;

constexpr UnlimitedItem kItems[] = {
    {"无限鞭炮", "bianpao", "1234567", "无限鞭炮 修改成功 至少有一个鞭炮，就可以无限使用"},
    {"无限烟花", "yanhua", "123456", "无限烟花 修改成功 至少有一个烟花，就可以无限使用"},
    {"无限灯笼", "denglong", "12345678", "无限灯笼 修改成功 至少有一个灯笼，就可以无限使用"},
};

}  // namespace

std::vector<PatchEntry> UnlimitedItemSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const UnlimitedItem& item : kItems) {
    const SwapSearch search[] = {{item.search, kRecordList}};
    PatchEntry e;
    e.key = SwapKey(kMenu, item.caption);
    e.family = family::kUnlimitedItemSwap;
    e.steps = SwapSteps(search, item.replace);
    e.doneText = std::string(item.doneText);
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace catalogue
