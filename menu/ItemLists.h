#pragma once
// The lists of the one-shot families, in menu order: each holds a sub-menu's items as the
// player sees them, a list shown under several parents once. The menu data places a list
// with SwapListRow; the catalogue's family makes one command of each target, with the codes
// its row carries. An item is added here and nowhere else.
#include "menu/SwapLists.h"

namespace menu::items {

using swap::kSep;

// A target that writes `code` where it finds `from`.
constexpr SwapItem Replace(std::string_view caption, std::string_view from,
                           std::string_view code) {
  return SwapItem{.caption = caption, .code = code, .from = from};
}

// --- 宠物修改 > 技能 ---------------------------------------------------------------------
// A pet's skill code, as UTF-16LE hex byte text: each source skill's sub-menu (`from` its
// code) lists the skills it can become (`code` theirs).

inline constexpr SwapItem kShiXueHuZhua{"嗜血虎爪", "73 00 78 00 68 00 7A 00"};  // sxhz
inline constexpr SwapItem kHengSaoQianJun{"横扫千军", "68 00 73 00 71 00 6A 00"};  // hsqj
inline constexpr SwapItem kTongXinLianJie{"同心链接", "74 00 78 00 6C 00 6A 00"};  // txlj
inline constexpr SwapItem kShuiYanBaFang{"水湮八方", "73 00 79 00 62 00 68 00", "水湮八荒"};  // sybh
inline constexpr SwapItem kBuSiHuoNiao{"不死火鸟", "62 00 73 00 68 00 6E 00"};  // bshn
inline constexpr SwapItem kShanDianChongCi{"闪电冲刺", "73 00 66 00 63 00 63 00"};  // sfcc
inline constexpr SwapItem kQiXingYunLuo{"七星陨落", "71 00 78 00 79 00 6C 00"};  // qxyl
inline constexpr SwapItem kDiHuoLiaoYuan{"地火燎原", "64 00 68 00 6C 00 79 00"};  // dhly
inline constexpr SwapItem kBaHuangJuMie{"八荒俱灭", "62 00 68 00 6A 00 6D 00"};  // bhjm
inline constexpr SwapItem kLeiTingWanJun{"雷霆万钧", "6C 00 74 00 77 00 6A 00"};  // ltwj
inline constexpr SwapItem kManLiJianTa{"蛮力践踏", "6D 00 6C 00 6A 00 74 00"};  // mljt
inline constexpr SwapItem kManLiChongZhuang{"蛮力冲撞", "6D 00 6E 00 63 00 7A 00"};  // mncz
inline constexpr SwapItem kHuiXuanFeiBiao{"回旋飞镖", "68 00 78 00 66 00 62 00"};  // hxfb
inline constexpr SwapItem kKuangMoShanKong{"狂魔闪空", "6B 00 6D 00 73 00 6B 00"};  // kmsk
inline constexpr SwapItem kHuoHuaJianTa{"火花践踏", "68 00 79 00 6A 00 74 00"};  // hyjt
// The game gives 火焰奔腾 the code of 火花践踏 (hyjt) but under the first source (hybt).
inline constexpr SwapItem kHuoYanBenTeng{"火焰奔腾", "68 00 79 00 6A 00 74 00"};  // hyjt
inline constexpr SwapItem kJiuHunGuiYuan{"九魂归元", "6A 00 68 00 67 00 79 00"};  // jhgy
inline constexpr SwapItem kMengHuXiaShan{"猛虎下山", "6D 00 68 00 78 00 73 00"};  // mhxs

// The first source lists its targets in an order of its own.
inline constexpr SwapItem kPetSkillTargetsFirst[] = {
    kShiXueHuZhua,    kHengSaoQianJun, kTongXinLianJie,
    kShuiYanBaFang,   kBuSiHuoNiao,    kShanDianChongCi,
    kQiXingYunLuo,    kDiHuoLiaoYuan,  kBaHuangJuMie,
    kLeiTingWanJun,   kManLiJianTa,    kManLiChongZhuang,
    kHuiXuanFeiBiao,  kKuangMoShanKong, kHuoHuaJianTa,
    {kHuoYanBenTeng.caption, "68 00 79 00 62 00 74 00"},  // hybt
    kJiuHunGuiYuan,   kMengHuXiaShan,
};

inline constexpr SwapItem kPetSkillTargets[] = {
    kShiXueHuZhua,   kHengSaoQianJun,   kTongXinLianJie, kShuiYanBaFang,
    kBuSiHuoNiao,    kDiHuoLiaoYuan,    kShanDianChongCi, kLeiTingWanJun,
    kQiXingYunLuo,   kBaHuangJuMie,     kHuiXuanFeiBiao, kManLiChongZhuang,
    kManLiJianTa,    kKuangMoShanKong,  kHuoHuaJianTa,   kHuoYanBenTeng,
    kJiuHunGuiYuan,  kMengHuXiaShan,
};

// 宠物修改 > 技能
inline constexpr SwapItem kPetSkillSources[] = {
    SubMenu("天生蛮力", kPetSkillTargetsFirst, "74 00 73 00 6D 00 6C 00"),  // tsml
    kSep,
    SubMenu("自然守护", kPetSkillTargets, "7A 00 72 00 73 00 68 00"),  // zrsh
    kSep,
    SubMenu("生命祝福", kPetSkillTargets, "72 00 6D 00 7A 00 66 00"),  // rmzf
    kSep,
    SubMenu("魔法庇佑", kPetSkillTargets, "6D 00 66 00 62 00 79 00"),  // mfby
    kSep,
    SubMenu("魔法加成", kPetSkillTargets, "6D 00 66 00 6A 00 63 00"),  // mfjc
    kSep,
    SubMenu("防御加成", kPetSkillTargets, "66 00 79 00 6A 00 63 00"),  // fyjc
    kSep,
    SubMenu("生命加成", kPetSkillTargets, "73 00 6D 00 6A 00 63 00"),  // smjc
    kSep,
    SubMenu("攻击加成", kPetSkillTargets, "67 00 6A 00 6A 00 63 00"),  // gjjc
};

// --- 宠物修改 > 形态 ---------------------------------------------------------------------
// A pet's form is part of its code: each command turns the form code `from` into `code`.

// 宠物修改 > 形态 > 龙仔
inline constexpr SwapItem kDragonForms[] = {
    Replace("龙仔第一形态变第四形态", "dragon1", "dragon4"),
    Replace("龙仔第二形态变第四形态", "dragon2", "dragon4"),
    Replace("龙仔第三形态变第四形态", "dragon3", "dragon4"),
    Replace("龙仔第四形态变第一形态", "dragon4", "dragon1"),
};

// 宠物修改 > 形态 > 龟布
inline constexpr SwapItem kTurtleForms[] = {
    Replace("龟布第一形态变第四形态", "turtle1", "turtle4"),
    Replace("龟布第二形态变第四形态", "turtle2", "turtle4"),
    Replace("龟布第三形态变第四形态", "turtle3", "turtle4"),
    Replace("龟布第四形态变第一形态", "turtle4", "turtle1"),
};

// 宠物修改 > 形态 > 雀蛋
inline constexpr SwapItem kPhoenixForms[] = {
    Replace("雀蛋第一形态变第四形态", "phoenix1", "phoenix4"),
    Replace("雀蛋第二形态变第四形态", "phoenix2", "phoenix4"),
    Replace("雀蛋第三形态变第四形态", "phoenix3", "phoenix4"),
    Replace("雀蛋第四形态变第一形态", "phoenix4", "phoenix1"),
};

// 宠物修改 > 形态 > 虎丸
inline constexpr SwapItem kTigressForms[] = {
    Replace("虎丸第一形态变第四形态", "tigress1", "tigress4"),
    Replace("虎丸第二形态变第四形态", "tigress2", "tigress4"),
    Replace("虎丸第三形态变第四形态", "tigress3", "tigress4"),
    Replace("虎丸第四形态变第一形态", "tigress4", "tigress1"),
};

// 宠物修改 > 形态 > 雪球
inline constexpr SwapItem kHorseForms[] = {
    Replace("雪球第一形态变第四形态", "horse1", "horse4"),
    Replace("雪球第二形态变第四形态", "horse2", "horse4"),
    Replace("雪球第三形态变第四形态", "horse3", "horse4"),
    Replace("雪球第四形态变第一形态", "horse4", "horse1"),
};

// 宠物修改 > 形态 > 月兔
inline constexpr SwapItem kRabbitForms[] = {
    Replace("月兔第一形态变第四形态", "rabbit1", "rabbit4"),
    Replace("月兔第二形态变第四形态", "rabbit2", "rabbit4"),
    Replace("月兔第三形态变第四形态", "rabbit3", "rabbit4"),
    Replace("月兔第四形态变第一形态", "rabbit4", "rabbit1"),
};

// 宠物修改 > 形态 > 小飞
inline constexpr SwapItem kUfoForms[] = {
    Replace("小飞第一形态变第三形态", "ufo1", "ufo3"),
    Replace("小飞第二形态变第三形态", "ufo2", "ufo3"),
    Replace("小飞第三形态变第一形态", "ufo3", "ufo1"),
};

// 宠物修改 > 形态 > 年兽
inline constexpr SwapItem kNianForms[] = {
    Replace("年兽第一形态改第二形态", "nian_1", "nian_2"),
    Replace("年兽第二形态改第一形态", "nian_2", "nian_1"),
};

// 宠物修改 > 形态 > 子鼠
inline constexpr SwapItem kMouseForms[] = {
    Replace("子鼠第一形态改第二形态", "mouse1", "mouse4"),
    Replace("子鼠第二形态改第一形态", "mouse4", "mouse1"),
};

// 宠物修改 > 形态 > 丑牛
inline constexpr SwapItem kNeatForms[] = {
    Replace("丑牛第一形态改第二形态", "neat1", "neat4"),
    Replace("丑牛第二形态改第一形态", "neat4", "neat1"),
};

// 宠物修改 > 形态 > 寅虎元帅; its codes are UTF-16LE hex byte text
inline constexpr SwapItem kTigerMarshalForms[] = {
    Replace("寅虎元帅第一形态改第二形态",
            "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 31 00",
            "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 34 00"),
    Replace("寅虎元帅第二形态改第一形态",
            "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 34 00",
            "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 31 00"),
};

// The sub-menu whose codes are hex byte text and whose done texts keep the caption's 改.
inline constexpr SwapItem kTigerMarshal = SubMenu("寅虎元帅", kTigerMarshalForms);

// 宠物修改 > 形态
inline constexpr SwapItem kPetForms[] = {
    SubMenu("龙仔", kDragonForms),
    kSep,
    SubMenu("龟布", kTurtleForms),
    kSep,
    SubMenu("雀蛋", kPhoenixForms),
    kSep,
    SubMenu("虎丸", kTigressForms),
    kSep,
    SubMenu("雪球", kHorseForms),
    kSep,
    SubMenu("月兔", kRabbitForms),
    kSep,
    SubMenu("小飞", kUfoForms),
    kSep,
    SubMenu("年兽", kNianForms),
    kSep,
    SubMenu("子鼠", kMouseForms),
    kSep,
    SubMenu("丑牛", kNeatForms),
    kSep,
    kTigerMarshal,
};

// --- 副本爆率 ----------------------------------------------------------------------------
// A boss's drop probability, kept as a double: each command finds `code` and makes it 0.95.

// The one boss whose done text goes without the seconds.
inline constexpr SwapItem kZengZhangTianWang{"增长天王", "0.350000"};

// 副本爆率 > 小怪
inline constexpr SwapItem kMinionRates[] = {
    {"普通小怪", "0.100000"},
    kSep,
    {"兜率宫小怪", "0.050000", "普通小怪"},
};

// 副本爆率 > 天庭
inline constexpr SwapItem kHeavenRates[] = {
    {"巫鹰", "0.050000", "普通小怪"},
    {"千里眼顺风耳", "0.450000"},
    {"巨灵神", "0.400000"},
    kZengZhangTianWang,
    {"广目天王", "0.300000"},
    {"多闻天王", "0.250000"},
    {"朱子真", "0.200000"},
    {"袁洪", "0.150000"},
    {"二郎神", "0.150000"},
    kSep,
    {"土行孙", "0.100000"},
    {"雷震子", "0.100000"},
    {"哪咤", "0.100000", "哪吒"},
    {"托塔天王", "0.100000"},
    kSep,
    {"小龙女", "0.5000"},
    kSep,
    {"银角大王", "0.100000"},
    {"金角大王", "0.100000"},
    {"青牛精", "0.200000"},
    {"太白金星", "0.100000"},
    {"太上老君", "0.100000"},
    kSep,
    {"牛魔王", "0.100000"},
    {"转轮王", "0.100000"},
    kSep,
    {"邪·沙僧", "0.100000"},
    {"邪·八戒", "0.900000"},
    {"邪·唐僧", "0.800000"},
    {"邪·悟空", "0.700000"},
    kSep,
    {"邪·后羿", "0.050000"},
    {"邪·月老", "0.050000"},
    kSep,
    {"邪·朱雀", "0.050000"},
    {"邪·玄武", "0.050000"},
    {"邪·白虎", "0.050000"},
    {"邪·青龙", "0.050000"},
    kSep,
    {"猕猴王", "0.650000"},
    {"马天君", "0.20000"},
    {"持国天王", "0.10000"},
    {"罗宣", "0.10000"},
    {"瘟疫魔王", "0.10000"},
    {"千年蜈蚣", "0.05000"},
};

// 副本爆率 > 截教天境
inline constexpr SwapItem kJiejiaoRealmRates[] = {
    {"罗宣", "0.10000"},
    {"花豹圣者", "0.10000"},
    {"狻猊圣者", "0.10000"},
    {"狴犴圣者", "0.10000"},
    {"琼霄娘娘", "0.10000"},
    {"碧霄娘娘", "0.10000"},
    {"云霄娘娘", "0.05000"},
    {"千年妖蚊", "0.10000"},
    {"千年妖蝉", "0.10000"},
};

// 副本爆率 > 碧游宫
inline constexpr SwapItem kBiyouPalaceRates[] = {
    {"赤月神君", "0.10000"},
    {"紫眸鹫王", "0.10000"},
    {"白水神君", "0.10000"},
};

// 副本爆率 > 特殊副本
inline constexpr SwapItem kSpecialDungeonsRates[] = {
    {"八仙过海", "0.10000"},
    {"斗部群星", "0.10000"},
    {"白骨精", "0.10000"},
};

// 副本爆率
inline constexpr SwapItem kDropRateGroups[] = {
    SubMenu("小怪", kMinionRates),
    kSep,
    SubMenu("天庭", kHeavenRates),
    kSep,
    SubMenu("截教天境", kJiejiaoRealmRates),
    kSep,
    SubMenu("碧游宫", kBiyouPalaceRates),
    kSep,
    SubMenu("特殊副本", kSpecialDungeonsRates),
};

// 副本爆率 > 一键智能爆率: each command makes every rate of its `code` (blank-separated)
// 0.95, in that order.

// The rates of the whole bundle, which the heaven bundle runs too.
inline constexpr std::string_view kAllDropRates =
    "0.05000 0.10000 0.15000 0.20000 0.25000 0.30000 0.35000 0.40000 0.45000 0.5000 "
    "0.65000 0.70000 0.80000 0.90000";

inline constexpr SwapItem kDropRateBundles[] = {
    {"一键智能爆率100%[全部]", kAllDropRates},
    kSep,
    {"一键智能爆率100%[流沙河]", "0.05000 0.10000 0.90000 0.80000 0.75000"},
    {"一键智能爆率100%[天庭]", kAllDropRates},
    {"一键智能爆率100%[截教天镜]", "0.05000 0.10000"},
    {"一键智能爆率100%[碧游宫]", "0.10000"},
    {"一键智能爆率100%[隐藏副本]", "0.05000 0.10000 0.20000 0.65000"},
    kSep,
    {"一键智能爆率100%[增长+广目+多闻+持国]", "0.35000 0.10000 0.25000 0.30000"},
    {"一键智能爆率100%[小怪+截教天镜+赤月神君]", "0.05000 0.10000",
     "一键智能爆率100%[小怪+截教+赤月神君]"},
    {"一键智能爆率100%[兜率宫小怪]", "0.25000"},
};

// --- 人物修改 > 技能 ---------------------------------------------------------------------
// A skill is written as its `code`, "~" and its level; `note` is the level phrase of the
// done text, and a phrase that ends in 改三级 raises the skill to the third level as well.

// 人物修改 > 技能 > 悟空
inline constexpr SwapItem kWuKongSkills[] = {
    {.caption = "升龙斩", .code = "slz", .note = "一级改二级"},
    {.caption = "重斩", .code = "zz", .note = "一级改二级"},
    {.caption = "嗜血", .code = "sx", .note = "一级改二级"},
    {.caption = "七十二斩", .code = "qsez", .note = "一级改二级"},
    {.caption = "火魔斩", .code = "hmz", .note = "一或二级改三级"},
    kSep,
    {.caption = "烈焰闪", .code = "lys", .note = "一改二级"},
    {.caption = "火炎突击", .code = "hytj", .note = "一改二级"},
    {.caption = "烈焰风暴", .code = "lyfb", .note = "一改二级"},
    {.caption = "筋斗云", .code = "jdy", .note = "一改二级"},
    {.caption = "火眼金睛", .code = "hyjj", .note = "一或二级改三级"},
};

// 人物修改 > 技能 > 唐僧
inline constexpr SwapItem kTangSengSkills[] = {
    {.caption = "圣光球", .code = "sgq", .note = "一级改二级"},
    {.caption = "沐雨回春", .code = "myhc", .note = "一级改二级"},
    {.caption = "紧箍咒", .code = "jkz", .note = "一级改二级"},
    {.caption = "天降甘露", .code = "tjgl", .note = "一级改二级"},
    {.caption = "九环圣经", .code = "jhsj", .note = "一或二级改三级"},
    kSep,
    {.caption = "冰龙波", .code = "blb", .note = "一级改二级"},
    {.caption = "玄冰阵", .code = "xbz", .note = "一级改二级"},
    {.caption = "水幻影", .code = "shy", .note = "一级改二级"},
    {.caption = "水精通", .code = "sjt", .note = "一级改二级"},
    swap::Inert("水魔爆"),
};

// 人物修改 > 技能 > 八戒
inline constexpr SwapItem kBaJieSkills[] = {
    {.caption = "盾击", .code = "dj", .note = "一级改二级"},
    {.caption = "圣盾", .code = "sd", .note = "一级改二级"},
    {.caption = "刃甲", .code = "rj", .note = "一级改二级"},
    {.caption = "战争怒吼", .code = "zznh", .note = "一级改二级"},
    {.caption = "圣御之墙", .code = "syzq", .textName = "圣域之墙", .note = "一或二级改三级"},
    kSep,
    {.caption = "碎石破", .code = "ssp", .note = "一级改二级"},
    {.caption = "地滚球", .code = "dgq", .note = "一级改二级"},
    {.caption = "巨石破", .code = "jsp", .note = "一级改二级"},
    {.caption = "旋滚球", .code = "xgq", .note = "一级改二级"},
    {.caption = "土魔刺", .code = "tmc", .note = "一或二级改三级"},
};

// 人物修改 > 技能 > 沙僧
inline constexpr SwapItem kShaSengSkills[] = {
    {.caption = "瘴气", .code = "zq", .note = "一级改二级"},
    {.caption = "剧毒阵", .code = "jdz", .note = "一级改二级"},
    {.caption = "猛毒素", .code = "mds", .note = "一级或二级改三级"},
    {.caption = "麻痹药剂", .code = "mbyj", .note = "一级改二级"},
    {.caption = "巫毒娃娃", .code = "wdww", .note = "一级改二级"},
    kSep,
    {.caption = "强力击", .code = "qlj", .note = "一级改二级"},
    {.caption = "腾空击", .code = "tkj", .note = "一级改二级"},
    {.caption = "多重击", .code = "dcj", .note = "一级改二级"},
    {.caption = "木魔舞", .code = "mmw", .note = "一级或二级改三级"},
    {.caption = "绿叶标记", .code = "lybj", .note = "一级改二级"},
};

// 人物修改 > 技能
inline constexpr SwapItem kCharacterSkills[] = {
    SubMenu("悟空", kWuKongSkills),
    kSep,
    SubMenu("唐僧", kTangSengSkills),
    kSep,
    SubMenu("八戒", kBaJieSkills),
    kSep,
    SubMenu("沙僧", kShaSengSkills),
};

// --- 宠物修改 > 宠物 ---------------------------------------------------------------------
// A pet record names its pet in eight UTF-16LE characters (hex byte text), padded in front
// with blanks and ending in a bar. Each "火猿改…" command writes its `code` over the 火猿
// name; the revert command right after it writes the 火猿 name back.

inline constexpr std::string_view kMonkeyName = "6D 00 6F 00 6E 00 6B 00 65 00 79 00 33 00 7C 00";
inline constexpr SwapItem kPetRevert{"打不开背包恢复", kMonkeyName};

// 宠物修改 > 宠物
inline constexpr SwapItem kPetSwaps[] = {
    {"火猿改小飞", "20 00 20 00 20 00 75 00 66 00 6F 00 31 00 7C 00"},
    kPetRevert,
    kSep,
    {"火猿改年兽", "20 00 20 00 6E 00 69 00 61 00 6E 00 31 00 7C 00"},
    kPetRevert,
    kSep,
    {"火猿改子鼠", "20 00 6D 00 6F 00 75 00 73 00 65 00 31 00 7C 00"},
    kPetRevert,
    kSep,
    {"火猿改丑牛", "20 00 20 00 6E 00 65 00 61 00 74 00 31 00 7C 00"},
    kPetRevert,
    kSep,
    {"火猿改月兔", "72 00 61 00 62 00 62 00 69 00 74 00 31 00 7C 00"},
    kPetRevert,
    kSep,
    {"火猿改龙仔", "64 00 72 00 61 00 67 00 6F 00 6E 00 31 00 7C 00"},
    kPetRevert,
    kSep,
    {"火猿改龟布", "74 00 75 00 72 00 74 00 6C 00 65 00 31 00 7C 00"},
    kPetRevert,
    kSep,
    {"火猿改大年兽", "20 00 20 00 6E 00 69 00 61 00 6E 00 35 00 7C 00"},
    kPetRevert,
};

// --- 宠物修改 > 装备 ---------------------------------------------------------------------
// Each command writes its `code` over the code of 赤烟手套, which itself changes nothing.

inline constexpr SwapItem kPetGlove{"赤烟手套", "p_cyst"};

// 宠物修改 > 装备
inline constexpr SwapItem kPetEquipment[] = {
    kPetGlove,
    {"赤烟战靴", "p_cyxz"},
    {"赤烟铠甲", "p_cykj"},
    {"赤烟头盔", "p_cytk"},
    kSep,
    {"叱咤头盔", "p_cztk"},
    {"叱咤手套", "p_czst"},
    {"叱咤铠甲", "p_czkj"},
    {"叱咤战靴", "p_czzx"},
};

// --- 炼丹修改 ----------------------------------------------------------------------------
// Each command writes its `code` where it finds `from`; its done text names it and says what
// its family says (`note`: an item whose done text is its own).

// 炼丹修改 > 允许 > 允许强化
inline constexpr SwapItem kAllowEnhance[] = {
    Replace("道具允许强化", "zbfj", "zbwp"),
    Replace("饰品允许强化", "zbfj", "zbsp"),
    {.caption = "法宝允许强化",
     .code = "zbfb",
     .from = "zbfj",
     .note = "法宝允许强化 修改成功 耗时："},
};

// 炼丹修改 > 允许 > 允许重铸
inline constexpr SwapItem kAllowRecast[] = {
    Replace("优秀允许重铸", "优 秀", "传 说"),
    Replace("普通允许重铸", "普 通", "传 说"),
    Replace("精良允许重铸", "精 良", "传 说"),
    Replace("史诗允许重铸", "史 诗", "传 说"),
    Replace("邪灵允许重铸", "邪 灵", "传 说"),
};

// 炼丹修改 > 强化: success rates, kept as doubles.
inline constexpr SwapItem kEnhanceRates[] = {
    {.caption = "强化3-4成功率100%", .code = "1", .textName = "强化三级到四级成功率100%", .from = "0.37500000"},
    {.caption = "强化4-5成功率100%", .code = "1", .textName = "强化四级到五级成功率100%", .from = "0.0900000"},
    {.caption = "强化5-6成功率100%", .code = "1", .textName = "强化五级到六级成功率100%", .from = "0.0200000"},
    {.caption = "强化6-7成功率100%", .code = "1", .textName = "强化六级到七级成功率100%", .from = "0.005800000"},
};

// 炼丹修改 > 打造 > 无需材料
inline constexpr SwapItem kForgeWithoutMaterial[] = {
    Replace("镇魂花坠", "zhhzzzs", "zmxyssb"),
    Replace("破幻花链", "phhlzzs", "zmxyssb"),
    Replace("不朽花翼", "bxhyzzs", "zmxyssb"),
    kSep,
    Replace("金身", "cs_fj_js_zzs", "zmxynsgdsbhh"),
    Replace("琉璃", "cs_wq_ll_zzs", "zmxynsgdsbhh"),
    kSep,
    Replace("斗战", "cs_fj_dz_zzs", "zmxynsgdsbhh"),
    Replace("祁水", "cs_wq_qs_zzs", "zmxynsgdsbhh"),
    kSep,
    Replace("旃檀", "cs_fj_zt_zzs", "zmxynsgdsbhh"),
    Replace("若禅", "cs_wq_rc_zzs", "zmxynsgdsbhh"),
    kSep,
    Replace("净坛", "cs_fj_jt_zzs", "zmxynsgdsbhh"),
    Replace("夷图", "cs_wq_yt_zzs", "zmxynsgdsbhh"),
};

// 炼丹修改 > 打造 > 加成
inline constexpr SwapItem kForgeBonus[] = {
    Replace("攻击石加成增加", "gjs", "mfs"),
    Replace("防御石加成增加", "fys", "mfs"),
    kSep,
    Replace("生命石加成减少", "sms", "gjs"),
    Replace("魔法石加成减少", "mfs", "gjs"),
    kSep,
    Replace("生命石加成双重减少", "sms", "fys"),
    Replace("魔法石加成双重减少", "mfs", "fys"),
};

// --- 宠物修改 > 综合, 人物修改 > 效果 ---------------------------------------------------
// Numbers of the game's formulas (and one item code): each command writes `code` where it
// finds `from` (a double where `from` is a number, text otherwise); `note` is its done text.

// 宠物修改 > 综合
inline constexpr SwapItem kPetValues[] = {
    {.caption = "遇见宝宝几率100%        [暂时]",
     .code = "1000",
     .from = "0.2000000",
     .note = "遇见几率100%  修改成功 耗时："},
    {.caption = "装备等级[精良+9后]      [永久]",
     .code = "otherEquip1E9",
     .from = "otherEquip54",
     .note = "强化装备变态  修改成功 耗时："},
    {.caption = "宠物资质[还童刷新再还童][永久]",
     .code = "1000",
     .from = "1.3000000",
     .note = "资质修改 修改成功 耗时："},
    {.caption = "变态攻击[改完升一级]    [暂时]",
     .code = "99999",
     .from = "0.015000",
     .note = "宠物变态攻击  修改成功 耗时："},
    {.caption = "变态血魔[改完升一级]    [暂时]",
     .code = "1086",
     .from = "0.080000",
     .note = "宠物变态血魔  修改成功 耗时："},
    {.caption = "变态防御[改完升一级]    [暂时]",
     .code = "99",
     .from = "0.0100000000",
     .note = "修改宠物变态防御成功，（去升一级看看防御迎接惊喜把）"},
};

// 人物修改 > 效果
inline constexpr SwapItem kCharacterEffects[] = {
    {.caption = "八戒刃甲出现几率100%",
     .code = "1",
     .from = "0.1000000",
     .note = "八戒刃甲100% 修改成功[注：部分魔抗小怪会无敌] 耗时："},
    kSep,
    {.caption = "唐僧天降甘露回血100%",
     .code = "1",
     .from = "0.3",
     .note = "唐僧天降甘露回血100% 修改成功 耗时："},
    {.caption = "唐僧紧箍咒承受伤害0%",
     .code = "0",
     .from = "0.3000000",
     .note = "唐僧紧箍咒承受伤害0% 修改成功 耗时："},
    {.caption = "唐僧沐浴回春回血100%",
     .code = "0",
     .from = "0.250000",
     .note = "唐僧沐浴回春回血100% 修改成功 耗时："},
    kSep,
    {.caption = "悟空嗜血被动增加100%",
     .code = "0",
     .from = "0.050000",
     .note = "悟空嗜血被动增加100% 修改成功 耗时："},
    kSep,
    {.caption = "流邪法宝每秒无损失HP",
     .code = "0",
     .from = "0.010000",
     .note = "流邪法宝每秒无损失HP 修改成功 耗时："},
};

// --- 人物修改 > 互穿 ---------------------------------------------------------------------
// Equipment names the class that may wear it: each command turns the other classes' names
// (`from`, blank-separated, in the order of its passes) into its own (`code`).
inline constexpr SwapItem kCrossClassWear[] = {
    Replace("悟空互穿全职业", "唐僧 沙僧 八戒", "悟空"),
    Replace("八戒互穿全职业", "唐僧 沙僧 悟空", "八戒"),
    Replace("唐僧互穿全职业", "八戒 沙僧 悟空", "唐僧"),
    Replace("沙僧互穿全职业", "八戒 唐僧 悟空", "沙僧"),
};

}  // namespace menu::items
