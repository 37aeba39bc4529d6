#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// A pet's skill code, kept as UTF-16LE text, is replaced by another skill's code.
namespace {

struct SkillCode {
  std::string_view caption;
  std::string_view code;  // UTF-16LE hex byte text
};

constexpr SkillCode kSources[] = {
    {"天生蛮力", "74 00 73 00 6D 00 6C 00"},  // tsml
    {"自然守护", "7A 00 72 00 73 00 68 00"},  // zrsh
    {"生命祝福", "72 00 6D 00 7A 00 66 00"},  // rmzf
    {"魔法庇佑", "6D 00 66 00 62 00 79 00"},  // mfby
    {"魔法加成", "6D 00 66 00 6A 00 63 00"},  // mfjc
    {"防御加成", "66 00 79 00 6A 00 63 00"},  // fyjc
    {"生命加成", "73 00 6D 00 6A 00 63 00"},  // smjc
    {"攻击加成", "67 00 6A 00 6A 00 63 00"},  // gjjc
};

constexpr SkillCode kTargets[] = {
    {"嗜血虎爪", "73 00 78 00 68 00 7A 00"},  // sxhz
    {"横扫千军", "68 00 73 00 71 00 6A 00"},  // hsqj
    {"同心链接", "74 00 78 00 6C 00 6A 00"},  // txlj
    {"水湮八方", "73 00 79 00 62 00 68 00"},  // sybh
    {"不死火鸟", "62 00 73 00 68 00 6E 00"},  // bshn
    {"闪电冲刺", "73 00 66 00 63 00 63 00"},  // sfcc
    {"七星陨落", "71 00 78 00 79 00 6C 00"},  // qxyl
    {"地火燎原", "64 00 68 00 6C 00 79 00"},  // dhly
    {"八荒俱灭", "62 00 68 00 6A 00 6D 00"},  // bhjm
    {"雷霆万钧", "6C 00 74 00 77 00 6A 00"},  // ltwj
    {"蛮力践踏", "6D 00 6C 00 6A 00 74 00"},  // mljt
    {"蛮力冲撞", "6D 00 6E 00 63 00 7A 00"},  // mncz
    {"回旋飞镖", "68 00 78 00 66 00 62 00"},  // hxfb
    {"狂魔闪空", "6B 00 6D 00 73 00 6B 00"},  // kmsk
    {"火花践踏", "68 00 79 00 6A 00 74 00"},  // hyjt
    {"火焰奔腾", "68 00 79 00 6A 00 74 00"},  // hyjt
    {"九魂归元", "6A 00 68 00 67 00 79 00"},  // jhgy
    {"猛虎下山", "6D 00 68 00 78 00 73 00"},  // mhxs
};

// The first source lists its targets in an order of its own.
constexpr std::string_view kFirstSourceOrder[] = {
    "嗜血虎爪", "横扫千军", "同心链接", "水湮八方", "不死火鸟", "闪电冲刺",
    "七星陨落", "地火燎原", "八荒俱灭", "雷霆万钧", "蛮力践踏", "蛮力冲撞",
    "回旋飞镖", "狂魔闪空", "火花践踏", "火焰奔腾", "九魂归元", "猛虎下山",
};

constexpr std::string_view kOtherSourcesOrder[] = {
    "嗜血虎爪", "横扫千军", "同心链接", "水湮八方", "不死火鸟", "地火燎原",
    "闪电冲刺", "雷霆万钧", "七星陨落", "八荒俱灭", "回旋飞镖", "蛮力冲撞",
    "蛮力践踏", "狂魔闪空", "火花践踏", "火焰奔腾", "九魂归元", "猛虎下山",
};

// Under the first source this target carries a code of its own (hybt).
constexpr std::string_view kFirstSourceFlameTarget = "火焰奔腾";
constexpr std::string_view kFirstSourceFlameCode = "68 00 79 00 62 00 74 00";

std::string_view TargetCode(std::string_view caption) {
  for (const SkillCode& target : kTargets) {
    if (target.caption == caption) return target.code;
  }
  return {};
}

// The done texts write one target under another name than its caption.
std::string_view NameInText(std::string_view caption) {
  return caption == "水湮八方" ? std::string_view("水湮八荒") : caption;
}

}  // namespace

void AppendPetSkillSwaps(std::vector<PatchEntry>& out) {
  bool first = true;
  for (const SkillCode& source : kSources) {
    const auto& order = first ? kFirstSourceOrder : kOtherSourcesOrder;
    for (std::string_view target : order) {
      std::string_view code =
          (first && target == kFirstSourceFlameTarget) ? kFirstSourceFlameCode : TargetCode(target);
      std::string done = std::string(source.caption) + "改" + std::string(NameInText(target)) +
                         "  修改成功 耗时：";
      out.push_back(OneShotEntry(family::kPetSkillSwap,
                                 MenuPath({"宠物修改", "技能", source.caption, target}),
                                 {HexStep(source.code, code)}, done, Seconds::Yes));
    }
    first = false;
  }
}

}  // namespace catalogue
