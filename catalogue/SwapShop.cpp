#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Shop swaps: the player buys the article of a shop slot and receives the target instead.
// Each slot is one source with its own record lists and restore code.

namespace {

constexpr SwapTarget kMysteryStones[] = {
    {"昆仑玉1级", "kly1", "一级昆仑玉"},
    {"昆仑玉2级", "kly2", "二级昆仑玉"},
    {"昆仑玉3级", "kly3", "三级昆仑玉"},
    {"昆仑玉4级", "kly4", "四级昆仑玉"},
    {"仙女石1级", "xns1", "一级仙女石"},
    {"仙女石2级", "xns2", "二级仙女石"},
    {"仙女石3级", "xns3", "三级仙女石"},
    {"仙女石4级", "xns4", "四级仙女石"},
    {"一级攻击石", "gjs1"},
    {"二级攻击石", "gjs2"},
    {"三级攻击石", "gjs3"},
    {"一级防御石", "fys1"},
    {"二级防御石", "fys2"},
    {"三级防御石", "fys3"},
    {"一级魔法石", "mfs1"},
    {"二级魔法石", "mfs2"},
    {"三级魔法石", "mfs3"},
    {"一级生命石", "sms1"},
    {"二级生命石", "sms2"},
    {"三级生命石", "sms3"},
};

constexpr SwapTarget kMysteryOther[] = {
    {"硫磺", "wplh"},
    {"仙茅", "wpxm"},
    {"鲮鲤", "wpll"},
    {"守宫", "wpsg"},
    {"人参", "wprs"},
    {"毒丹", "wpdd"},
    {"珍珠", "wpzz"},
    {"经验药水", "jyys"},
    {"灵魂药水", "lhys"},
    {"孟婆药剂", "mpyj"},
    {"通天令牌", "ttlp"},
    {"通天赦令", "ttsl"},
    {"桂花月饼", "ghyb"},
    {"凶兽碎片", "xssp"},
    {"六层传送石", "css6"},
    {"三倍经验丹", "jyd3"},
    {"伢牙神弩", "yysn"},
};

constexpr SwapTarget kMysteryGear[] = {
    {"天荒", "xlth"},
    {"天罪", "xltz"},
    {"天殇", "xlts"},
    {"天残", "xltc"},
    {"厄夜", "xley"},
    {"如狱", "xlry"},
    {"犹绝", "xlyj"},
    {"残昼", "xlcz"},
    {"混元龙凯", "hylk", "混元龙铠"},
    {"混元灵杖", "hylz", "混元灵仗"},
    {"混元雷叉", "hylc"},
    {"青云冰刀", "qybd"},
    {"青云法袍", "qyfp"},
    {"青云手镯", "qysz"},
    {"不朽花翼", "bxhy"},
    {"镇魂花坠", "zhhz"},
    {"破幻花链", "phhl"},
    {"粉色气球", "fsqq"},
    {"蓝色气球", "lsqq"},
    {"红色气球", "hsqq"},
    {"橙色气球", "csqq"},
    {"紫色气球", "zsqq"},
    {"卷帘绿魔", "jllm"},
};

constexpr SwapTarget kMysteryGearMore[] = {
    {"银弹金弓", "ydjg"},
    {"顽石金刚", "wsjg"},
    {"红莲教皇", "hljh"},
    {"马官指环", "mgzh"},
    {"通风灵戒", "tflj"},
    {"秘银手镯", "mysz"},
    {"宣花葫芦", "xhhl"},
    {"紫金铃铛", "zjld"},
    {"药王葫芦", "ywhl"},
    {"镇魂玉箫", "zhyx"},
    {"地魁花篮", "dkhl"},
    {"太极八卦", "tjbg"},
    {"足球法宝", "bxzq", "足球"},
};

constexpr SwapTarget kMystery4Items[] = {
    {"太初", "wpfbtc"},
    {"一重神火", "wpsh_1"},
    {"二重神火", "wpsh_2"},
    {"三重神火", "wpsh_3"},
    {"四重神火", "wpsh_4"},
    {"五重神火", "wpsh_5"},
    {"一重神铁", "wpst_1"},
    {"二重神铁", "wpst_2"},
    {"三重神铁", "wpst_3"},
    {"四重神铁", "wpst_4"},
    {"五重神铁", "wpst_5"},
    {"一品生命丹", "wpsmd1"},
    {"二品生命丹", "wpsmd2"},
    {"三品生命丹", "wpsmd3"},
    {"四品生命丹", "wpsmd4"},
    {"五品生命丹", "wpsmd5"},
    {"二级强化石", "wpqhs2"},
    {"三级强化石", "wpqhs3"},
    {"四级强化石", "wpqhs4"},
    {"胃土耙制作书", "wtpzzs"},
    {"井木衣制作书", "jmyzzs"},
    {"翼火甲制作书", "yhjzzs"},
    {"角木铲制作书", "jmczzs"},
    {"尾火棍制作书", "whgpzzs"},
    {"壁水袍制作书", "bspzzs"},
    {"氐土凯制作书", "dtkzzs"},
    {"玲珑玉制作书", "llyzzs"},
};

constexpr SwapTarget kMystery4Gear[] = {
    {"普通的行者棍", "ptdxzg"},
    {"普通的月牙铲", "ptdyyc"},
    {"普通的行者服", "ptdxzf"},
    {"精良情人梦江", "jlqrmj"},
    {"史诗情人梦江", "ssqrmj"},
    {"精良情人蝴蝶", "jlqrhd"},
    {"史诗情人蝴蝶", "ssqrhd"},
    {"精良情人长蛇", "jlqrcs"},
    {"史诗情人长蛇", "ssqrcs"},
    {"精良情人知汝", "jlqrzr"},
    {"史诗情人知汝", "ssqrzr"},
    {"破碎的苍龙戒", "psdclj"},
};

constexpr SwapTarget kMystery5Beads[] = {
    {"土灵珠", "wptlz"},
    {"雷灵珠", "wpllz"},
    {"火灵珠", "wphlz"},
    {"水灵珠", "wpslz"},
    {"风灵珠", "wpflz"},
    {"还童丹", "wphtd"},
    {"还魂丹", "wphhd"},
    {"长生丹", "wpcsd"},
    {"幸运符", "wpxyf"},
    {"神恩符", "wpsef"},
    {"摇光石", "wpygs"},
    {"避水珠", "wpbsz"},
    {"龙王令", "wplwl"},
    {"紫金开山斧", "zjksf"},
    {"紫金镔铁棍", "zjbtg"},
    {"大经验药水", "djyys"},
    {"十二层传送石", "css12"},
    {"十八层传送石", "css18"},
    {"地下二层传送石", "css_2"},
    {"地下三层传送石", "css_3"},
};

constexpr SwapTarget kMystery5Books[] = {
    {"精良牛魔王时装", "jlnmwsz"},
    {"精良转轮王时装", "jlzlwsz"},
    {"龙女的眼泪", "wplvdyl"},
    {"年兽潜力丹", "nianqld"},
    {"年兽进化丹", "nianjhd"},
    {"宠物技能洗练丹", "cujnxld", "宠物技能洗炼丹"},
    {"宠物属性洗练丹", "cuzzxld", "宠物属性洗炼丹"},
    {"精良射日英雄称号", "_sryxjl", "精良射日英雄"},
    {"史诗射日英雄称号", "_sryxss", "史诗射日英雄"},
};

constexpr SwapTarget kMystery5Fashion[] = {
    {"琉璃[沙僧]", "cs_wq_ll", "琉璃"},
    {"夷图[八戒]", "cs_wq_yt", "夷图"},
    {"若禅[唐僧]", "cs_wq_rc", "若禅"},
    {"祁水[悟空]", "cs_wq_qs", "祁水"},
    {"金身[沙僧]", "cs_fj_js", "金身"},
    {"净坛[八戒]", "cs_fj_jt", "净坛"},
    {"旃檀[唐僧]", "cs_fj_zt", "旃檀"},
    {"斗战[悟空]", "cs_fj_dz", "斗战"},
    {"普通天庭战神时装", "ptttzssz"},
    {"优秀天庭战神时装", "ysttzssz"},
    {"精良天庭战神时装", "jlttzssz"},
    {"史诗天庭战神时装", "ssttzssz"},
    {"圣域之墙二级技能书", "syzqjns2"},
    {"九环圣经二级技能书", "jhsjjns2"},
    {"天降甘露二级技能书", "tjgljns2"},
    {"火眼金睛二级技能书", "hyjjjns2"},
    {"烈焰风暴二级技能书", "lyfbjns2"},
    {"圣域之墙三级技能书", "syzqjns3"},
    {"九环圣经三级技能书", "jhsjjns3"},
};

constexpr SwapTarget kWater1Items[] = {
    {"紫金镔铁棍", "zjbtg"},
    {"紫金开山斧", "zjksf"},
    {"还魂丹", "wphhd"},
    {"还童丹", "wphtd"},
    {"长生丹", "wpcsd"},
    {"幸运符", "wpxyf"},
    {"神恩符", "wpsef"},
    {"土灵珠", "wptlz"},
    {"雷灵珠", "wpllz"},
    {"火灵珠", "wphlz"},
    {"水灵珠", "wpslz"},
    {"风灵珠", "wpflz"},
    {"土灵珠碎片", "tlzsp"},
    {"雷灵珠碎片", "llzsp"},
    {"火灵珠碎片", "hlzsp"},
    {"水灵珠碎片", "slzsp"},
    {"风灵珠碎片", "flzsp"},
    {"十二层传送石", "css12"},
    {"十八层传送石", "css18"},
    {"地下二层传送石", "css_2"},
    {"地下三层传送石", "css_3"},
    {"避水珠", "wpbsz"},
    {"摇光石", "wpygs"},
    {"新年红灯笼", "xnhdl"},
    {"大经验药水", "djyys"},
    {"双倍经验丹", "sbjyd"},
};

constexpr SwapTarget kWater1Gear[] = {
    {"青龙剑", "qljfb"},
    {"绿色气球", "l_sqq"},
    {"黄色气球", "h_sqq"},
    {"慈心妙莲", "hehua"},
    {"山河社稷图", "shsjt"},
    {"宣花红葫芦", "xhhhl"},
    {"混元珍珠伞", "hyzzs"},
    {"阴阳斩龙剑", "yyzlj"},
};

constexpr SwapTarget kWater2Items[] = {
    {"太初", "wpfbtc"},
    {"一重神火", "wpsh_1"},
    {"二重神火", "wpsh_2"},
    {"三重神火", "wpsh_3"},
    {"四重神火", "wpsh_4"},
    {"五重神火", "wpsh_5"},
    {"一重神铁", "wpst_1"},
    {"二重神铁", "wpst_2"},
    {"三重神铁", "wpst_3"},
    {"四重神铁", "wpst_4"},
    {"五重神铁", "wpst_5"},
    {"一品生命丹", "wpsmd1"},
    {"二品生命丹", "wpsmd2"},
    {"三品生命丹", "wpsmd3"},
    {"四品生命丹", "wpsmd4"},
    {"五品生命丹", "wpsmd5"},
    {"二级强化石", "wpqhs2"},
    {"三级强化石", "wpqhs3"},
    {"四级强化石", "wpqhs4"},
    {"翼火甲制作书", "yhjzzs"},
    {"氐土凯制作书", "dtkzzs"},
    {"壁水袍制作书", "bspzzs"},
    {"胃土耙制作书", "wtpzzs"},
    {"井木衣制作书", "jmyzzs"},
    {"尾火棍制作书", "whgzzs"},
    {"角木铲制作书", "jmczzs"},
    {"玲珑玉制作书", "llyzzs"},
};

constexpr SwapTarget kWater2Gear[] = {
    {"普通的行者服", "ptdxzf"},
    {"普通的行者棍", "ptdxzg"},
    {"普通的月牙铲", "ptdyyc"},
    {"精良情人梦江", "jlqrmj"},
    {"史诗情人梦江", "ssqrmj"},
    {"精良情人蝴蝶", "jlqrhd"},
    {"史诗情人蝴蝶", "ssqrhd"},
    {"精良情人长蛇", "jlqrcs"},
    {"史诗情人长蛇", "ssqrcs"},
    {"精良情人知汝", "jlqrzr"},
    {"史诗情人知汝", "ssqrzr"},
    {"破碎的苍龙戒", "psdclj"},
};

constexpr SwapTarget kWater3Items[] = {
    {"还魂丹", "wphhd"},
    {"长生丹", "wpcsd"},
    {"还童丹", "wphtd"},
    {"幸运符", "wpxyf"},
    {"神恩符", "wpsef"},
    {"龙王令", "wplwl"},
    {"避水珠", "wpbsz"},
    {"摇光石", "wpygs"},
    {"大经验药水", "djyys"},
    {"双倍经验丹", "sbjyd"},
    {"土灵珠", "wptlz"},
    {"雷灵珠", "wpllz"},
    {"火灵珠", "wphlz"},
    {"水灵珠", "wpslz"},
    {"风灵珠", "wpflz"},
    {"土灵珠碎片", "tlzsp"},
    {"雷灵珠碎片", "llzsp"},
    {"火灵珠碎片", "hlzsp"},
    {"水灵珠碎片", "slzsp"},
    {"风灵珠碎片", "flzsp"},
    {"十二层传送石", "css12"},
    {"十八层传送石", "css18"},
    {"地下二层传送石", "css_2"},
    {"地下三层传送石", "css_3"},
};

constexpr SwapTarget kWater3Gear[] = {
    {"青龙剑", "qljfb"},
    {"绿色气球", "l_sqq"},
    {"黄色气球", "h_sqq"},
    {"慈心妙莲", "hehua"},
    {"紫金镔铁棍", "zjbtg"},
    {"紫金开山斧", "zjksf"},
    {"山河社稷图", "shsjt"},
    {"宣花红葫芦", "xhhhl"},
    {"混元珍珠伞", "hyzzs"},
    {"阴阳斩龙剑", "yyzlj"},
};

constexpr SwapTarget kWater4[] = {
    {"精良牛魔王时装", "jlnmwsz"},
    {"精良转轮王时装", "jlzlwsz"},
    {"精良救世英雄", "_jsyxjl"},
    {"史诗救世英雄", "_jsyxss"},
    {"天殇制作书", "xltszzs"},
    {"天罪制作书", "xltzzzs"},
    {"天残制作书", "xltczzs"},
    {"天荒制作书", "xlthzzs"},
    {"犹绝制作书", "xlyjzzs"},
    {"如狱制作书", "xlryzzs"},
    {"厄夜制作书", "xleyzzs"},
    {"残昼制作书", "xlczzzs"},
    {"宠物技能洗炼丹", "cujnxld"},
    {"宠物资质洗炼丹", "cuzzxld"},
    {"马官指环制作书", "mgzhzzs"},
    {"通风灵戒制作书", "tfljzzs"},
    {"红莲教皇制作书", "hljhzzs"},
    {"银弹金弓制作书", "ydjgzzs"},
    {"顽石金刚制作书", "wsjgzzs"},
    {"猛毒素 二级技能书", "mdsjns2", "猛毒素二级技能书"},
    {"木魔舞 二级技能书", "mmwjns2", "木魔舞二级技能书"},
    {"腾空击 二级技能书", "tkjjns2", "腾空击二级技能书"},
    {"土魔刺 二级技能书", "tmcjns2", "土魔刺二级技能书"},
    {"旋滚球 二级技能书", "xgqjns2", "旋滚球二级技能书"},
    {"水魔爆 二级技能书", "smbjns2", "水魔爆二级技能书"},
    {"火魔斩 二级技能书", "hmzjns2", "火魔斩二级技能书"},
};

constexpr SwapTarget kWater5Items[] = {
    {"太初", "wpfbtc"},
    {"一重神火", "wpsh_1"},
    {"二重神火", "wpsh_2"},
    {"三重神火", "wpsh_3"},
    {"四重神火", "wpsh_4"},
    {"五重神火", "wpsh_5"},
    {"一重神铁", "wpst_1"},
    {"二重神铁", "wpst_2"},
    {"三重神铁", "wpst_3"},
    {"四重神铁", "wpst_4"},
    {"五重神铁", "wpst_5"},
    {"一品生命丹", "wpsmd1"},
    {"二品生命丹", "wpsmd2"},
    {"三品生命丹", "wpsmd3"},
    {"四品生命丹", "wpsmd4"},
    {"五品生命丹", "wpsmd5"},
    {"一级强化石", "wpqhs1"},
    {"二级强化石", "wpqhs2"},
    {"三级强化石", "wpqhs3"},
    {"四级强化石", "wpqhs4"},
    {"胃土耙制作书", "wtpzzs"},
    {"井木衣制作书", "jmyzzs"},
    {"翼火甲制作书", "yhjzzs"},
    {"氐土凯制作书", "dtkzzs"},
    {"角木铲制作书", "jmczzs"},
    {"尾火棍制作书", "whgzzs"},
    {"壁水袍制作书", "bspzzs"},
    {"玲珑玉制作书", "llyzzs"},
};

constexpr SwapTarget kWater5Gear[] = {
    {"普通的行者服", "ptdxzf"},
    {"普通的行者棍", "ptdxzg"},
    {"普通的月牙铲", "ptdyyc"},
    {"精良情人梦江", "jlqrmj"},
    {"史诗情人梦江", "ssqrmj"},
    {"精良情人蝴蝶", "jlqrhd"},
    {"史诗情人蝴蝶", "ssqrhd"},
    {"精良情人长蛇", "jlqrcs"},
    {"史诗情人长蛇", "ssqrcs"},
    {"精良情人知汝", "jlqrzr"},
    {"史诗情人知汝", "ssqrzr"},
    {"破碎的苍龙戒", "psdclj"},
};

constexpr SwapGroup kMysteryGroups[] = {
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头", kMysteryStones},
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 其他", kMysteryOther},
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 装备", kMysteryGear},
    {"物品修改 > 商店 > 神秘商店 > 1-3格 > 装备 > 更多修改", kMysteryGearMore},
};
constexpr SwapGroup kMystery4Groups[] = {
    {"物品修改 > 商店 > 神秘商店 > 第4格 > 道具", kMystery4Items},
    {"物品修改 > 商店 > 神秘商店 > 第4格 > 装备", kMystery4Gear},
};
constexpr SwapGroup kMystery5BeadGroups[] = {
    {"物品修改 > 商店 > 神秘商店 > 第5格 > 灵珠碎片", kMystery5Beads},
};
constexpr SwapGroup kMystery5BookGroups[] = {
    {"物品修改 > 商店 > 神秘商店 > 第5格 > 二级技能书", kMystery5Books},
};
constexpr SwapGroup kMystery5FashionGroups[] = {
    {"物品修改 > 商店 > 神秘商店 > 第5格 > 商人时装", kMystery5Fashion},
};
constexpr SwapGroup kWater1Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第1格 > 道具", kWater1Items},
    {"物品修改 > 商店 > 水下商店 > 第1格 > 装备", kWater1Gear},
};
constexpr SwapGroup kWater2Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第2格 > 道具", kWater2Items},
    {"物品修改 > 商店 > 水下商店 > 第2格 > 装备", kWater2Gear},
};
constexpr SwapGroup kWater3Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第3格 > 道具", kWater3Items},
    {"物品修改 > 商店 > 水下商店 > 第3格 > 装备", kWater3Gear},
};
constexpr SwapGroup kWater4Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第4格", kWater4},
};
constexpr SwapGroup kWater5Groups[] = {
    {"物品修改 > 商店 > 水下商店 > 第5格 > 道具", kWater5Items},
    {"物品修改 > 商店 > 水下商店 > 第5格 > 装备", kWater5Gear},
};

// The first three slots sell 玄铁, 檀木 and 丝绸: three passes, each into its own list.
constexpr SwapSearch kMysterySearch[] = {{"wpxt", ui::main::列表框_商店_玄铁},
                                         {"wptm", ui::main::列表框_商店_檀木},
                                         {"wpsc", ui::main::列表框_商店_丝绸}};
constexpr SwapSearch kMystery4Search[] = {{"wpqhs1", ui::main::列表框_商店_一级强化石}};
constexpr SwapSearch kMystery5BeadSearch[] = {{"wpslz1", ui::main::列表框_商店_水灵珠碎片}};
constexpr SwapSearch kMystery5BookSearch[] = {{"tkjjns2", ui::main::列表框_商店_腾空击二级}};
constexpr SwapSearch kMystery5FashionSearch[] = {{"ptsmsrsz", ui::main::列表框_商店_普通神秘商人}};
constexpr SwapSearch kWater1Search[] = {{"wplwl", ui::main::列表框_水下_龙王令}};
constexpr SwapSearch kWater2Search[] = {{"wpqhs1", ui::main::列表框_水下_一级强化石}};
constexpr SwapSearch kWater3Search[] = {{"slzsp", ui::main::列表框_水下_水灵珠碎片}};
constexpr SwapSearch kWater4Search[] = {{"wplvdyl", ui::main::列表框_水下_龙女的眼泪}};
constexpr SwapSearch kWater5Search[] = {{"gcxdyy", ui::main::列表框_水下_龟丞相的遗言}};

constexpr int kAllCommands = 1 << 30;

// One shop slot. Texts: restore caption = source name + "改" + item; done text = the same +
// "  修改成功", or + "  修改成功 耗时：" and the seconds for the slot's first
// `elapsedCommands` commands in menu order.
struct ShopSlot {
  std::string_view sourceName;
  std::span<const SwapSearch> searches;
  int restoreCode;
  int elapsedCommands;
  std::span<const SwapGroup> groups;
};

// Menu order.
constexpr ShopSlot kSlots[] = {
    {"玄铁檀木丝绸", kMysterySearch, 0, kAllCommands, kMysteryGroups},
    {"一级强化石", kMystery4Search, 1, 22, kMystery4Groups},  // 太初 … 翼火甲制作书
    {"水灵珠碎片", kMystery5BeadSearch, 3, 0, kMystery5BeadGroups},
    {"腾空击技能书", kMystery5BookSearch, 4, 0, kMystery5BookGroups},
    {"普通神秘商人时装", kMystery5FashionSearch, 5, 0, kMystery5FashionGroups},
    {"龙王令", kWater1Search, 6, 0, kWater1Groups},
    {"一级强化石", kWater2Search, 7, 0, kWater2Groups},
    {"水灵珠碎片", kWater3Search, 8, 0, kWater3Groups},
    {"龙女的眼泪", kWater4Search, 9, 0, kWater4Groups},
    {"龟丞相的遗言", kWater5Search, 10, 0, kWater5Groups},
};

PatchEntry MakeEntry(const ShopSlot& slot, const SwapGroup& group, const SwapTarget& target,
                     bool showElapsed) {
  PatchEntry e;
  e.key = SwapKey(group.menu, target.caption);
  e.family = family::kShopSwap;
  e.steps = SwapSteps(slot.searches, target.code);
  std::string caption = std::string(slot.sourceName).append("改").append(target.NameInTexts());
  e.restoreCode = slot.restoreCode;
  e.showElapsed = showElapsed;
  e.doneText = caption + (showElapsed ? "  修改成功 耗时：" : "  修改成功");
  e.restoreCaption = std::move(caption);
  return e;
}

}  // namespace

std::vector<PatchEntry> ShopSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const ShopSlot& slot : kSlots) {
    int index = 0;
    for (const SwapGroup& group : slot.groups) {
      for (const SwapTarget& target : group.targets) {
        entries.push_back(MakeEntry(slot, group, target, index < slot.elapsedCommands));
        ++index;
      }
    }
  }
  return entries;
}

}  // namespace catalogue
