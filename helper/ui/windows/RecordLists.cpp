/*
 * Holds the fixed table of record list controls by group and answers two questions from it: the
 * names of all lists, and whether a control is one of them. Both answers walk the same table, so a
 * list added to a group is known to both at once.
 */
#include "helper/ui/RecordLists.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace ui {
namespace {

// Joins one prefix to each word in the order given: "列表框_商店_" with "丝绸" gives "列表框_商店_丝绸".
std::vector<std::string> Prefixed(std::string_view prefix, std::initializer_list<std::string_view> words) {
  std::vector<std::string> out;
  for (std::string_view w : words) out.push_back(std::string(prefix) + std::string(w));
  return out;
}

}  // namespace

const std::vector<RecordGroup>& RecordGroups() {
  // Built on the first call and kept from then on, so callers may hold the returned reference. The
  // 水下商店 group mixes the prefixes 商店 and 水下, which is why its names are written out in full
  // instead of going through Prefixed.
  static const std::vector<RecordGroup> groups = {
      {"分组框_合成修改列表框", "合成修改",
       Prefixed("列表框_合成_", {"一品生命丹", "四级强化石", "天庭战神", "太极八卦", "宣花葫芦", "枯叶灵",
                                 "混元珍珠伞", "牛魔王", "神秘商人", "紫金铃铛", "花宴", "转轮王", "青云剑",
                                 "风灵珠"})},
      {"分组框_反串使用列表框1", "BOSS掉宝",
       Prefixed("列表框_副本掉宝_",
                {"一重神火", "一重神铁", "一重神铁1", "丝绸", "二重神火", "二重神铁", "净坛", "夷图", "宣花坠",
                 "山河社稷图", "斗战", "旃檀", "月牙铲", "檀木", "玄铁", "玉净瓶阳碎片", "玉净瓶阴碎片",
                 "玉净瓶阴碎片1", "玲珑玉制作书", "琉璃", "祁水", "若禅", "行者服", "行者棍", "袈裟", "金身", "钉耙",
                 "长衫", "长袍", "青云冰刀", "青云法袍"})},
      {"分组框1", "任务奖励",
       Prefixed("列表框_任务奖励_", {"三重神火", "三重神火1", "二级仙女石", "二级昆仑玉", "二重神火", "二重神铁",
                                     "五重神火", "冰雪精灵", "刚石精灵", "四重神火", "宣花葫芦", "抗性", "炎马精灵",
                                     "烈火精灵", "赤烟头盔", "赤焰战靴", "辉煌", "避水珠", "龙女的眼泪"})},
      {"分组框_勋章使用列表框", "勋章使用", {"列表框_使用_钻石勋章", "列表框_使用_黄金勋章"}},
      {"分组框_其他综合列表框", "其他综合", {"列表框_宠物_精灵", "列表框_宠物_装备", "列表框_错位"}},
      {"分组框_水下商店列表框", "水下商店",
       {"列表框_商店_普通神秘商人", "列表框_水下_一级强化石", "列表框_水下_水灵珠碎片", "列表框_水下_龙女的眼泪",
        "列表框_水下_龙王令", "列表框_水下_龟丞相的遗言"}},
      {"分组框_神秘商店列表框", "神秘商店",
       Prefixed("列表框_商店_", {"一级强化石", "丝绸", "檀木", "水灵珠碎片", "玄铁", "腾空击二级"})},
      {"分组框_反串合成列表框", "反串合成",
       Prefixed("列表框_反串合成_",
                {"一品生命丹", "不朽花翼", "仙茅", "史诗转轮王", "合精良转轮王", "混元灵仗", "混元珍珠伞", "混元雷叉",
                 "混元龙铠", "破幻花链", "硫磺", "紫金开山斧", "紫金轻甲", "紫金铃铛", "紫金镔铁棍", "花宴", "镇魂花坠",
                 "青云冰刀", "青云剑", "青云手镯", "青云法袍", "鲮鲤"})},
      {"分组框_反串使用列表框", "反串使用",
       Prefixed("列表框_反串使用_", {"一品生命丹", "三倍经验丹", "丝绸", "大经验药水", "孟婆药剂", "新年红灯笼",
                                     "檀木", "灵魂药水", "玄铁", "珍珠", "还童丹", "还魂丹", "长生丹"})},
      {"", "", {"列表框_昆仑山", "列表框_综合"}},
  };
  return groups;
}

// Returns a fresh vector in table order, group after group; changing it leaves the table alone.
std::vector<std::string> RecordListNames() {
  std::vector<std::string> out;
  for (const RecordGroup& g : RecordGroups()) out.insert(out.end(), g.lists.begin(), g.lists.end());
  return out;
}

// Compares whole names exactly, so a prefix or a group's own name does not count as a list.
bool IsRecordList(const std::string& control) {
  for (const RecordGroup& g : RecordGroups())
    if (std::find(g.lists.begin(), g.lists.end(), control) != g.lists.end()) return true;
  return false;
}

}  // namespace ui
