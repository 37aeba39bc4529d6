#include <string>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "menu/ItemLists.h"

namespace catalogue {

// Each "火猿改…" command turns the 火猿 name of a pet record into another pet's; the
// "打不开背包恢复" command right after it turns that name back.
void AppendPetSwaps(std::vector<PatchEntry>& out) {
  namespace items = menu::items;
  const menu::SwapItem* swap = nullptr;  // the command the next revert undoes
  int occurrence = 0;                    // the revert commands share one caption
  for (const menu::SwapItem& row : items::kPetSwaps) {
    if (!row.IsTarget()) continue;
    if (row.caption != items::kPetRevert.caption) {
      swap = &row;
      out.push_back(OneShotEntry(family::kPetSwap, MenuPath({"宠物修改", "宠物", row.caption}),
                                 {HexStep(items::kMonkeyName, row.code)},
                                 std::string(row.caption) + " 修改成功 耗时：", Seconds::Yes));
      continue;
    }
    if (swap == nullptr) continue;
    // The first revert reports without the seconds; the others with them.
    const bool first = occurrence == 0;
    const std::string revertDone = std::string(swap->caption) + "[" + std::string(row.caption) +
                                   "]  修改成功" + (first ? "" : " 耗时：");
    out.push_back(OneShotEntry(family::kPetSwap, MenuPath({"宠物修改", "宠物", row.caption}),
                               {HexStep(swap->code, row.code)}, revertDone,
                               first ? Seconds::No : Seconds::Yes, occurrence));
    ++occurrence;
  }
}

}  // namespace catalogue
