/*
 * Builds the catalogue rows whose commands run as guided flows. Each starts from OneShotEntry, may
 * gain a question through AskingFirst, and is stamped by Guided just before it joins the list.
 * Nothing runs here: a row supplies a key, texts and those steps that are fixed, and the flow
 * takes over from there. The rows count towards the sizes in the family index, under the general,
 * forge, pet value and guided step families.
 */
#include "catalogue/GuidedEntryRows.h"

#include <utility>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

namespace {

// Changes the behaviour alone, so texts, steps and question set earlier survive. A row pushed
// without this wrapper keeps whatever behaviour OneShotEntry left in it.
PatchEntry Guided(PatchEntry entry) {
  entry.behaviour = PatchBehaviour::Guided;
  return entry;
}

// Its replacement is the number the player types; the row keeps the search side only.
constexpr const char* kTypedNumber = "";

constexpr int kWantedOrderRestoreCode = 100;
// Differs from the wanted-order code, so the two rows here that offer a restore don't share one.
constexpr int kPetFullLevelRestoreCode = 101;

}  // namespace

std::vector<PatchEntry> GuidedEntryRows() {
  std::vector<PatchEntry> rows;

  // The step list is empty: this row brings only texts, a question and its restore data.
  PatchEntry wantedOrder =
      OneShotEntry(family::kGeneral, MenuPath({"综合修改", "逆天", "无限通缉令修改"}), {},
                   "修改成功 ！ 可以尽情领取奖励！ 耗时：", Seconds::Yes);
  wantedOrder.runningText = "正在搜索……";
  wantedOrder.restoreCaption = "无限通缉令";
  wantedOrder.restoreCode = kWantedOrderRestoreCode;
  rows.push_back(Guided(AskingFirst(std::move(wantedOrder), "你是否接受了通缉令？")));

  // The question goes on at Ok, not at the default Yes, so the flow must offer that answer.
  rows.push_back(Guided(AskingFirst(
      OneShotEntry(family::kGeneral, MenuPath({"综合修改", "逆天", "废存档[慎用]"}),
                   {PlainStep("pass", "sgzz")},
                   "废存档 修改完毕  保存刷新后重新进存档，进入地图，你会……[无恢复]", Seconds::No),
      "你真的要亲手毁掉这个帐号吗？", ConfirmQuestion::GoOnWhen::Ok)));

  rows.push_back(Guided(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "战力疯狂提升"}),
                                     {DoubleStep("0.10000000", kTypedNumber)},
                                     "修改战斗力  修改完成 耗时：", Seconds::Yes)));

  rows.push_back(Guided(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "逆天", "重铸增长值"}),
                                     {DoubleStep("0.1000000", kTypedNumber)},
                                     "重铸增长值  修改完毕", Seconds::No)));

  // Both numbers are fixed here, 1 to -80, so nothing is typed. The done text tells the player to
  // restore later, which is why the row carries a restore caption and code.
  PatchEntry fullLevel = OneShotEntry(
      family::kPetValue, MenuPath({"宠物修改", "综合", "宠物速满级", "点此开启宠物满级之旅"}),
      {DoubleStep("1.0000000000", "-80")}, "宠物满级之旅 开启成功，到了满级后一定要还原",
      Seconds::No);
  fullLevel.runningText = "宠物满级之旅 正在开启";
  fullLevel.restoreCaption = "宠物满级之旅";
  fullLevel.restoreCode = kPetFullLevelRestoreCode;
  rows.push_back(Guided(std::move(fullLevel)));

  // Plain timed steps whose texts tell the player the next step in the game.
  rows.push_back(Guided(OneShotEntry(
      family::kGuidedStep, MenuPath({"人物修改", "成长", "人物等级", "1.获取风灵珠碎片"}),
      {PlainStep("ptddp", "flzsp")},
      "现在请进入天宫道，打怪获得一个风灵珠碎片后保存刷新进行第二步[最好开小怪爆率100%] 耗时：",
      Seconds::Yes)));
  rows.push_back(Guided(OneShotEntry(
      family::kGuidedStep, MenuPath({"人物修改", "成长", "人物等级", "2.合成大经验药水"}),
      {PlainStep("wpflz", "djyys")},
      "现在请放入三个风灵珠碎片合成出一个大经验药水后保存刷新进行第三步 耗时：", Seconds::Yes)));
  rows.push_back(Guided(OneShotEntry(
      family::kGuidedStep, MenuPath({"人物修改", "转职", "开始转职"}), {PlainStep("wpxt", "zmsb")},
      "现在请打开神秘商店，看到有一个空白的物品就疯狂点击[购买]，接着关闭返回主菜单点[新的开始]"
      "，之后创建新角色覆盖原有的即可 耗时：",
      Seconds::Yes)));
  return rows;
}

}  // namespace catalogue
