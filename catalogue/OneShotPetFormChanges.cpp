#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "menu/ItemLists.h"

namespace catalogue {

// A pet's form is part of its code; one pass turns one form code into another.
namespace {

namespace items = menu::items;

// Captions that say 改 are reported with 变, except for the one pet whose text keeps 改.
std::string DoneText(const menu::SwapItem& pet, const menu::SwapItem& change) {
  std::string text(change.caption);
  if (pet.caption != items::kTigerMarshal.caption) {
    const std::string said = "形态改";
    if (auto at = text.find(said); at != std::string::npos) text.replace(at, said.size(), "形态变");
  }
  return text + "  修改成功 耗时：";
}

}  // namespace

void AppendPetFormChanges(std::vector<PatchEntry>& out) {
  for (const menu::SwapItem& pet : items::kPetForms) {
    const bool hex = pet.caption == items::kTigerMarshal.caption;
    for (const menu::SwapItem& change : pet.Items()) {
      PatchStep step =
          hex ? HexStep(change.from, change.code) : PlainStep(change.from, change.code);
      out.push_back(OneShotEntry(family::kPetFormChange,
                                 MenuPath({"宠物修改", "形态", pet.caption, change.caption}), {step},
                                 DoneText(pet, change), Seconds::Yes));
    }
  }
}

}  // namespace catalogue
