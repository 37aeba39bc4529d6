#include <array>

#include "catalogue/FamilyIndex.h"
#include "catalogue/SwapEntries.h"
#include "catalogue/SwapTable.h"
#include "ui/controls/MainControls.h"

namespace catalogue {

// Synthesis swaps: the player puts a source item's ingredients into the game's synthesis and
// receives the target instead of the source item.

namespace {

constexpr SwapTarget kKuYeLing[] = {
    {"青云剑", "qyj"},
    {"玉净瓶", "yjp"},
    {"云阳板", "yyb"},
    {"玄风棕扇", "bjs"},
    {"虬龙棍", "qlg"},
    {"应龙斧", "ylf"},
    {"蟠龙杖", "plz"},
    {"蛟龙弓", "jlg"},
    {"蛟龙铲", "jlc"},
    {"虬龙甲", "qlj"},
    {"应龙凯", "ylk"},
    {"蛟龙甲", "jlj"},
    {"蟠龙袍", "plp"},
    {"玲珑玉", "lly"},
    {"苍龙戒", "clj"},
    {"玉衡石", "yhs"},
    {"天枢石", "tss"},
    {"熔炼石", "rls"},
    {"宣花锤", "xhc"},
    {"宣花袍", "xhp"},
    {"宣花坠", "xhz"},
    {"白牡丹", "bmd"},
    {"梳妆镜", "szj"},
    {"金白菜", "jbc"},
    {"混色剂", "hsj"},
};

constexpr SwapTarget kKuYeLingMore[] = {
    {"尾火棍", "whg"},
    {"嗜魔仗", "smz", "嗜魔杖"},
    {"井木衣", "jmy"},
    {"翼火甲", "yhj"},
    {"胃土耙", "wtp"},
    {"壁水袍", "bsp"},
    {"枯叶弓", "kyg"},
    {"枯叶衫", "kys"},
    {"枯叶杖", "kyz"},
};

constexpr SwapTarget kQingYunJian[] = {
    {"枯叶灵", "kyl"},
    {"玉净瓶", "yjp"},
    {"云阳板", "yyb"},
    {"玄风棕扇", "bjs"},
    {"虬龙棍", "qlg"},
    {"应龙斧", "ylf"},
    {"蟠龙杖", "plz"},
    {"蛟龙弓", "jlg"},
    {"蛟龙铲", "jlc"},
    {"虬龙甲", "qlj"},
    {"应龙凯", "ylk"},
    {"蛟龙甲", "jlj"},
    {"蟠龙袍", "plp"},
    {"玲珑玉", "lly"},
    {"苍龙戒", "clj"},
    {"玉衡石", "yhs"},
    {"天枢石", "tss"},
    {"熔炼石", "rls"},
    {"宣花锤", "xhc"},
    {"宣花袍", "xhp"},
    {"宣花坠", "xhz"},
    {"白牡丹", "bmd"},
    {"梳妆镜", "szj"},
    {"金白菜", "jbc"},
    {"混色剂", "hsj"},
};

constexpr SwapTarget kQingYunJianMore[] = {
    {"尾火棍", "whg"},
    {"井木衣", "jmy"},
    {"翼火甲", "yhj"},
    {"胃土耙", "wtp"},
    {"壁水袍", "bsp"},
    {"枯叶弓", "kyg"},
    {"枯叶衫", "kys"},
    {"枯叶杖", "kyz"},
};

constexpr SwapTarget kZiJinGear[] = {
    {"粉色气球", "fsqq"},
    {"蓝色气球", "lsqq"},
    {"红色气球", "hsqq"},
    {"橙色气球", "csqq"},
    {"紫色气球", "zsqq"},
    {"镇魂玉箫", "zhyx"},
    {"神行渔鼓", "sxyg"},
    {"地魁花篮", "dkhl"},
    {"药王葫芦", "ywhl"},
    {"太极八卦", "tjbg"},
    {"足球法宝", "bxzq", "足球"},
    {"流邪法宝", "lxfb", "流邪"},
    {"天罪", "xltz"},
    {"天殇", "xlts"},
    {"天残", "xltc"},
    {"天荒", "xlth"},
    {"如狱", "xlry"},
    {"犹绝", "xlyj"},
    {"厄夜", "xley"},
    {"残昼", "xlcz"},
    {"混元龙铠", "hylk"},
    {"混元灵仗", "hylz"},
    {"混元雷叉", "hylc"},
    {"青云冰刀", "qybd"},
    {"青云法袍", "qyfp"},
    {"青云手镯", "qysz"},
    {"紫金轻甲", "zjqj"},
};

constexpr SwapTarget kZiJinGearMore[] = {
    {"银弹金弓", "ydjg"},
    {"顽石金刚", "wsjg"},
    {"红莲教皇", "hljh"},
    {"马官指环", "mgzh"},
    {"秘银手镯", "mysz"},
    {"通风灵戒", "tflj"},
    {"卷帘绿魔", "jllm"},
    {"宣花葫芦", "xhhl"},
    {"镇魂花坠", "zhhz"},
    {"破幻花链", "phhl"},
    {"不朽花翼", "bxhy"},
};

constexpr SwapTarget kZiJinStones[] = {
    {"一级昆仑玉", "kly1"},
    {"二级昆仑玉", "kly2"},
    {"三级昆仑玉", "kly3"},
    {"四级昆仑玉", "kly4"},
    {"一级仙女石", "xns1"},
    {"二级仙女石", "xns2"},
    {"三级仙女石", "xns3"},
    {"四级仙女石", "xns4"},
    {"一级攻击石", "gjs1"},
    {"二级攻击石", "gjs2"},
    {"三级攻击石", "gjs3"},
    {"一级魔法石", "mfs1"},
    {"二级魔法石", "mfs2"},
    {"三级魔法石", "mfs3"},
    {"一级生命石", "sms1"},
    {"二级生命石", "sms2"},
    {"三级生命石", "sms3"},
    {"一级防御石", "fys1"},
    {"二级防御石", "fys2"},
    {"三级防御石", "fys3"},
};

constexpr SwapTarget kZiJinOther[] = {
    {"玄铁", "wpxt"},
    {"檀木", "wptm"},
    {"丝绸", "wpsc"},
    {"珍珠", "wpzz"},
    {"人参", "wprs"},
    {"守宫", "wpsg"},
    {"鲮鲤", "wpll"},
    {"仙茅", "wpxm"},
    {"硫磺", "wplh"},
    {"毒丹", "wpdd"},
    {"灵魂药水", "lhys"},
    {"经验药水", "jyys"},
    {"孟婆药剂", "mpyj"},
    {"桂花月饼", "ghyb"},
    {"通天令牌", "ttlp"},
    {"通天赦令", "ttsl"},
    {"凶兽碎片", "xssp"},
    {"六层传送石", "css6"},
    {"三倍经验丹", "jyd3"},
    {"伢牙神弩", "yysn"},
};

constexpr SwapTarget kXuanHuaGear[] = {
    {"粉色气球", "fsqq"},
    {"蓝色气球", "lsqq"},
    {"红色气球", "hsqq"},
    {"橙色气球", "csqq"},
    {"紫色气球", "zsqq"},
    {"天殇", "xlts"},
    {"天残", "xltc"},
    {"天罪", "xltz"},
    {"天荒", "xlth"},
    {"厄夜", "xley"},
    {"残昼", "xlcz"},
    {"如狱", "xlry"},
    {"犹绝", "xlyj"},
    {"混元龙凯", "hylk", "混元龙铠"},
    {"混元灵仗", "hylz", "混元灵杖"},
    {"混元雷叉", "hylc"},
    {"卷帘绿魔", "jllm"},
    {"银弹金弓", "ydjg"},
    {"红莲教皇", "hljh"},
    {"通风灵戒", "tflj"},
    {"马官指环", "mgzh"},
    {"顽石金刚", "wsjg"},
    {"流邪法宝", "lxfb", "流邪"},
    {"足球法宝", "bxzq", "足球"},
};

constexpr SwapTarget kXuanHuaGearMore[] = {
    {"秘银手镯", "mysz"},
    {"太极八卦", "tjbg"},
    {"紫金铃铛", "zjld"},
    {"药王葫芦", "ywhl"},
    {"镇魂玉箫", "zhyx"},
    {"地魁花篮", "dkhl"},
    {"镇魂花坠", "zhhz"},
    {"破幻花链", "phhl"},
    {"不朽花翼", "bxhy"},
};

constexpr SwapTarget kXuanHuaStones[] = {
    {"一级攻击石", "gjs1"},
    {"二级攻击石", "gjs2"},
    {"三级攻击石", "gjs3"},
    {"一级防御石", "fys1"},
    {"二级防御石", "fys2"},
    {"三级防御石", "fys3"},
    {"一级生命石", "sms1"},
    {"二级生命石", "sms2"},
    {"三级生命石", "sms3"},
    {"一级魔法石", "mfs1"},
    {"二级魔法石", "mfs2"},
    {"三级魔法石", "mfs3"},
    {"一级昆仑玉", "kly1"},
    {"二级昆仑玉", "kly2"},
    {"三级昆仑玉", "kly3"},
    {"四级昆仑玉", "kly4"},
};

constexpr SwapTarget kXuanHuaOther[] = {
    {"玄铁", "wpxt"},
    {"檀木", "wptm"},
    {"丝绸", "wpsc"},
    {"毒丹", "wpdd"},
    {"珍珠", "wpzz"},
    {"守宫", "wpsg"},
    {"人参", "wprs"},
    {"鲮鲤", "wpll"},
    {"仙茅", "wpxm"},
    {"硫磺", "wplh"},
    {"情人玫瑰", "qrmg"},
    {"桂花月饼", "ghyb"},
    {"经验药水", "jyys"},
    {"通天令牌", "ttlp"},
    {"通天赦令", "ttsl"},
    {"孟婆药剂", "mpyj"},
    {"灵魂药水", "lhys"},
    {"六层传送石", "css6"},
    {"三倍经验丹", "jyd3"},
    {"伢牙神弩", "yysn"},
};

constexpr SwapTarget kTaiJiItems[] = {
    {"玄铁", "wpxt"},
    {"檀木", "wptm"},
    {"丝绸", "wpsc"},
    {"人参", "wprs"},
    {"硫磺", "wplh"},
    {"仙茅", "wpxm"},
    {"鲮鲤", "wpll"},
    {"守宫", "wpsg"},
    {"珍珠", "wpzz"},
    {"毒丹", "wpdd"},
    {"玫瑰", "wpmg"},
    {"灵魂药水", "lhys"},
    {"经验药水", "jyys"},
    {"孟婆药剂", "mpyj"},
    {"通天令牌", "ttlp"},
    {"通天赦令", "ttsl"},
    {"桂花月饼", "ghyb"},
    {"凶兽碎片", "xssp"},
    {"六层传送石", "css6"},
    {"三倍经验丹", "jyd3"},
    {"伢牙神弩", "yysn"},
};

constexpr SwapTarget kTaiJiItemsMore[] = {
    {"一级攻击石", "gjs1"},
    {"二级攻击石", "gjs2"},
    {"三级攻击石", "gjs3"},
    {"一级防御石", "fys1"},
    {"二级防御石", "fys2"},
    {"三级防御石", "fys3"},
    {"一级生命石", "sms1"},
    {"二级生命石", "sms2"},
    {"三级生命石", "sms3"},
    {"一级魔法石", "mfs1"},
    {"二级魔法石", "mfs2"},
    {"三级魔法石", "mfs3"},
    {"一级昆仑玉", "kly1"},
    {"二级昆仑玉", "kly2"},
    {"三级昆仑玉", "kly3"},
    {"四级昆仑玉", "kly4"},
    {"一级仙女石", "xns1"},
    {"二级仙女石", "xns2"},
    {"三级仙女石", "xns3"},
    {"四级仙女石", "xns4"},
};

constexpr SwapTarget kTaiJiGear[] = {
    {"天殇", "xlts"},
    {"天罪", "xltz"},
    {"天残", "xltc"},
    {"天荒", "xlth"},
    {"厄夜", "xley"},
    {"犹绝", "xlyj"},
    {"如狱", "xlry"},
    {"残昼", "xlcz"},
    {"混元灵仗", "hylz"},
    {"混元雷叉", "hylc"},
    {"青云冰刀", "qybd"},
    {"青云法袍", "qyfp"},
    {"青云手镯", "qysz"},
    {"不朽花翼", "bxhy"},
    {"镇魂花坠", "zhhz"},
    {"破幻花链", "phhl"},
    {"银弹金弓", "ydjg"},
    {"红莲教皇", "hljh"},
    {"马官指环", "mgzh"},
    {"顽石金刚", "wsjg"},
    {"通风灵戒", "tflj"},
    {"秘银手镯", "mysz"},
    {"卷帘绿魔", "jllm"},
    {"紫金轻甲", "zjqj"},
};

constexpr SwapTarget kTaiJiGearMore[] = {
    {"粉色气球", "fsqq"},
    {"蓝色气球", "lsqq"},
    {"红色气球", "hsqq"},
    {"紫色气球", "zsqq"},
    {"宣花葫芦", "xhhl"},
    {"紫金铃铛", "zjld"},
    {"镇魂玉箫", "zhyx"},
    {"神行渔鼓", "sxyg"},
    {"药王葫芦", "ywhl"},
};

constexpr SwapTarget kHunYuanItems[] = {
    {"还童丹", "wphtd"},
    {"还魂丹", "wphhd"},
    {"长生丹", "wpcsd"},
    {"幸运符", "wpxyf"},
    {"神恩符", "wpsef"},
    {"避水珠", "wpbsz"},
    {"龙王令", "wplwl"},
    {"摇光石", "wpygs"},
    {"大经验药水", "djyys"},
    {"双倍经验丹", "sbjyd"},
    {"雷灵珠", "wpllz"},
    {"土灵珠", "wptlz"},
    {"火灵珠", "wphlz"},
    {"水灵珠", "wpslz"},
    {"风灵珠", "wpflz"},
    {"雷灵珠碎片", "llzsp"},
    {"火灵珠碎片", "hlzsp"},
    {"土灵珠碎片", "tlzsp"},
    {"水灵珠碎片", "slzsp"},
    {"风灵珠碎片", "flzsp"},
    {"十二层传送石", "css12"},
    {"十八层传送石", "css18"},
    {"地下二层传送石", "css_2"},
    {"地下三层传送石", "css_3"},
};

constexpr SwapTarget kHunYuanGear[] = {
    {"紫金开山斧", "zjksf"},
    {"紫金镔铁棍", "zjbtg"},
    {"青龙剑", "qljfb"},
    {"慈心妙莲", "hehua"},
    {"阴阳斩龙剑", "yyzlj"},
    {"宣花红葫芦", "xhhhl"},
    {"山河社稷图", "shsjt"},
    {"黄色气球", "h_sqq"},
    {"绿色气球", "l_sqq"},
};

constexpr SwapTarget kYiPinItems[] = {
    {"二品生命丹", "wpsmd2"},
    {"三品生命丹", "wpsmd3"},
    {"四品生命丹", "wpsmd4"},
    {"五品生命丹", "wpsmd5"},
    {"一级强化石", "wpqhs1"},
    {"二级强化石", "wpqhs2"},
    {"三级强化石", "wpqhs3"},
    {"四级强化石", "wpqhs4"},
    {"一重神火", "wpsh_1"},
    {"二重神火", "wpsh_2"},
    {"三重神火", "wpsh_3"},
    {"四重神火", "wpsh_4"},
    {"一重神铁", "wpst_1"},
    {"二重神铁", "wpst_2"},
    {"三重神铁", "wpst_3"},
    {"四重神铁", "wpst_4"},
    {"流邪符石1", "lxfs_1", "流邪符石一"},
    {"流邪符石2", "lxfs_2", "流邪符石二"},
    {"流邪符石3", "lxfs_3", "流邪符石三"},
    {"流石碎片1", "lssp_1", "流石碎片一"},
    {"流石碎片2", "lssp_2", "流石碎片二"},
    {"流石碎片3", "lssp_3", "流石碎片三"},
    {"流石碎片4", "lssp_4", "流石碎片四"},
    {"流石碎片5", "lssp_5", "流石碎片五"},
    {"流石碎片6", "lssp_6", "流石碎片六"},
    {"流石碎片7", "lssp_7", "流石碎片七"},
    {"流石碎片8", "lssp_8", "流石碎片八"},
    {"流石碎片9", "lssp_9", "流石碎片九"},
};

constexpr SwapTarget kYiPinGear[] = {
    {"白骨清明", "bgqmtx"},
    {"龟丞相的遗言", "gcxdyy"},
    {"牛魔王的怒吼", "nmwdnh"},
    {"转轮王的哀嚎", "zlwdyh"},
    {"精良情人知汝", "jlqrzr"},
    {"史诗情人知汝", "ssqrzr"},
    {"精良情人梦江", "jlqrmj"},
    {"史诗情人梦江", "ssqrmj"},
    {"精良情人蝴蝶", "jlqrhd"},
    {"史诗情人蝴蝶", "ssqrhd"},
    {"精良情人长蛇", "jlqrcs"},
    {"史诗情人长蛇", "ssqrcs"},
    {"破碎的苍龙戒", "psdclj"},
};

constexpr SwapTarget kFashionItems[] = {
    {"宠物技能洗练丹", "cujnxld", "宠物技能洗炼丹"},
    {"宠物属性洗炼丹", "cuzzxld", "宠物资质洗炼丹"},
    {"年兽潜力丹", "nianqld"},
    {"年兽进化丹", "nianjhd"},
    {"天殇制作书", "xltszzs"},
    {"天罪制作书", "xltzzzs"},
    {"天残制作书", "xltczzs"},
    {"天荒制作书", "xlthzzs"},
    {"如狱制作书", "xlryzzs"},
    {"犹绝制作书", "xlyjzzs"},
    {"残昼制作书", "xlczzzs"},
    {"厄夜制作书", "xleyzzs"},
    {"龙女的眼泪", "wplvdyl"},
};

constexpr SwapTarget kFashionBooks[] = {
    {"腾空击二级技能书", "tkjjns2"},
    {"木魔舞二级技能书", "mmwjns2"},
    {"旋滚球二级技能书", "xgqjns2"},
    {"猛毒素二级技能书", "mdsjns2"},
    {"土魔刺二级技能书", "tmcjns2"},
    {"水魔爆二级技能书", "smbjns2"},
    {"火魔斩二级技能书", "hmzjns2"},
    {"土魔刺三级技能书", "tmcjns3"},
    {"水魔爆三级技能书", "smbjns3"},
    {"木魔舞三级技能书", "mmwjns3"},
};

constexpr SwapTarget kFashionTitles[] = {
    {"普通救世英雄", "_jsyxpt"},
    {"优秀救世英雄", "_jsyxyx"},
    {"精良救世英雄", "_jsyxjl"},
    {"史诗救世英雄", "_jsyxss"},
    {"普通乱世英雄", "_lsyxpt"},
    {"优秀乱世英雄", "_lsyxyx"},
    {"精良乱世英雄", "_lsyxjl"},
    {"史诗乱世英雄", "_lsyxss"},
    {"普通射日英雄", "_sryxpt"},
    {"优秀射日英雄", "_sryxyx"},
    {"精良射日英雄", "_sryxjl"},
    {"史诗射日英雄", "_sryxss"},
};

constexpr SwapTarget kHuaYan[] = {
    {"若禅", "cs_wq_rc"},
    {"祁水", "cs_wq_qs"},
    {"夷图", "cs_wq_yt"},
    {"琉璃", "cs_wq_ll"},
    {"旃檀", "cs_fj_zt"},
    {"斗战", "cs_fj_dz"},
    {"净坛", "cs_fj_jt"},
    {"金身", "cs_fj_js"},
    {"爻阳", "wpfbyyan"},
    {"爻阴", "wpfbyyin"},
    {"普通神秘商人时装", "ptsmsrsz"},
    {"优秀神秘商人时装", "yxsmsrsz"},
    {"精良神秘商人时装", "jlsmsrsz"},
    {"史诗神秘商人时装", "sssmsrsz"},
    {"普通天庭战神时装", "ptttzssz"},
    {"优秀天庭战神时装", "yxttzssz"},
    {"精良天庭战神时装", "jlttzssz"},
    {"史诗天庭战神时装", "ssttzssz"},
    {"史诗中秋时装", "sszqsz"},
    {"圣域之墙二级技能书", "syzqjns2"},
    {"九环圣经二级技能书", "jhsjjns2"},
    {"天降甘露二级技能书", "tjgljns2"},
    {"火眼金睛二级技能书", "hyjjjns2"},
    {"烈焰风暴二级技能书", "lyfbjns2"},
    {"圣域之墙三级技能书", "syzqjns3"},
    {"九环圣经三级技能书", "jhsjjns3"},
    {"烈焰风暴三级技能书", "ljfbjns3"},
    {"年兽大进化丹", "nianjhdd"},
};

constexpr SwapGroup kKuYeLingGroups[] = {
    {"物品修改 > 合成 > 枯叶灵", kKuYeLing},
    {"物品修改 > 合成 > 枯叶灵 > 更多修改", kKuYeLingMore},
};
constexpr SwapGroup kQingYunJianGroups[] = {
    {"物品修改 > 合成 > 青云剑", kQingYunJian},
    {"物品修改 > 合成 > 青云剑 > 更多修改", kQingYunJianMore},
};
constexpr SwapGroup kZiJinGroups[] = {
    {"物品修改 > 合成 > 紫金铃铛 > 装备", kZiJinGear},
    {"物品修改 > 合成 > 紫金铃铛 > 装备 > 更多修改", kZiJinGearMore},
    {"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头", kZiJinStones},
    {"物品修改 > 合成 > 紫金铃铛 > 道具 > 其他", kZiJinOther},
};
constexpr SwapGroup kXuanHuaGroups[] = {
    {"物品修改 > 合成 > 宣花葫芦 > 装备", kXuanHuaGear},
    {"物品修改 > 合成 > 宣花葫芦 > 装备 > 更多修改", kXuanHuaGearMore},
    {"物品修改 > 合成 > 宣花葫芦 > 道具 > 石头", kXuanHuaStones},
    {"物品修改 > 合成 > 宣花葫芦 > 道具 > 其他", kXuanHuaOther},
};
constexpr SwapGroup kTaiJiGroups[] = {
    {"物品修改 > 合成 > 太极八卦 > 物品", kTaiJiItems},
    {"物品修改 > 合成 > 太极八卦 > 物品 > 更多修改", kTaiJiItemsMore},
    {"物品修改 > 合成 > 太极八卦 > 装备", kTaiJiGear},
    {"物品修改 > 合成 > 太极八卦 > 装备 > 更多修改", kTaiJiGearMore},
};
constexpr SwapGroup kHunYuanGroups[] = {
    {"物品修改 > 合成 > 混元珍珠伞 > 道具", kHunYuanItems},
    {"物品修改 > 合成 > 混元珍珠伞 > 装备", kHunYuanGear},
};
constexpr SwapGroup kYiPinGroups[] = {
    {"物品修改 > 合成 > 一品生命丹 > 物品", kYiPinItems},
    {"物品修改 > 合成 > 一品生命丹 > 装备", kYiPinGear},
};
constexpr SwapGroup kFashionGroups[] = {
    {"物品修改 > 合成 > 牛魔\\转轮时装 > 道具", kFashionItems},
    {"物品修改 > 合成 > 牛魔\\转轮时装 > 经书", kFashionBooks},
    {"物品修改 > 合成 > 牛魔\\转轮时装 > 头衔", kFashionTitles},
};
constexpr SwapGroup kHuaYanGroups[] = {
    {"物品修改 > 合成 > 花宴", kHuaYan},
};

constexpr SwapSearch kKuYeLingSearch[] = {{"kyl", ui::main::列表框_合成_枯叶灵}};
constexpr SwapSearch kQingYunJianSearch[] = {{"qyj", ui::main::列表框_合成_青云剑}};
constexpr SwapSearch kZiJinSearch[] = {{"zjld", ui::main::列表框_合成_紫金铃铛}};
constexpr SwapSearch kXuanHuaSearch[] = {{"xhhl", ui::main::列表框_合成_宣花葫芦}};
constexpr SwapSearch kTaiJiSearch[] = {{"tjbg", ui::main::列表框_合成_太极八卦}};
constexpr SwapSearch kHunYuanSearch[] = {{"hyzzs", ui::main::列表框_合成_混元珍珠伞}};
constexpr SwapSearch kYiPinSearch[] = {{"wpsmd1", ui::main::列表框_合成_一品生命丹}};
constexpr SwapSearch kFashionSearch[] = {{"sszlwsz", ui::main::列表框_合成_转轮王},
                                         {"ssnmwsz", ui::main::列表框_合成_牛魔王}};
constexpr SwapSearch kHuaYanSearch[] = {{"cs_sp_hy", ui::main::列表框_合成_花宴}};

// One synthesis source. Texts: restore caption = captionHead + item; done text = doneHead +
// item + "  修改成功" CR LF "请放入" + ingredients + "合成即可".
struct SynthesisSource {
  std::string_view captionHead;
  std::string_view doneHead;
  std::string_view ingredients;
  std::span<const SwapSearch> searches;
  int restoreCode;
  std::span<const SwapGroup> groups;
};

// Menu order. 青云剑 and 紫金铃铛 share code 12; the restore tells them apart by caption.
constexpr SynthesisSource kSources[] = {
    {"枯叶灵改", "枯叶灵合成改", "枯叶弓、枯叶杖、枯叶衫", kKuYeLingSearch, 11, kKuYeLingGroups},
    {"青云剑改", "青云剑合成改", "青云法袍、青云冰刀、青云手镯", kQingYunJianSearch, 12,
     kQingYunJianGroups},
    {"紫金铃铛改", "紫金铃铛合成改", "紫金开山斧、紫金镔铁棍、紫金轻甲", kZiJinSearch, 12,
     kZiJinGroups},
    {"宣花葫芦改", "宣花葫芦合成改", "宣花锤、宣花坠、宣花袍", kXuanHuaSearch, 14, kXuanHuaGroups},
    {"太极八卦改", "太极八卦合成改", "太初、爻阴、爻阳", kTaiJiSearch, 55, kTaiJiGroups},
    {"混元珍珠伞改", "混元珍珠伞合成改", "混元龙铠、混元雷叉、混元灵仗", kHunYuanSearch, 13,
     kHunYuanGroups},
    {"一品生命丹改", "一品生命丹合成改", "鲮鲤、仙茅、硫磺", kYiPinSearch, 15, kYiPinGroups},
    {"时装合成改", "转轮王或牛魔王时装改", "三个精良转轮王时装或三个牛魔王时装", kFashionSearch, 17,
     kFashionGroups},
    {"花宴改", "花宴合成改", "镇魂花坠、破幻花链、不朽花翼", kHuaYanSearch, 16, kHuaYanGroups},
};

// The one synthesis command with a text of its own: no restore item, seconds shown.
constexpr std::string_view kMidAutumnPath = "物品修改 > 合成 > 花宴 > 史诗中秋时装";
constexpr std::string_view kMidAutumnDone = "花宴合成修改史诗中秋时钟，赶紧去合成吧！耗时";

PatchEntry MakeEntry(const SynthesisSource& source, const SwapGroup& group,
                     const SwapTarget& target) {
  PatchEntry e;
  e.key = SwapKey(group.menu, target.caption);
  e.family = family::kSynthesisSwap;
  e.steps = SwapSteps(source.searches, target.code);
  if (e.key.path == kMidAutumnPath) {
    e.showElapsed = true;
    e.doneText = kMidAutumnDone;
    return e;
  }
  const std::string_view name = target.NameInTexts();
  e.restoreCaption = std::string(source.captionHead).append(name);
  e.restoreCode = source.restoreCode;
  e.doneText = std::string(source.doneHead)
                   .append(name)
                   .append("  修改成功\r\n请放入")
                   .append(source.ingredients)
                   .append("合成即可");
  return e;
}

}  // namespace

std::vector<PatchEntry> SynthesisSwapEntries() {
  std::vector<PatchEntry> entries;
  for (const SynthesisSource& source : kSources) {
    for (const SwapGroup& group : source.groups) {
      for (const SwapTarget& target : group.targets) {
        entries.push_back(MakeEntry(source, group, target));
      }
    }
  }
  return entries;
}

}  // namespace catalogue
