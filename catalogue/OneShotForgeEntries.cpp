#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// The one-shot rows of 炼丹修改: what may be enhanced or recast, success rates, and forging
// without materials.
void AppendForgeEntries(std::vector<PatchEntry>& out) {
  // 炼丹修改 › 允许 › 允许强化
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "允许", "允许强化", "道具允许强化"}),
                   {PlainStep("zbfj", "zbwp")}, "道具允许强化  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "允许", "允许强化", "饰品允许强化"}),
                   {PlainStep("zbfj", "zbsp")}, "饰品允许强化  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "允许", "允许强化", "法宝允许强化"}),
                   {PlainStep("zbfj", "zbfb")}, "法宝允许强化 修改成功 耗时：", Seconds::Yes));

  // 炼丹修改 › 允许 › 允许重铸
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "允许", "允许重铸", "优秀允许重铸"}),
                   {PlainStep("优 秀", "传 说")}, "优秀允许重铸  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "允许", "允许重铸", "普通允许重铸"}),
                   {PlainStep("普 通", "传 说")}, "普通允许重铸  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "允许", "允许重铸", "精良允许重铸"}),
                   {PlainStep("精 良", "传 说")}, "精良允许重铸  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "允许", "允许重铸", "史诗允许重铸"}),
                   {PlainStep("史 诗", "传 说")}, "史诗允许重铸  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "允许", "允许重铸", "邪灵允许重铸"}),
                   {PlainStep("邪 灵", "传 说")}, "邪灵允许重铸  修改成功 耗时：", Seconds::Yes));

  // 炼丹修改 › 强化
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "强化", "强化3-4成功率100%"}),
                             {DoubleStep("0.37500000", "1")},
                             "强化三级到四级成功率100% 修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "强化", "强化4-5成功率100%"}),
                             {DoubleStep("0.0900000", "1")},
                             "强化四级到五级成功率100% 修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "强化", "强化5-6成功率100%"}),
                             {DoubleStep("0.0200000", "1")},
                             "强化五级到六级成功率100% 修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "强化", "强化6-7成功率100%"}),
                             {DoubleStep("0.005800000", "1")},
                             "强化六级到七级成功率100% 修改成功 耗时：", Seconds::Yes));

  // 炼丹修改 › 逆天
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "逆天", "时装永久[改完保存刷新]"}),
                   {PlainStep("zbsz", "zbwp")}, "时装8000天  修改成功 耗时：", Seconds::Yes));

  // 炼丹修改 › 打造 › 无需材料
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "镇魂花坠"}),
                             {PlainStep("zhhzzzs", "zmxyssb")},
                             "镇魂花坠打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "破幻花链"}),
                             {PlainStep("phhlzzs", "zmxyssb")},
                             "破幻花链打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "不朽花翼"}),
                             {PlainStep("bxhyzzs", "zmxyssb")},
                             "不朽花翼打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "金身"}),
                             {PlainStep("cs_fj_js_zzs", "zmxynsgdsbhh")},
                             "金身打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "琉璃"}),
                             {PlainStep("cs_wq_ll_zzs", "zmxynsgdsbhh")},
                             "琉璃打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "斗战"}),
                             {PlainStep("cs_fj_dz_zzs", "zmxynsgdsbhh")},
                             "斗战打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "祁水"}),
                             {PlainStep("cs_wq_qs_zzs", "zmxynsgdsbhh")},
                             "祁水打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "旃檀"}),
                             {PlainStep("cs_fj_zt_zzs", "zmxynsgdsbhh")},
                             "旃檀打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "若禅"}),
                             {PlainStep("cs_wq_rc_zzs", "zmxynsgdsbhh")},
                             "若禅打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "净坛"}),
                             {PlainStep("cs_fj_jt_zzs", "zmxynsgdsbhh")},
                             "净坛打造无需材料  修改成功 耗时：", Seconds::Yes));
  out.push_back(OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "无需材料", "夷图"}),
                             {PlainStep("cs_wq_yt_zzs", "zmxynsgdsbhh")},
                             "夷图打造无需材料  修改成功 耗时：", Seconds::Yes));

  // 炼丹修改 › 打造 › 加成
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "加成", "攻击石加成增加"}),
                   {PlainStep("gjs", "mfs")}, "攻击石加成增加  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "加成", "防御石加成增加"}),
                   {PlainStep("fys", "mfs")}, "防御石加成增加  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "加成", "生命石加成减少"}),
                   {PlainStep("sms", "gjs")}, "生命石加成减少  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "加成", "魔法石加成减少"}),
                   {PlainStep("mfs", "gjs")}, "魔法石加成减少  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "加成", "生命石加成双重减少"}),
                   {PlainStep("sms", "fys")}, "生命石加成双重减少  修改成功 耗时：", Seconds::Yes));
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "打造", "加成", "魔法石加成双重减少"}),
                   {PlainStep("mfs", "fys")}, "魔法石加成双重减少  修改成功 耗时：", Seconds::Yes));
}

}  // namespace catalogue
