#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "menu/ItemLists.h"

namespace catalogue {

// The code of 赤烟手套 is replaced by the chosen pet equipment's code.
namespace {

// The glove itself changes nothing but still takes its time, like the others.
constexpr int kGlovePauseMs = 2500;

std::string DoneText(std::string_view caption) { return std::string(caption) + " 修改完毕 耗时："; }

}  // namespace

void AppendPetEquipmentSwaps(std::vector<PatchEntry>& out) {
  const menu::SwapItem& glove = menu::items::kPetGlove;
  for (const menu::SwapItem& item : menu::items::kPetEquipment) {
    if (!item.IsTarget()) continue;
    const bool isGlove = item.caption == glove.caption;
    std::vector<PatchStep> steps;
    if (!isGlove) steps.push_back(PlainStep(glove.code, item.code));
    PatchEntry entry =
        OneShotEntry(family::kPetEquipmentSwap, MenuPath({"宠物修改", "装备", item.caption}),
                     std::move(steps), DoneText(item.caption), Seconds::Yes);
    if (isGlove) entry.pauseMs = kGlovePauseMs;
    out.push_back(std::move(entry));
  }
}

}  // namespace catalogue
