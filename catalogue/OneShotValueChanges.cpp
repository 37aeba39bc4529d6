#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// Numbers of the game's formulas (and one item code); every row shows the seconds.
namespace {

struct ValueChange {
  const char* caption;
  PatchKind kind;
  const char* search;
  const char* replace;
  const char* doneText;
};

PatchStep StepOf(const ValueChange& row) {
  return row.kind == PatchKind::PlainText ? PlainStep(row.search, row.replace)
                                          : DoubleStep(row.search, row.replace);
}

constexpr ValueChange kPetValues[] = {
    {"遇见宝宝几率100%        [暂时]", PatchKind::DoubleNumber, "0.2000000", "1000",
     "遇见几率100%  修改成功 耗时："},
    {"装备等级[精良+9后]      [永久]", PatchKind::PlainText, "otherEquip54", "otherEquip1E9",
     "强化装备变态  修改成功 耗时："},
    {"宠物资质[还童刷新再还童][永久]", PatchKind::DoubleNumber, "1.3000000", "1000",
     "资质修改 修改成功 耗时："},
    {"变态攻击[改完升一级]    [暂时]", PatchKind::DoubleNumber, "0.015000", "99999",
     "宠物变态攻击  修改成功 耗时："},
    {"变态血魔[改完升一级]    [暂时]", PatchKind::DoubleNumber, "0.080000", "1086",
     "宠物变态血魔  修改成功 耗时："},
    {"变态防御[改完升一级]    [暂时]", PatchKind::DoubleNumber, "0.0100000000", "99",
     "修改宠物变态防御成功，（去升一级看看防御迎接惊喜把）"},
};

constexpr ValueChange kCharacterEffects[] = {
    {"八戒刃甲出现几率100%", PatchKind::DoubleNumber, "0.1000000", "1",
     "八戒刃甲100% 修改成功[注：部分魔抗小怪会无敌] 耗时："},
    {"唐僧天降甘露回血100%", PatchKind::DoubleNumber, "0.3", "1",
     "唐僧天降甘露回血100% 修改成功 耗时："},
    {"唐僧紧箍咒承受伤害0%", PatchKind::DoubleNumber, "0.3000000", "0",
     "唐僧紧箍咒承受伤害0% 修改成功 耗时："},
    {"唐僧沐浴回春回血100%", PatchKind::DoubleNumber, "0.250000", "0",
     "唐僧沐浴回春回血100% 修改成功 耗时："},
    {"悟空嗜血被动增加100%", PatchKind::DoubleNumber, "0.050000", "0",
     "悟空嗜血被动增加100% 修改成功 耗时："},
    {"流邪法宝每秒无损失HP", PatchKind::DoubleNumber, "0.010000", "0",
     "流邪法宝每秒无损失HP 修改成功 耗时："},
};

}  // namespace

void AppendPetValues(std::vector<PatchEntry>& out) {
  for (const ValueChange& row : kPetValues) {
    out.push_back(OneShotEntry(family::kPetValue, MenuPath({"宠物修改", "综合", row.caption}),
                               {StepOf(row)}, row.doneText, Seconds::Yes));
  }
}

void AppendCharacterEffects(std::vector<PatchEntry>& out) {
  for (const ValueChange& row : kCharacterEffects) {
    out.push_back(OneShotEntry(family::kCharacterEffect,
                               MenuPath({"人物修改", "效果", row.caption}), {StepOf(row)},
                               row.doneText, Seconds::Yes));
  }
}

}  // namespace catalogue
