#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// The game writes a skill as its code, "~" and the level ("lyfb~1"). A two-level skill is
// raised from 1 to 2; a three-level one from 1 to 2 and then from 2 to 3, so that the second
// pass also lifts what the first one wrote.
namespace {

struct SkillLevel {
  std::string_view character;
  std::string_view caption;
  std::string_view code;
  std::string_view phrase;  // the level phrase of the done text
};

constexpr SkillLevel kSkills[] = {
    {"悟空", "升龙斩", "slz", "一级改二级"},        {"悟空", "重斩", "zz", "一级改二级"},
    {"悟空", "嗜血", "sx", "一级改二级"},           {"悟空", "七十二斩", "qsez", "一级改二级"},
    {"悟空", "火魔斩", "hmz", "一或二级改三级"},    {"悟空", "烈焰闪", "lys", "一改二级"},
    {"悟空", "火炎突击", "hytj", "一改二级"},       {"悟空", "烈焰风暴", "lyfb", "一改二级"},
    {"悟空", "筋斗云", "jdy", "一改二级"},          {"悟空", "火眼金睛", "hyjj", "一或二级改三级"},
    {"唐僧", "圣光球", "sgq", "一级改二级"},        {"唐僧", "沐雨回春", "myhc", "一级改二级"},
    {"唐僧", "紧箍咒", "jkz", "一级改二级"},        {"唐僧", "天降甘露", "tjgl", "一级改二级"},
    {"唐僧", "九环圣经", "jhsj", "一或二级改三级"}, {"唐僧", "冰龙波", "blb", "一级改二级"},
    {"唐僧", "玄冰阵", "xbz", "一级改二级"},        {"唐僧", "水幻影", "shy", "一级改二级"},
    {"唐僧", "水精通", "sjt", "一级改二级"},        {"八戒", "盾击", "dj", "一级改二级"},
    {"八戒", "圣盾", "sd", "一级改二级"},           {"八戒", "刃甲", "rj", "一级改二级"},
    {"八戒", "战争怒吼", "zznh", "一级改二级"},     {"八戒", "圣御之墙", "syzq", "一或二级改三级"},
    {"八戒", "碎石破", "ssp", "一级改二级"},        {"八戒", "地滚球", "dgq", "一级改二级"},
    {"八戒", "巨石破", "jsp", "一级改二级"},        {"八戒", "旋滚球", "xgq", "一级改二级"},
    {"八戒", "土魔刺", "tmc", "一或二级改三级"},    {"沙僧", "瘴气", "zq", "一级改二级"},
    {"沙僧", "剧毒阵", "jdz", "一级改二级"},        {"沙僧", "猛毒素", "mds", "一级或二级改三级"},
    {"沙僧", "麻痹药剂", "mbyj", "一级改二级"},     {"沙僧", "巫毒娃娃", "wdww", "一级改二级"},
    {"沙僧", "强力击", "qlj", "一级改二级"},        {"沙僧", "腾空击", "tkj", "一级改二级"},
    {"沙僧", "多重击", "dcj", "一级改二级"},        {"沙僧", "木魔舞", "mmw", "一级或二级改三级"},
    {"沙僧", "绿叶标记", "lybj", "一级改二级"},
};

bool HasThirdLevel(const SkillLevel& skill) { return skill.phrase.ends_with("改三级"); }

std::string Level(std::string_view code, char level) { return std::string(code) + "~" + level; }

// One skill is written otherwise in its text than in its caption.
std::string_view NameInText(std::string_view caption) {
  return caption == "圣御之墙" ? std::string_view("圣域之墙") : caption;
}

}  // namespace

void AppendSkillLevels(std::vector<PatchEntry>& out) {
  for (const SkillLevel& skill : kSkills) {
    std::vector<PatchStep> steps{PlainStep(Level(skill.code, '1'), Level(skill.code, '2'))};
    if (HasThirdLevel(skill))
      steps.push_back(PlainStep(Level(skill.code, '2'), Level(skill.code, '3')));
    std::string done = std::string(NameInText(skill.caption)) + " " + std::string(skill.phrase) +
                       " 修改成功 耗时：";
    out.push_back(OneShotEntry(family::kSkillLevel,
                               MenuPath({"人物修改", "技能", skill.character, skill.caption}),
                               std::move(steps), done, Seconds::Yes));
  }
}

}  // namespace catalogue
