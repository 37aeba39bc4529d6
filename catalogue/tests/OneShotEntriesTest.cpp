/*
 * Checks the one-shot entries as data, without running any of them. The whole list is held against
 * the menu for a one-to-one match, then against general rules on text format, behaviour, restore
 * items, questions and elapsed time. After that, chosen rows are compared field by field where a
 * general rule would not notice a mistake. Entries holds the list, and Find looks up a single row
 * by path and occurrence. The word splitter used for building such rows is tested at the end.
 */
#include "catalogue/OneShotEntries.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/OneShotBuild.h"
#include "menu/MenuTree.h"

namespace catalogue {

namespace {

// Builds the list once, on first use, and keeps it until the program ends, so the pointers Find
// returns stay valid across tests.
const std::vector<PatchEntry>& Entries() {
  static const std::vector<PatchEntry> entries = OneShotEntries();
  return entries;
}

// The path alone is not unique: 打不开背包恢复 occurs several times under one menu, and the occurrence,
// counted from 0, tells the rows apart. Returns null when no row fits, so callers should assert
// before dereferencing.
const PatchEntry* Find(std::string_view path, int occurrence = 0) {
  for (const PatchEntry& entry : Entries()) {
    if (entry.key.path == path && entry.key.occurrence == occurrence) return &entry;
  }
  return nullptr;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr cuts at the end of the text, so a text shorter than the prefix compares unequal instead
  // of reading past its end.
  return text.substr(0, prefix.size()) == prefix;
}

// Sub-menus whose catalogue commands are all one-shot, guided or record rows.
bool UnderOneShotMenus(std::string_view path) {
  // Each prefix ends with the separator, so a menu whose name merely begins with the same
  // characters is not taken in.
  for (std::string_view menu :
       {"综合修改 > ", "副本爆率 > ", "炼丹修改 > ", "人物修改 > ", "宠物修改 > 装备 > ",
        "宠物修改 > 综合 > ", "宠物修改 > 宠物 > ", "宠物修改 > 形态 > ", "宠物修改 > 技能 > "}) {
    if (StartsWith(path, menu)) {
      // These two sub-menus lie under listed menus but have no rows in this list, so their
      // commands must be left out or they would be reported as missing rows.
      return !StartsWith(path, "综合修改 > 昆仑山 > ") && !StartsWith(path, "炼丹修改 > 错位 > ");
    }
  }
  return false;
}

TEST(OneShotEntries, FamilySizes) {
  // The thirteen sizes add up to the total of 411 checked below. Adding or removing a row means
  // changing both its family's number and that total.
  const std::map<std::string, int> expected = {
      {"pet-skill swap", 144},
      {"pet-form change", 35},
      {"pet swap", 16},
      {"pet-equipment swap", 8},
      {"pet value", 7},
      {"skill level", 39},
      {"cross-class wear", 4},
      {"character effect", 6},
      {"drop rate", 54},
      {"drop-rate bundle", 9},
      {"forge (炼丹修改)", 31},
      {"general (综合修改)", 55},
      {"guided step (人物修改 › 成长 and › 转职)", 3},
  };
  std::map<std::string, int> counted;
  for (const PatchEntry& entry : Entries()) ++counted[entry.family];
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(Entries().size(), 411u);
}

// Every row belongs to exactly one catalogue command of the menu, and every catalogue
// command of these menus has its row.
TEST(OneShotEntries, RowsMatchTheMenuCommandsOneToOne) {
  std::set<common::CommandKey> menuKeys;
  for (const menu::MenuCommand& command : menu::CatalogueCommands()) {
    // Applies the same menu filter to the commands that the rows are expected to cover. When rows
    // are added under a new menu, UnderOneShotMenus has to learn its prefix, or they are reported
    // as having no command.
    if (!command.hidden && UnderOneShotMenus(command.key.path)) menuKeys.insert(command.key);
  }
  std::set<common::CommandKey> rowKeys;
  for (const PatchEntry& entry : Entries()) {
    // insert reports false for a key that is already present, which catches two rows for the same
    // command. The set itself would silently merge them.
    EXPECT_TRUE(rowKeys.insert(entry.key).second)
        << "twice: " << entry.key.path << " #" << entry.key.occurrence;
  }
  // Two one-way loops instead of one comparison of the sets, so that a failure names the single
  // command and the direction in which it is missing.
  for (const common::CommandKey& key : rowKeys) {
    EXPECT_TRUE(menuKeys.contains(key))
        << "no such command: " << key.path << " #" << key.occurrence;
  }
  for (const common::CommandKey& key : menuKeys) {
    EXPECT_TRUE(rowKeys.contains(key)) << "no row: " << key.path << " #" << key.occurrence;
  }
}

// Texts of each kind must parse the way their kind reads them; a slip in a hex pair or a
// number would silently search for something else.
TEST(OneShotEntries, StepTextsAreWellFormedAndNothingIsRecorded) {
  // regex_match has to cover the whole text, so "0A 1F" passes, while lower-case digits, a doubled
  // blank or a lone digit fail.
  const std::regex hexBytes("[0-9A-F]{2}( [0-9A-F]{2})*");
  // Accepts "99", "-85" and "0.050000". A number without a leading digit, such as ".5", or one
  // with an exponent does not match.
  const std::regex decimal("-?[0-9]+(\\.[0-9]+)?");
  const std::regex integer("-?[0-9]+");
  for (const PatchEntry& entry : Entries()) {
    SCOPED_TRACE(entry.key.path);
    EXPECT_FALSE(entry.doneText.empty());
    for (const PatchStep& step : entry.steps) {
      // A record list belongs to steps that remember what they changed, and no one-shot row has
      // such a step. The RecordedText case below fails for the same reason.
      EXPECT_TRUE(step.recordList.empty());
      switch (step.kind) {
        case PatchKind::RecordedText:
          ADD_FAILURE() << "recorded step in a one-shot row";
          break;
        case PatchKind::PlainText:
          // An empty search text would give the pass nothing to look for, so both sides must be
          // filled.
          EXPECT_FALSE(step.search.empty());
          EXPECT_FALSE(step.replace.empty());
          break;
        case PatchKind::HexBytes:
          EXPECT_TRUE(std::regex_match(step.search, hexBytes)) << step.search;
          EXPECT_TRUE(std::regex_match(step.replace, hexBytes)) << step.replace;
          break;
        case PatchKind::DoubleNumber:
          EXPECT_TRUE(std::regex_match(step.search, decimal)) << step.search;
          // Guided number entries leave the replacement to the typed number.
          if (entry.behaviour != PatchBehaviour::Guided || !step.replace.empty()) {
            EXPECT_TRUE(std::regex_match(step.replace, decimal)) << step.replace;
          }
          break;
        case PatchKind::Int32Number:
          EXPECT_TRUE(std::regex_match(step.search, integer)) << step.search;
          EXPECT_TRUE(std::regex_match(step.replace, integer)) << step.replace;
          break;
      }
    }
    // Plain rows share one running text and offer no restore item. A row that needs either must be
    // marked with another behaviour.
    if (entry.behaviour == PatchBehaviour::Plain) {
      EXPECT_FALSE(entry.restoreCaption.has_value());
      EXPECT_FALSE(entry.restoreCode.has_value());
      EXPECT_EQ(entry.runningText, "正在修改中……");
    }
  }
}

TEST(OneShotEntries, GuidedAndRecordRowsAreMarked) {
  const std::map<std::string, PatchBehaviour> marked = {
      {"综合修改 > 战力疯狂提升", PatchBehaviour::Guided},
      {"综合修改 > 逆天 > 废存档[慎用]", PatchBehaviour::Guided},
      {"综合修改 > 逆天 > 无限通缉令修改", PatchBehaviour::Guided},
      {"炼丹修改 > 逆天 > 重铸增长值", PatchBehaviour::Guided},
      {"宠物修改 > 综合 > 宠物速满级 > 点此开启宠物满级之旅", PatchBehaviour::Guided},
      {"人物修改 > 成长 > 人物等级 > 1.获取风灵珠碎片", PatchBehaviour::Guided},
      {"人物修改 > 成长 > 人物等级 > 2.合成大经验药水", PatchBehaviour::Guided},
      {"人物修改 > 转职 > 开始转职", PatchBehaviour::Guided},
      {"综合修改 > 逆天 > 一键上亿幸运", PatchBehaviour::Record},
      {"综合修改 > 逆天 > 一键九千万幸运", PatchBehaviour::Record},
      {"综合修改 > 逆天 > 灵魂翻千万倍并无限循环", PatchBehaviour::Record},
  };
  // Every row is checked, not just the listed ones, so a row that becomes Guided or Record without
  // being added to the map fails as well.
  for (const PatchEntry& entry : Entries()) {
    auto it = marked.find(entry.key.path);
    EXPECT_EQ(entry.behaviour, it == marked.end() ? PatchBehaviour::Plain : it->second)
        << entry.key.path;
  }
}

TEST(OneShotEntries, RestoreItemsAndRunningTextsOfGuidedRows) {
  struct Case {
    std::string path;
    std::string caption;
    int code;
    std::string running;
  };
  // The restore codes 101 and 100 go with these captions. Caption and code have to be changed
  // together with whatever handles the restore item.
  const Case cases[] = {
      {"宠物修改 > 综合 > 宠物速满级 > 点此开启宠物满级之旅", "宠物满级之旅", 101,
       "宠物满级之旅 正在开启"},
      {"综合修改 > 逆天 > 无限通缉令修改", "无限通缉令", 100, "正在搜索……"},
  };
  for (const Case& c : cases) {
    const PatchEntry* entry = Find(c.path);
    ASSERT_NE(entry, nullptr) << c.path;
    // Comparing an optional with a plain value is false when the optional is empty, so a missing
    // caption fails the test without being dereferenced.
    EXPECT_EQ(entry->restoreCaption, c.caption);
    EXPECT_EQ(entry->restoreCode, c.code);
    EXPECT_EQ(entry->runningText, c.running);
  }
  int withRestore = 0;
  // Each bool adds 0 or 1, which makes this a count of the rows with a restore item. The value 2
  // shows that no row besides the two cases has one.
  for (const PatchEntry& entry : Entries()) withRestore += entry.restoreCaption.has_value();
  EXPECT_EQ(withRestore, 2);
}

TEST(OneShotEntries, QuestionsAskedFirst) {
  using GoOn = ConfirmQuestion::GoOnWhen;
  // The answer that lets the patch go on is part of the expectation. For 一键九千万幸运 it is No: the
  // question is whether luck has already reached 20, and a Yes ends the command. For 废存档[慎用] it is
  // Ok instead of Yes.
  const std::map<std::string, std::pair<std::string, GoOn>> expected = {
      {"综合修改 > 无限副本 > 月老", {"请问您在世界地图了吗？", GoOn::Yes}},
      {"综合修改 > 逆天 > 强化满暴击", {"你的装备是否有暴击属性？", GoOn::Yes}},
      {"综合修改 > 逆天 > 商城购买无需点卷", {"你是否购买过一次商品【必须】", GoOn::Yes}},
      {"综合修改 > 逆天 > 无限通缉令修改", {"你是否接受了通缉令？", GoOn::Yes}},
      {"综合修改 > 逆天 > 废存档[慎用]", {"你真的要亲手毁掉这个帐号吗？", GoOn::Ok}},
      {"综合修改 > 逆天 > 一键上亿幸运", {"你是否打开过一次背包？", GoOn::Yes}},
      {"综合修改 > 逆天 > 一键九千万幸运", {"你的幸运是否达到了20？", GoOn::No}},
  };
  std::map<std::string, std::pair<std::string, GoOn>> asked;
  for (const PatchEntry& entry : Entries()) {
    // Rows without a question are skipped, and the map comparison then proves that no row outside
    // the seven asks one.
    if (entry.confirmText) {
      asked[entry.key.path] = {entry.confirmText->text, entry.confirmText->goOnWhen};
    }
  }
  EXPECT_EQ(asked, expected);
}

// The few rows that report without the seconds; all others show them.
TEST(OneShotEntries, RowsWithoutSeconds) {
  // Keys carry the occurrence because 打不开背包恢复 is repeated and just its first occurrence leaves the
  // seconds out. The flag cannot be read off the done text: 变态防御 has no 耗时： at its end, yet it is
  // not in this set and so shows the time.
  const std::set<common::CommandKey> expected = {
      {"宠物修改 > 宠物 > 打不开背包恢复", 0},
      {"副本爆率 > 天庭 > 增长天王", 0},
      {"综合修改 > 消失 > 任务按钮消失", 0},
      {"综合修改 > 消失 > 宠物按钮消失", 0},
      {"综合修改 > 消失 > 背包按钮消失", 0},
      {"综合修改 > 消失 > 技能按钮消失", 0},
      {"综合修改 > 逆天 > 所有物品不能动", 0},
      {"综合修改 > 逆天 > 废存档[慎用]", 0},
      {"综合修改 > 禄星无限金鱼", 0},
      {"炼丹修改 > 逆天 > 重铸增长值", 0},
      {"宠物修改 > 综合 > 宠物速满级 > 点此开启宠物满级之旅", 0},
  };
  std::set<common::CommandKey> without;
  for (const PatchEntry& entry : Entries()) {
    if (!entry.showElapsed) without.insert(entry.key);
  }
  EXPECT_EQ(without, expected);
}

// The part of a step that the table below compares. Record lists and trim flags are covered by
// other tests.
struct StepCase {
  PatchKind kind;
  std::string search;
  std::string replace;
};

// One expected row. The occurrence is spelled out because some paths in the table differ by
// nothing else.
struct RowCase {
  std::string path;
  int occurrence;
  std::vector<StepCase> steps;
  std::string doneText;
};

constexpr auto kHex = PatchKind::HexBytes;
constexpr auto kPlain = PatchKind::PlainText;
constexpr auto kDouble = PatchKind::DoubleNumber;

// Shared by the rows that replace this text and the rows that put it back. Its 16 bytes equal the
// length of each text swapped with it in the table, so nothing after it has to move. It must stay
// above kRowCases, which copies it during initialisation, because objects in one source file are
// initialised from top to bottom.
const std::string kMonkey = "6D 00 6F 00 6E 00 6B 00 65 00 79 00 33 00 7C 00";

// Rows where a family's rule has an exception or a step is easy to get wrong.
const RowCase kRowCases[] = {
    {"宠物修改 > 技能 > 天生蛮力 > 狂魔闪空",
     0,
     {{kHex, "74 00 73 00 6D 00 6C 00", "6B 00 6D 00 73 00 6B 00"}},
     "天生蛮力改狂魔闪空  修改成功 耗时："},
    {"宠物修改 > 技能 > 魔法庇佑 > 水湮八方",
     0,
     {{kHex, "6D 00 66 00 62 00 79 00", "73 00 79 00 62 00 68 00"}},
     "魔法庇佑改水湮八荒  修改成功 耗时："},
    {"宠物修改 > 技能 > 天生蛮力 > 火焰奔腾",
     0,
     {{kHex, "74 00 73 00 6D 00 6C 00", "68 00 79 00 62 00 74 00"}},
     "天生蛮力改火焰奔腾  修改成功 耗时："},
    {"宠物修改 > 技能 > 攻击加成 > 火焰奔腾",
     0,
     {{kHex, "67 00 6A 00 6A 00 63 00", "68 00 79 00 6A 00 74 00"}},
     "攻击加成改火焰奔腾  修改成功 耗时："},
    {"宠物修改 > 技能 > 生命祝福 > 猛虎下山",
     0,
     {{kHex, "72 00 6D 00 7A 00 66 00", "6D 00 68 00 78 00 73 00"}},
     "生命祝福改猛虎下山  修改成功 耗时："},
    {"宠物修改 > 形态 > 子鼠 > 子鼠第一形态改第二形态",
     0,
     {{kPlain, "mouse1", "mouse4"}},
     "子鼠第一形态变第二形态  修改成功 耗时："},
    {"宠物修改 > 形态 > 丑牛 > 丑牛第二形态改第一形态",
     0,
     {{kPlain, "neat4", "neat1"}},
     "丑牛第二形态变第一形态  修改成功 耗时："},
    {"宠物修改 > 形态 > 小飞 > 小飞第三形态变第一形态",
     0,
     {{kPlain, "ufo3", "ufo1"}},
     "小飞第三形态变第一形态  修改成功 耗时："},
    {"宠物修改 > 形态 > 寅虎元帅 > 寅虎元帅第一形态改第二形态",
     0,
     {{kHex, "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 31 00",
       "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 34 00"}},
     "寅虎元帅第一形态改第二形态  修改成功 耗时："},
    {"宠物修改 > 宠物 > 火猿改小飞",
     0,
     {{kHex, kMonkey, "20 00 20 00 20 00 75 00 66 00 6F 00 31 00 7C 00"}},
     "火猿改小飞 修改成功 耗时："},
    {"宠物修改 > 宠物 > 打不开背包恢复",
     0,
     {{kHex, "20 00 20 00 20 00 75 00 66 00 6F 00 31 00 7C 00", kMonkey}},
     "火猿改小飞[打不开背包恢复]  修改成功"},
    {"宠物修改 > 宠物 > 打不开背包恢复",
     3,
     {{kHex, "20 00 20 00 6E 00 65 00 61 00 74 00 31 00 7C 00", kMonkey}},
     "火猿改丑牛[打不开背包恢复]  修改成功 耗时："},
    {"宠物修改 > 宠物 > 火猿改大年兽",
     0,
     {{kHex, kMonkey, "20 00 20 00 6E 00 69 00 61 00 6E 00 35 00 7C 00"}},
     "火猿改大年兽 修改成功 耗时："},
    {"宠物修改 > 宠物 > 打不开背包恢复",
     7,
     {{kHex, "20 00 20 00 6E 00 69 00 61 00 6E 00 35 00 7C 00", kMonkey}},
     "火猿改大年兽[打不开背包恢复]  修改成功 耗时："},
    {"宠物修改 > 装备 > 叱咤战靴", 0, {{kPlain, "p_cyst", "p_czzx"}}, "叱咤战靴 修改完毕 耗时："},
    {"宠物修改 > 综合 > 装备等级[精良+9后]      [永久]",
     0,
     {{kPlain, "otherEquip54", "otherEquip1E9"}},
     "强化装备变态  修改成功 耗时："},
    {"宠物修改 > 综合 > 变态防御[改完升一级]    [暂时]",
     0,
     {{kDouble, "0.0100000000", "99"}},
     "修改宠物变态防御成功，（去升一级看看防御迎接惊喜把）"},
    {"人物修改 > 效果 > 八戒刃甲出现几率100%",
     0,
     {{kDouble, "0.1000000", "1"}},
     "八戒刃甲100% 修改成功[注：部分魔抗小怪会无敌] 耗时："},
    {"人物修改 > 技能 > 八戒 > 圣御之墙",
     0,
     {{kPlain, "syzq~1", "syzq~2"}, {kPlain, "syzq~2", "syzq~3"}},
     "圣域之墙 一或二级改三级 修改成功 耗时："},
    {"人物修改 > 技能 > 沙僧 > 木魔舞",
     0,
     {{kPlain, "mmw~1", "mmw~2"}, {kPlain, "mmw~2", "mmw~3"}},
     "木魔舞 一级或二级改三级 修改成功 耗时："},
    {"人物修改 > 技能 > 悟空 > 烈焰闪",
     0,
     {{kPlain, "lys~1", "lys~2"}},
     "烈焰闪 一改二级 修改成功 耗时："},
    {"人物修改 > 技能 > 唐僧 > 沐雨回春",
     0,
     {{kPlain, "myhc~1", "myhc~2"}},
     "沐雨回春 一级改二级 修改成功 耗时："},
    {"人物修改 > 互穿 > 八戒互穿全职业",
     0,
     {{kHex, "10 55 E7 50", "6B 51 12 62"},
      {kHex, "99 6C E7 50", "6B 51 12 62"},
      {kHex, "9F 60 7A 7A", "6B 51 12 62"}},
     "八戒互穿全职业  修改成功 耗时："},
    {"副本爆率 > 天庭 > 巨灵神",
     0,
     {{kDouble, "0.400000", "0.95"}},
     "巨灵神爆率100%  修改成功 耗时："},
    {"副本爆率 > 天庭 > 增长天王",
     0,
     {{kDouble, "0.350000", "0.95"}},
     "增长天王爆率100%  修改成功"},
    {"副本爆率 > 天庭 > 哪咤", 0, {{kDouble, "0.100000", "0.95"}}, "哪吒爆率100%  修改成功 耗时："},
    {"副本爆率 > 天庭 > 巫鹰",
     0,
     {{kDouble, "0.050000", "0.95"}},
     "普通小怪爆率100%  修改成功 耗时："},
    {"副本爆率 > 小怪 > 兜率宫小怪",
     0,
     {{kDouble, "0.050000", "0.95"}},
     "普通小怪爆率100%  修改成功 耗时："},
    {"副本爆率 > 截教天境 > 罗宣",
     0,
     {{kDouble, "0.10000", "0.95"}},
     "罗宣爆率100%  修改成功 耗时："},
    {"副本爆率 > 一键智能爆率 > 一键智能爆率100%[增长+广目+多闻+持国]",
     0,
     {{kDouble, "0.35000", "0.95"},
      {kDouble, "0.10000", "0.95"},
      {kDouble, "0.25000", "0.95"},
      {kDouble, "0.30000", "0.95"}},
     "一键智能爆率100%[增长+广目+多闻+持国]  修改成功 耗时："},
    {"副本爆率 > 一键智能爆率 > 一键智能爆率100%[小怪+截教天镜+赤月神君]",
     0,
     {{kDouble, "0.05000", "0.95"}, {kDouble, "0.10000", "0.95"}},
     "一键智能爆率100%[小怪+截教+赤月神君]  修改成功 耗时："},
    {"综合修改 > 十八星宿 > 十八星宿全爆玄武裂甲",
     0,
     {{kPlain, "zqjy", "xulj"}, {kPlain, "xujy", "xulj"}, {kPlain, "zqym", "xulj"}},
     "十八星宿全爆玄武裂甲  修改成功[还原须刷新] 耗时："},
    {"综合修改 > 无限副本 > 回到过去和三太子",
     0,
     {{kPlain, "Times", "0"}},
     "无限回到过去和三太子 修改成功！请立即保存刷新即可再次进入！ 耗时："},
    {"综合修改 > 无限副本 > 土地祝福",
     0,
     {{kPlain, " mysterious", "2333"}},
     "无限神秘商店 修改成功！请立即保存刷新即可再次进入！ 耗时："},
    {"综合修改 > 隐藏存档 > 六号存档",
     0,
     {{kPlain, "15389", "99994"}},
     "六号存档  修改成功 耗时："},
    {"综合修改 > 逆天 > 所有物品不能动",
     0,
     {{PatchKind::Int32Number, "1000", "0"}},
     "所有物品不能动 修改完毕"},
    {"综合修改 > 攻击秒杀[进入副本修改]",
     0,
     {{kHex, "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 24 40",
       "00 00 00 C0 CE 12 63 C1 00 00 00 00 00 00 24 40"}},
     "攻击秒杀  修改成功    [注：请退出现有副本后再进入即可成功修改攻击[八戒只能改防御]] 耗时："},
    {"综合修改 > 超人模式[进入副本修改]",
     0,
     {{kDouble, "6.0000000", "300"}, {kDouble, "1.5000000", "0.1"}},
     "超人模式 修改成功 [一次性] 耗时："},
    {"炼丹修改 > 允许 > 允许重铸 > 邪灵允许重铸",
     0,
     {{kPlain, "邪 灵", "传 说"}},
     "邪灵允许重铸  修改成功 耗时："},
    {"炼丹修改 > 打造 > 加成 > 魔法石加成双重减少",
     0,
     {{kPlain, "mfs", "fys"}},
     "魔法石加成双重减少  修改成功 耗时："},
    {"综合修改 > 逆天 > 灵魂翻千万倍并无限循环",
     0,
     {{kHex, "2B CA 89 48 18 8B 50 08", "2B CA 89 48 19 8B 50 08"}},
     "灵魂翻千万倍并无限循环  修改成功  重新进图即可  耗时："},
    {"人物修改 > 转职 > 开始转职",
     0,
     {{kPlain, "wpxt", "zmsb"}},
     "现在请打开神秘商店，看到有一个空白的物品就疯狂点击[购买]，接着关闭返回主菜单点[新的开始]，"
     "之后创建新角色覆盖原有的即可 耗时："},
};

TEST(OneShotEntries, RowsWhereRulesHaveExceptions) {
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(c.path + " #" + std::to_string(c.occurrence));
    const PatchEntry* entry = Find(c.path, c.occurrence);
    // ASSERT leaves the whole test at the first missing row, so later rows are not checked until
    // that one is found.
    ASSERT_NE(entry, nullptr);
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(entry->steps.size(), c.steps.size());
    // Steps are compared by position because their order matters. For 圣御之墙 the pass from syzq~1 to
    // syzq~2 comes first and the one from syzq~2 to syzq~3 second, so level one ends up at level
    // three. In the reverse order it would stop at level two.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(entry->steps[i].kind, c.steps[i].kind) << "step " << i;
      // Numbers are compared as text, so "0.10000" and "0.100000" count as different although
      // their value is the same.
      EXPECT_EQ(entry->steps[i].search, c.steps[i].search) << "step " << i;
      EXPECT_EQ(entry->steps[i].replace, c.steps[i].replace) << "step " << i;
    }
    EXPECT_EQ(entry->doneText, c.doneText);
  }
}

// A bundle holds several drop-rate passes in one row. For each caption the number of passes is
// fixed, together with the passes after which the working set is trimmed. In the bundles of 14
// that is after the 7th and after the last, and the shorter ones do not trim.
TEST(OneShotEntries, DropRateBundlePassesAndTrims) {
  struct Case {
    std::string caption;
    std::size_t passes;
    std::vector<std::size_t> trimsAfter;  // 1-based pass numbers
  };
  const Case cases[] = {
      {"一键智能爆率100%[全部]", 14, {7, 14}},
      {"一键智能爆率100%[流沙河]", 5, {}},
      {"一键智能爆率100%[天庭]", 14, {7, 14}},
      {"一键智能爆率100%[截教天镜]", 2, {}},
      {"一键智能爆率100%[碧游宫]", 1, {}},
      {"一键智能爆率100%[隐藏副本]", 4, {}},
      {"一键智能爆率100%[增长+广目+多闻+持国]", 4, {}},
      {"一键智能爆率100%[小怪+截教天镜+赤月神君]", 2, {}},
      {"一键智能爆率100%[兜率宫小怪]", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const PatchEntry* entry = Find("副本爆率 > 一键智能爆率 > " + c.caption);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->steps.size(), c.passes);
    std::vector<std::size_t> trims;
    for (std::size_t i = 0; i < entry->steps.size(); ++i) {
      // The index starts at 0 and the table counts from 1: step index 6 is recorded as pass 7.
      if (entry->steps[i].trimWorkingSetAfter) trims.push_back(i + 1);
      // Whatever rate a pass searches for, its replacement is the same, so a bundle differs from
      // another in its search values alone.
      EXPECT_EQ(entry->steps[i].replace, "0.95");
    }
    EXPECT_EQ(trims, c.trimsAfter);
    // The done text repeats the caption except here, where it says 截教 for the caption's 截教天镜.
    if (c.caption.find("赤月神君") == std::string::npos) {  // that one is named shorter
      EXPECT_EQ(entry->doneText, c.caption + "  修改成功 耗时：");
    }
  }
  const PatchEntry* whole = Find("副本爆率 > 一键智能爆率 > 一键智能爆率100%[全部]");
  const PatchEntry* heaven = Find("副本爆率 > 一键智能爆率 > 一键智能爆率100%[天庭]");
  // Both pointers and then both sizes are asserted, because the loop walks the two step lists with
  // one index.
  ASSERT_TRUE(whole && heaven);
  ASSERT_EQ(whole->steps.size(), heaven->steps.size());
  for (std::size_t i = 0; i < whole->steps.size(); ++i) {
    // [全部] and [天庭] must search the same rates in the same order, so a change to one list has to
    // be made in the other too.
    EXPECT_EQ(whole->steps[i].search, heaven->steps[i].search) << i;
  }
  // The seventh pass is the last before the first trim. Pinning its rate notices a list that keeps
  // its length but is shifted around that point.
  EXPECT_EQ(whole->steps[6].search, "0.35000");
  EXPECT_EQ(heaven->doneText, "一键智能爆率100%[天庭]  修改成功 耗时：");
}

// The glove is the equipment the others replace: it has nothing to change, only a pause.
TEST(OneShotEntries, OnlyTheGlovePausesAndStepsAreMissingOnlyWhereNothingIsSearched) {
  // Paths are gathered from the whole list and compared as sets, so an extra row with a pause or
  // without steps fails just as a missing one does.
  std::set<std::string> pausing;
  std::set<std::string> stepless;
  for (const PatchEntry& entry : Entries()) {
    if (entry.pauseMs != 0) pausing.insert(entry.key.path);
    if (entry.steps.empty()) stepless.insert(entry.key.path);
  }
  EXPECT_EQ(pausing, std::set<std::string>{"宠物修改 > 装备 > 赤烟手套"});
  // The pause is in milliseconds, so the row waits two and a half seconds before it can report,
  // and its done text still announces an elapsed time.
  EXPECT_EQ(Find("宠物修改 > 装备 > 赤烟手套")->pauseMs, 2500);
  EXPECT_EQ(Find("宠物修改 > 装备 > 赤烟手套")->doneText, "赤烟手套 修改完毕 耗时：");
  // The wanted-order lock and the luck record are flows of their own without text steps.
  EXPECT_EQ(stepless,
            (std::set<std::string>{"宠物修改 > 装备 > 赤烟手套", "综合修改 > 逆天 > 无限通缉令修改",
                                   "综合修改 > 逆天 > 一键九千万幸运"}));
}

}  // namespace

// A list row's code may hold several words (rates, class names); a stray blank must not make
// a pass that searches nothing.
TEST(OneShotBuild, WordsSplitsAtBlanksAndSkipsEmptyWords) {
  using W = std::vector<std::string_view>;
  // The words come back in the order of the text, which matters because a pass is made from each.
  // They are views, so the text must outlive them, as these literals do.
  EXPECT_EQ(Words("0.05000 0.10000"), (W{"0.05000", "0.10000"}));
  // Leading, doubled and trailing blanks together: a split at every blank would give empty words
  // here, but exactly two words are expected.
  EXPECT_EQ(Words(" 唐僧  沙僧 "), (W{"唐僧", "沙僧"}));
  EXPECT_EQ(Words("0.10000"), (W{"0.10000"}));
  // An empty text gives no words at all, not a single empty one.
  EXPECT_TRUE(Words("").empty());
}

}  // namespace catalogue
