#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "menu/ItemLists.h"

namespace catalogue {

// The game writes a skill as its code, "~" and the level ("lyfb~1"). A two-level skill is
// raised from 1 to 2; a three-level one from 1 to 2 and then from 2 to 3, so that the second
// pass also lifts what the first one wrote.
namespace {

bool HasThirdLevel(const menu::SwapItem& skill) { return skill.note.ends_with("改三级"); }

std::string Level(std::string_view code, char level) { return std::string(code) + "~" + level; }

}  // namespace

void AppendSkillLevels(std::vector<PatchEntry>& out) {
  for (const menu::SwapItem& character : menu::items::kCharacterSkills) {
    for (const menu::SwapItem& skill : character.Items()) {
      if (!skill.IsTarget()) continue;
      std::vector<PatchStep> steps{PlainStep(Level(skill.code, '1'), Level(skill.code, '2'))};
      if (HasThirdLevel(skill))
        steps.push_back(PlainStep(Level(skill.code, '2'), Level(skill.code, '3')));
      std::string done = std::string(skill.NameInTexts()) + " " + std::string(skill.note) +
                         " 修改成功 耗时：";
      out.push_back(OneShotEntry(family::kSkillLevel,
                                 MenuPath({"人物修改", "技能", character.caption, skill.caption}),
                                 std::move(steps), done, Seconds::Yes));
    }
  }
}

}  // namespace catalogue
