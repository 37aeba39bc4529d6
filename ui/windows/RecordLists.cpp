/*
 * Holds the one table that says which record lists exist and which group box each belongs to. The
 * main window builds its hidden list controls from RecordGroups, while the two functions below
 * derive a flat list of names and a membership test from the same table. An entry added to the
 * table therefore reaches all three without further changes, provided its control name exists in
 * MainControls.h.
 */
#include "ui/RecordLists.h"

#include "ui/controls/MainControls.h"

#include <algorithm>
#include <string_view>

namespace ui {

// Each entry gives the group box, its caption and its lists. Go by the caption to see what a group
// is for, since a box name can mislead: 分组框_反串使用列表框1 is captioned "BOSS掉宝". The order matters to
// the layout, which stacks the groups and fills their grids in table order.
const std::vector<RecordGroup>& RecordGroups() {
  static const std::vector<RecordGroup> groups = {
      {main::分组框_合成修改列表框, "合成修改",
       {main::列表框_合成_一品生命丹, main::列表框_合成_四级强化石, main::列表框_合成_天庭战神, main::列表框_合成_太极八卦, main::列表框_合成_宣花葫芦, main::列表框_合成_枯叶灵, main::列表框_合成_混元珍珠伞, main::列表框_合成_牛魔王, main::列表框_合成_神秘商人, main::列表框_合成_紫金铃铛, main::列表框_合成_花宴, main::列表框_合成_转轮王, main::列表框_合成_青云剑, main::列表框_合成_风灵珠}},
      {main::分组框_反串使用列表框1, "BOSS掉宝",
       {main::列表框_副本掉宝_一重神火, main::列表框_副本掉宝_一重神铁, main::列表框_副本掉宝_一重神铁1, main::列表框_副本掉宝_丝绸, main::列表框_副本掉宝_二重神火, main::列表框_副本掉宝_二重神铁, main::列表框_副本掉宝_净坛, main::列表框_副本掉宝_夷图, main::列表框_副本掉宝_宣花坠, main::列表框_副本掉宝_山河社稷图, main::列表框_副本掉宝_斗战, main::列表框_副本掉宝_旃檀, main::列表框_副本掉宝_月牙铲, main::列表框_副本掉宝_檀木, main::列表框_副本掉宝_玄铁, main::列表框_副本掉宝_玉净瓶阳碎片, main::列表框_副本掉宝_玉净瓶阴碎片, main::列表框_副本掉宝_玉净瓶阴碎片1, main::列表框_副本掉宝_玲珑玉制作书, main::列表框_副本掉宝_琉璃, main::列表框_副本掉宝_祁水, main::列表框_副本掉宝_若禅, main::列表框_副本掉宝_行者服, main::列表框_副本掉宝_行者棍, main::列表框_副本掉宝_袈裟, main::列表框_副本掉宝_金身, main::列表框_副本掉宝_钉耙, main::列表框_副本掉宝_长衫, main::列表框_副本掉宝_长袍, main::列表框_副本掉宝_青云冰刀, main::列表框_副本掉宝_青云法袍}},
      {main::分组框1, "任务奖励",
       {main::列表框_任务奖励_三重神火, main::列表框_任务奖励_三重神火1, main::列表框_任务奖励_二级仙女石, main::列表框_任务奖励_二级昆仑玉, main::列表框_任务奖励_二重神火, main::列表框_任务奖励_二重神铁, main::列表框_任务奖励_五重神火, main::列表框_任务奖励_冰雪精灵, main::列表框_任务奖励_刚石精灵, main::列表框_任务奖励_四重神火, main::列表框_任务奖励_宣花葫芦, main::列表框_任务奖励_抗性, main::列表框_任务奖励_炎马精灵, main::列表框_任务奖励_烈火精灵, main::列表框_任务奖励_赤烟头盔, main::列表框_任务奖励_赤焰战靴, main::列表框_任务奖励_辉煌, main::列表框_任务奖励_避水珠, main::列表框_任务奖励_龙女的眼泪}},
      {main::分组框_勋章使用列表框, "勋章使用",
       {main::列表框_使用_钻石勋章, main::列表框_使用_黄金勋章}},
      {main::分组框_其他综合列表框, "其他综合",
       {main::列表框_宠物_精灵, main::列表框_宠物_装备, main::列表框_错位}},
      {main::分组框_水下商店列表框, "水下商店",
       {main::列表框_商店_普通神秘商人, main::列表框_水下_一级强化石, main::列表框_水下_水灵珠碎片, main::列表框_水下_龙女的眼泪, main::列表框_水下_龙王令, main::列表框_水下_龟丞相的遗言}},
      {main::分组框_神秘商店列表框, "神秘商店",
       {main::列表框_商店_一级强化石, main::列表框_商店_丝绸, main::列表框_商店_檀木, main::列表框_商店_水灵珠碎片, main::列表框_商店_玄铁, main::列表框_商店_腾空击二级}},
      {main::分组框_反串合成列表框, "反串合成",
       {main::列表框_反串合成_一品生命丹, main::列表框_反串合成_不朽花翼, main::列表框_反串合成_仙茅, main::列表框_反串合成_史诗转轮王, main::列表框_反串合成_合精良转轮王, main::列表框_反串合成_混元灵仗, main::列表框_反串合成_混元珍珠伞, main::列表框_反串合成_混元雷叉, main::列表框_反串合成_混元龙铠, main::列表框_反串合成_破幻花链, main::列表框_反串合成_硫磺, main::列表框_反串合成_紫金开山斧, main::列表框_反串合成_紫金轻甲, main::列表框_反串合成_紫金铃铛, main::列表框_反串合成_紫金镔铁棍, main::列表框_反串合成_花宴, main::列表框_反串合成_镇魂花坠, main::列表框_反串合成_青云冰刀, main::列表框_反串合成_青云剑, main::列表框_反串合成_青云手镯, main::列表框_反串合成_青云法袍, main::列表框_反串合成_鲮鲤}},
      {main::分组框_反串使用列表框, "反串使用",
       {main::列表框_反串使用_一品生命丹, main::列表框_反串使用_三倍经验丹, main::列表框_反串使用_丝绸, main::列表框_反串使用_大经验药水, main::列表框_反串使用_孟婆药剂, main::列表框_反串使用_新年红灯笼, main::列表框_反串使用_檀木, main::列表框_反串使用_灵魂药水, main::列表框_反串使用_玄铁, main::列表框_反串使用_珍珠, main::列表框_反串使用_还童丹, main::列表框_反串使用_还魂丹, main::列表框_反串使用_长生丹}},
      {"", "",
       {main::列表框_昆仑山, main::列表框_综合}},
  };
  return groups;
}

// Flattens the table group by group, keeping the order inside each. The names are copied into
// strings, so the caller owns the result and may change it without touching the table.
std::vector<std::string> RecordListNames() {
  std::vector<std::string> out;
  for (const RecordGroup& g : RecordGroups())
    for (std::string_view list : g.lists) out.emplace_back(list);
  return out;
}

// Compares the whole name and is case-sensitive, so 列表框_副本掉宝_一重神铁 and the same name with a 1 at
// the end are two different lists. Searches group by group and stops at the first hit; an unknown
// name gives false.
bool IsRecordList(const std::string& control) {
  for (const RecordGroup& g : RecordGroups())
    if (std::find(g.lists.begin(), g.lists.end(), control) != g.lists.end()) return true;
  return false;
}

}  // namespace ui
