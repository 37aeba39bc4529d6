/*
 * Builds the 综合修改 rows that need no guided flow and appends them in menu order. Each comes from
 * OneShotEntry with a path, an inline list of steps and a done text; AskingFirst is wrapped round
 * the three that have the player confirm a condition. Nothing is searched or written here, the
 * rows are data for later runs. Several rows search the same word, number or bytes, so what one
 * has written decides what another can still find. Of the 55 rows the family index sets for this
 * family, 49 are appended here, so adding or dropping one upsets that count.
 */
#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// The one-shot rows of 综合修改, each with steps and texts of its own. Notes:
// - 隐藏存档: each slot writes 100000 minus its number over the five-digit "15389".
// - 十八星宿 全爆: the three other drop codes of the four become the chosen one, in three passes.
// - 土地祝福 searches the word of 神秘商店 with a blank before it and reports the same text.
// - 攻击秒杀 and 无限闪避 search a pair of doubles and change only the first of them.
// - BT经验草, 一键百万灵魂, 全屏技能, 人物一键80级, 人物装备属性 and 无限加成时间 patch
//   instruction bytes of the game's compiled code.
void AppendGeneralEntries(std::vector<PatchEntry>& out) {
  // 综合修改 › 隐藏存档
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "隐藏存档", "一号存档"}),
                             {PlainStep("15389", "99999")}, "一号存档修改成功！ 耗时：",
                             Seconds::Yes));
  // The six slot rows search the same digits. Where one has written, 15389 is gone, so another
  // slot's row finds nothing at that place until the game holds the original digits again. Both
  // texts have five characters, so the length stays the same.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "隐藏存档", "二号存档"}),
                             {PlainStep("15389", "99998")}, "二号存档  修改成功 耗时：",
                             Seconds::Yes));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "隐藏存档", "三号存档"}),
                             {PlainStep("15389", "99997")}, "三号存档  修改成功 耗时：",
                             Seconds::Yes));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "隐藏存档", "四号存档"}),
                             {PlainStep("15389", "99996")}, "四号存档  修改成功 耗时：",
                             Seconds::Yes));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "隐藏存档", "五号存档"}),
                             {PlainStep("15389", "99995")}, "五号存档  修改成功 耗时：",
                             Seconds::Yes));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "隐藏存档", "六号存档"}),
                             {PlainStep("15389", "99994")}, "六号存档  修改成功 耗时：",
                             Seconds::Yes));

  // 综合修改 › 无限副本
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "无限副本", "后羿"}), {PlainStep("houyi", "houya")},
      "无限后羿 修改成功！请进入存档你就能发现还能再次进入！[每次秒一次就得重复一次] 耗时：",
      Seconds::Yes));
  // No goOnWhen is passed, so AskingFirst uses its default and the row goes on only on Yes. The
  // question comes first because the change is meant for a player who is already on the world map.
  out.push_back(AskingFirst(
      OneShotEntry(family::kGeneral, MenuPath({"综合修改", "无限副本", "月老"}),
                   {PlainStep("yuelao", "zmsg2b")},
                   "无限月老 修改成功！请立即保存刷新即可再次进入！ 耗时：", Seconds::Yes),
      "请问您在世界地图了吗？"));
  // Only the fifth letter changes, F to S, which is enough to stop the word from matching dajiFB
  // while it keeps its six characters.
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "无限副本", "月宫"}), {PlainStep("dajiFB", "dajiSB")},
      "无限月宫 修改成功！请进入存档你就能发现还能再次进入！[每次秒一次就得重复一次] 耗时：",
      Seconds::Yes));
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "无限副本", "八仙过海"}), {PlainStep("bxgh", "cnmb")},
      "修改成功！请进入存档=>进入炼丹炉=>关掉炼丹炉=>保存刷新后就能重新进入八仙过海了！ 耗时：",
      Seconds::Yes));
  // Nine characters are searched and three given as the replacement, so unlike the rows above the
  // two texts differ in length. The same holds for the remaining rows of this group.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "无限副本", "狰狞副本"}),
                             {PlainStep("challenge", "233")},
                             "无限狰狞副本 修改成功！请立即保存刷新即可再次进入！ 耗时：",
                             Seconds::Yes));
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "无限副本", "回到过去和三太子"}),
      {PlainStep("Times", "0")},
      "无限回到过去和三太子 修改成功！请立即保存刷新即可再次进入！ 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "无限副本", "神秘商店"}),
                             {PlainStep("mysterious", "2333")},
                             "无限神秘商店 修改成功！请立即保存刷新即可再次进入！ 耗时：",
                             Seconds::Yes));
  // The leading blank is part of the search, since PlainStep doesn't trim. Each hit of this row is
  // also a hit of the 神秘商店 row, so once that one has replaced the word, this one no longer matches
  // there.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "无限副本", "土地祝福"}),
                             {PlainStep(" mysterious", "2333")},
                             "无限神秘商店 修改成功！请立即保存刷新即可再次进入！ 耗时：",
                             Seconds::Yes));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "无限副本", "守护月饼"}),
                             {PlainStep("ShouHuYueBing", "123456")},
                             "无限守护月饼副本成功 修改成功！请立即保存刷新即可再次进入！ 耗时：",
                             Seconds::Yes));

  // 综合修改 › 十八星宿
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "十八星宿", "十八星宿全爆朱雀精元"}),
      {PlainStep("zqym", "zqjy"), PlainStep("xulj", "zqjy"), PlainStep("xujy", "zqjy")},
      "十八星宿全爆朱雀精元  修改成功[还原须刷新] 耗时：", Seconds::Yes));
  // After another row of this group has run, the four codes are already one and can't be told
  // apart. If the 朱雀精元 row came first, all are zqjy, and the first pass here turns the lot into
  // zqym while the other two find nothing.
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "十八星宿", "十八星宿全爆朱雀羽毛"}),
      {PlainStep("zqjy", "zqym"), PlainStep("xulj", "zqym"), PlainStep("xujy", "zqym")},
      "十八星宿全爆朱雀羽毛  修改成功[还原须刷新] 耗时：", Seconds::Yes));
  // The order of the three passes doesn't matter: the searched codes differ from each other, and
  // xujy, the one written, isn't searched by a later pass. Searching the target too would be a
  // wasted pass.
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "十八星宿", "十八星宿全爆玄武精元"}),
      {PlainStep("zqjy", "xujy"), PlainStep("xulj", "xujy"), PlainStep("zqym", "xujy")},
      "十八星宿全爆玄武精元  修改成功[还原须刷新] 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "十八星宿", "十八星宿全爆玄武裂甲"}),
      {PlainStep("zqjy", "xulj"), PlainStep("xujy", "xulj"), PlainStep("zqym", "xulj")},
      "十八星宿全爆玄武裂甲  修改成功[还原须刷新] 耗时：", Seconds::Yes));
  // This is the first pass of the 朱雀精元 row on its own, so it leaves the two 玄武 codes as they are.
  out.push_back(
      OneShotEntry(family::kGeneral, MenuPath({"综合修改", "十八星宿", "无须材料升级朱雀阵"}),
                   {PlainStep("zqym", "zqjy")}, "无须材料升朱雀阵  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kGeneral, MenuPath({"综合修改", "十八星宿", "无须材料升级玄武阵"}),
                   {PlainStep("xulj", "xwjy")}, "无须材料升玄武阵  修改成功 耗时：", Seconds::Yes));

  // 综合修改 › 无限药园
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "无限药园", "草药100四级"}),
      {DoubleStep("0.100000", "1"), DoubleStep("0.2000000", "1"), DoubleStep("0.400000", "1")},
      "药园草药升级百分五级  修改成功[最后一级用点卷] 耗时：", Seconds::Yes));
  // The first four bytes change and the last six only narrow the search. Both sequences have ten
  // bytes, so the instructions behind them don't shift.
  out.push_back(
      OneShotEntry(family::kGeneral, MenuPath({"综合修改", "无限药园", "BT经验草"}),
                   {HexStep("8B 42 24 8B 4A 28 03 C1 8B 4D", "03 4A 1C 00 4A 28 03 C1 8B 4D")},
                   "BT经验草修改成功  收获即可 [注意：负数不要收]  耗时：", Seconds::Yes));

  // 综合修改 › 消失
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "消失", "任务按钮消失"}),
                             {PlainStep("btn_rw", "cxfzsb")},
                             "任务按钮消失  修改成功  请重新进入地图查看！要还原请刷新即可",
                             Seconds::No));
  // The four button rows write the same six characters, so the result doesn't show which name
  // stood there before. The done text gives a refresh as the way back, and no time is shown.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "消失", "宠物按钮消失"}),
                             {PlainStep("btn_cw", "cxfzsb")},
                             "宠物按钮消失  修改成功  请重新进入地图查看！要还原请刷新即可",
                             Seconds::No));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "消失", "背包按钮消失"}),
                             {PlainStep("btn_bb", "cxfzsb")},
                             "背包按钮消失  修改成功  请重新进入地图查看！要还原请刷新即可",
                             Seconds::No));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "消失", "技能按钮消失"}),
                             {PlainStep("btn_jn", "cxfzsb")},
                             "技能按钮消失  修改成功  请重新进入地图查看！要还原请刷新即可",
                             Seconds::No));

  // 综合修改 › 逆天
  out.push_back(AskingFirst(
      OneShotEntry(family::kGeneral, MenuPath({"综合修改", "逆天", "强化满暴击"}),
                   {DoubleStep("0.0200", "9999")}, "强化满暴击  修改成功 耗时：", Seconds::Yes),
      "你的装备是否有暴击属性？"));
  // Only the sixth byte changes, 18 to 70. The searched bytes equal kSoulInstruction, so after
  // this row a search for that instruction no longer matches at the patched place.
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "逆天", "一键百万灵魂"}),
      {HexStep("8B 42 14 8B 4A 18 03 C1 8B 4D F0", "8B 42 14 8B 4A 70 03 C1 8B 4D F0")},
      "百万灵魂  修改成功！ 耗时：", Seconds::Yes));
  // The kind matters: Int32Step looks for 1000 as an integer, where PlainStep would look for the
  // four digits as text. The done text has no 耗时 because the row shows no seconds; the two must be
  // changed together.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "逆天", "所有物品不能动"}),
                             {Int32Step("1000", "0")}, "所有物品不能动 修改完毕", Seconds::No));
  // Twelve bytes replace twelve, so the data after them keeps its place. The question marks an
  // earlier purchase as required, and the row stops unless the answer is Yes.
  out.push_back(AskingFirst(
      OneShotEntry(
          family::kGeneral, MenuPath({"综合修改", "逆天", "商城购买无需点卷"}),
          {HexStep("26 8D 37 62 59 4F 9D 98 0D 4E B3 8D", "20 00 20 00 2D 8D 70 4E 10 62 9F 52")},
          "商城购买无需点卷  修改成功 耗时：", Seconds::Yes),
      "你是否购买过一次商品【必须】"));
  // Only the fourth byte changes, 45 to 4D; the other fifteen are context that keeps the search
  // specific. The bracketed hint belongs to the caption and so to the key, which means that
  // rewording it changes the key as well.
  out.push_back(OneShotEntry(family::kGeneral,
                             MenuPath({"综合修改", "逆天", "全屏技能[等怪出来后再点]"}),
                             {HexStep("66 0F D6 45 88 83 F8 01 75 35 8D 49 44 8D 55 A0",
                                      "66 0F D6 4D 88 83 F8 01 75 35 8D 49 44 8D 55 A0")},
                             "全屏技能  修改成功  不行的话就多试几次  耗时：", Seconds::Yes));
  // The written code wpxt is the one that the 开始转职 row searches, so running that row afterwards
  // reaches these places too. In the same way, the sgzz that the 废存档 row writes would be found
  // here.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "逆天", "至尊仓库"}),
                             {PlainStep("sgzz", "wpxt")}, "修改VIP至尊仓库成功！ 耗时：",
                             Seconds::Yes));

  // 综合修改
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "攻击秒杀[进入副本修改]"}),
      {HexStep("00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 24 40",
               "00 00 00 C0 CE 12 63 C1 00 00 00 00 00 00 24 40")},
      "攻击秒杀  修改成功    [注：请退出现有副本后再进入即可成功修改攻击[八戒只能改防御]] 耗时：",
      Seconds::Yes));
  // Leaves doubles of 0.1 behind. Rows that search 0.1, such as 行走蹦蹦床, would then match these
  // places as well if run later.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "变态回血[进入副本修改]"}),
                             {DoubleStep("10000", "0.1")}, "变态回血  修改成功 耗时：",
                             Seconds::Yes));
  // The last eight bytes are the same on both sides. They tie the search to this pair of numbers,
  // as the first eight alone would match wherever that double is stored.
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "无限闪避[进入副本修改]"}),
      {HexStep("00 00 00 00 00 00 59 40 00 00 00 00 00 40 8F 40",
               "00 00 00 E0 CF 12 63 41 00 00 00 00 00 40 8F 40")},
      "无限闪避  修改成功    [注：请退出现有副本后再进入即可成功修改攻击] 耗时：", Seconds::Yes));
  // Two independent passes: 6 becomes 300, then 1.5 becomes 0.1. Neither written number is
  // searched by the other step, so swapping them gives the same result.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "超人模式[进入副本修改]"}),
                             {DoubleStep("6.0000000", "300"), DoubleStep("1.5000000", "0.1")},
                             "超人模式 修改成功 [一次性] 耗时：", Seconds::Yes));
  // Searches the same 6 as 超人模式. Whichever of the two runs first takes the hits, and the other
  // finds no 6 left at those places.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "加速模式[进入副本修改]"}),
                             {DoubleStep("6.0000000", "100")}, "加速模式 修改成功 [一次性] 耗时：",
                             Seconds::Yes));
  // Writes 1, the number that the pet full-level row of the guided table searches. Run after this
  // one, that row can turn these places into -80.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "法宝无冷[进入副本修改]"}),
                             {DoubleStep("0.001", "1")}, "法宝无限冷却  修改成功 耗时：",
                             Seconds::Yes));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "无限无双[进入副本修改]"}),
                             {DoubleStep("0.0400000", "1")}, "无限无双  修改成功 耗时：",
                             Seconds::Yes));
  // These eight bytes are the start of the ten that BT经验草 searches, so this row also matches
  // wherever that one would. Both overwrite the first four bytes with the same values, and after
  // either has run the other no longer matches there.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "人物一键80级[图外修改]"}),
                             {HexStep("8B 42 24 8B 4A 28 03 C1", "03 4A 1C 00 4A 28 03 C1")},
                             "人物一键80级  修改成功！ 保存刷新重进人物即满80级   耗时：",
                             Seconds::Yes));
  // One byte changes, the first, 45 to 4D. The five bytes after it are context and are written
  // back as they were.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "人物装备属性[超级变态]"}),
                             {HexStep("45 A0 89 55 A8 89", "4D A0 89 55 A8 89")},
                             "人物装备属性  修改成功 耗时：", Seconds::Yes));
  // Only the third byte differs, 54 to 53, and the length of eight bytes is kept.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "无限加成时间[图内修改]"}),
                             {HexStep("8B 48 54 B8 04 00 00 00", "8B 48 53 B8 04 00 00 00")},
                             "无限—加成时间  修改成功 耗时：", Seconds::Yes));
  // The number written, 0.95, is also what the drop-rate rows write, so the two can't be told
  // apart afterwards by value.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "禄星无限金鱼"}),
                             {DoubleStep("0.10000000", "0.95")}, "禄星无限金鱼  修改成功",
                             Seconds::No));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "太极八卦十五级"}),
                             {PlainStep("tjbg", "zjld")}, "太极八卦十五级 修改成功 耗时：",
                             Seconds::Yes));
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "去除变速齿轮提示"}),
                             {HexStep("F7 8B FF 52 7F 4F 28 75 D8 53 1F 90 7F 9F 6E 8F",
                                      "00 00 FF 52 7F 4F 28 75 D8 53 1F 90 7F 9F 6E 8F")},
                             "去除变速齿轮提示  修改成功 耗时：", Seconds::Yes));
  // The step keeps its numbers as text, zeros included. As a number 0.500000 is simply 0.5, so the
  // extra zeros don't make the search any narrower.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "商店五格[不崩溃]"}),
                             {DoubleStep("0.500000", "0.01")}, "神秘商店100%五格  修改成功 耗时：",
                             Seconds::Yes));
  // Like 法宝无冷 and 无限无双, this writes 1 over a small double, so the three results look alike in
  // memory although the searched numbers, 0.08, 0.001 and 0.04, differ.
  out.push_back(OneShotEntry(family::kGeneral, MenuPath({"综合修改", "打荧光树BOSS直接死"}),
                             {DoubleStep("0.0800000", "1")}, "打荧光树BOSS直接死  修改成功 耗时：",
                             Seconds::Yes));
  // As a number 0.100 equals the 0.10000000 of 禄星无限金鱼 and the first step of 草药100四级. The three
  // compete for the same doubles, and the first to run decides whether they become 100, 0.95 or 1.
  out.push_back(OneShotEntry(
      family::kGeneral, MenuPath({"综合修改", "行走蹦蹦床[战力提升]"}),
      {DoubleStep("0.100", "100")},
      "蹦蹦床  修改成功  [提示：昆仑山魂器副本打到第10波之后会得到宠物大量的经验] 耗时：",
      Seconds::Yes));
}

}  // namespace catalogue
