#include <string>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "menu/ItemLists.h"

namespace catalogue {

// A pet's skill code, kept as UTF-16LE text, is replaced by another skill's code: one command
// per target of each source skill's sub-menu.
void AppendPetSkillSwaps(std::vector<PatchEntry>& out) {
  for (const menu::SwapItem& source : menu::items::kPetSkillSources) {
    for (const menu::SwapItem& target : source.Items()) {
      if (!target.IsTarget()) continue;
      std::string done = std::string(source.caption) + "改" + std::string(target.NameInTexts()) +
                         "  修改成功 耗时：";
      out.push_back(OneShotEntry(family::kPetSkillSwap,
                                 MenuPath({"宠物修改", "技能", source.caption, target.caption}),
                                 {HexStep(source.from, target.code)}, done, Seconds::Yes));
    }
  }
}

}  // namespace catalogue
