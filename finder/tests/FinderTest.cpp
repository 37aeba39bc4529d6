#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "finder/CommandIndex.h"
#include "finder/Finder.h"
#include "finder/PinyinInitials.h"
#include "menu/CommandIds.h"
#include "menu/CommandRegistry.h"
#include "menu/MenuTree.h"

namespace finder {
namespace {

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

// Whether `initials` is the whole of the text's initials, one letter for each place.
bool InitialsAre(std::string_view text, std::string_view initials) {
  const std::vector<InitialSet> sets = InitialsOf(text);
  return sets.size() == initials.size() && ContainsInitials(sets, initials);
}

TEST(PinyinInitials, EachRangeOfTheFirstLevelFromItsFirstToItsLastCharacter) {
  // GB2312's first level is ordered by pinyin: both ends of every initial's range carry it.
  const char* ends[] = {"啊a", "澳a", "芭b", "怖b", "擦c", "错c", "搭d", "堕d", "蛾e", "贰e", "发f", "咐f",
                        "噶g", "过g", "哈h", "祸h", "击j", "骏j", "喀k", "阔k", "垃l", "络l", "妈m", "穆m",
                        "拿n", "诺n", "哦o", "沤o", "啪p", "瀑p", "期q", "群q", "然r", "弱r", "撒s", "所s",
                        "塌t", "唾t", "挖w", "误w", "昔x", "迅x", "压y", "孕y", "匝z", "座z"};
  for (std::string_view end : ends) {
    const std::u32string c = DecodeUtf8(end);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(InitialsAre(end.substr(0, end.size() - 1), end.substr(end.size() - 1))) << end;
  }
  EXPECT_EQ(PinyinInitials(U'a'), 0u);
  EXPECT_EQ(PinyinInitials(U'\u4DC0'), 0u);  // a hexagram sign between the two blocks
}

TEST(PinyinInitials, MalformedTextIsReadAsTheRestOfTheProgramReadsIt) {
  // Each maximal invalid piece is one U+FFFD, which has no initial; an overlong or surrogate
  // form is no character, though its bits would spell one.
  struct Case {
    std::string_view text;
    std::string_view initials;
    std::size_t characters;
  };
  const Case cases[] = {
      {"三\xE4\xB8级", "sj", 3},           // cut short before the next character
      {"\xC1\xA1" "b", "b", 3},           // 'a' written in two bytes
      {"\xF0\x84\xB8\x89", "", 4},        // 三 written in four bytes
      {"\xED\xA0\x80石", "s", 4},          // an encoded surrogate
      {"\xF5\x80\x80\x80", "", 4},        // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(InitialsAre(c.text, c.initials)) << c.initials;
    EXPECT_EQ(DecodeUtf8(c.text).size(), c.characters) << c.initials;
  }
}

TEST(PinyinInitials, InitialsOfCaptions) {
  struct Case {
    std::string_view caption;
    std::string_view initials;
  };
  const Case cases[] = {
      {"三级生命石", "sjsms"}, {"紫金铃铛", "zjld"}, {"虬龙棍", "qlg"},
      {"一键智能爆率100%[全部]", "yjznbl100qb"}, {"刷新游戏 ", "sxyx"}, {"邪·沙僧", "xss"},
      {"BT经验草", "btjyc"}, {"一重神火", "ycsh"}, {"狴犴圣者", "basz"},
      // Characters read several ways match by every reading, the captions' one included.
      {"增长", "zz"}, {"人参", "rs"}, {"兜率宫", "dsg"}, {"十八星宿", "sbxx"}, {"重斩", "zz"},
      {"长生", "cs"}, {"人参", "rc"}, {"重斩", "cz"},
  };
  for (const Case& c : cases) EXPECT_TRUE(InitialsAre(c.caption, c.initials)) << c.caption << " " << c.initials;
  for (const Case& c : {Case{"增长", "zx"}, Case{"三级生命石", "sjsm"}, Case{"三级生命石", "sjsmsx"}})
    EXPECT_FALSE(InitialsAre(c.caption, c.initials)) << c.caption << " " << c.initials;
  // A word is found at consecutive places only.
  EXPECT_TRUE(ContainsInitials(InitialsOf("一键智能爆率"), "znbl"));
  EXPECT_FALSE(ContainsInitials(InitialsOf("一键智能爆率"), "yznb"));
  EXPECT_FALSE(ContainsInitials(InitialsOf("智能"), "智能"));
}

TEST(PinyinInitials, EveryCaptionCharacterHasAnInitial) {
  std::string missing;
  for (const menu::MenuNode& node : menu::MainMenuTree().nodes())
    for (char32_t c : CharactersWithoutInitial(node.caption)) missing += Utf8(c) + " (" + node.path + ")\n";
  EXPECT_EQ(missing, "");
}

class FinderIndexTest : public ::testing::Test {
 protected:
  static const CommandIndex& Index() { return CommandIndex::Main(); }
  static std::vector<std::string> Paths(std::string_view query, std::size_t first = 100000) {
    std::vector<std::string> paths;
    for (int i : Index().Match(Query(query))) {
      if (paths.size() == first) break;
      paths.push_back(Index().commands()[i].key.path);
    }
    return paths;
  }
  static Rank RankOf(std::string_view query, const common::CommandKey& key) {
    Rank rank{};
    const int i = Index().Find(key);
    EXPECT_GE(i, 0) << key.path;
    EXPECT_TRUE(i >= 0 && CommandIndex::Matches(Index().commands()[i], Query(query), rank)) << key.path;
    return rank;
  }
};

TEST_F(FinderIndexTest, HoldsTheCommandsTheMenuBarShowsInMenuOrder) {
  std::vector<common::CommandKey> shown;
  for (const menu::MenuCommand& c : menu::MainMenuCommands())
    if (!c.hidden) shown.push_back(c.key);
  ASSERT_EQ(Index().commands().size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(Index().commands()[i].key, shown[i]);
  // The hidden branches stay hidden: the restore pop-up and the cross-dressing menu.
  EXPECT_EQ(Index().Find({"还原 > 一键全部还原"}), -1);
  EXPECT_EQ(Index().Find({"物品修改 > 反串 > 三字节反串 > 玉衡石"}), -1);
  EXPECT_TRUE(Paths("三字节反串").empty());
  EXPECT_TRUE(Paths("一键全部还原").empty());
}

TEST_F(FinderIndexTest, MatchesCaptionsCodesAndInitials) {
  const common::CommandKey stone{"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > 三级生命石"};
  struct Case {
    std::string_view query;
    Rank rank;
  };
  const Case cases[] = {
      {"三级生命石", Rank::Caption},      // whole caption
      {"三级生", Rank::CaptionPrefix},    // its beginning
      {"sjsms", Rank::Initials},          // initials of the caption
      {"SMS", Rank::Initials},            // Latin letters in either case
      {"zjld", Rank::Code},               // the code the entry searches
      {"sms3", Rank::Code},               // the code it writes
      {"合成 生命石", Rank::Other},       // words from two levels
      {"紫金铃铛 sjsms", Rank::Other},    // a caption word and initials
      {"zjld　sms3", Rank::Code},         // a full-width blank separates words too
  };
  for (const Case& c : cases) EXPECT_EQ(RankOf(c.query, stone), c.rank) << c.query;

  Rank rank{};
  const FinderCommand& command = Index().commands()[Index().Find(stone)];
  EXPECT_EQ(command.caption, "三级生命石");
  EXPECT_EQ(command.location, "物品修改 › 合成 › 紫金铃铛 › 道具 › 石头");
  EXPECT_NE(command.codes.find("sms3"), std::string::npos);
  for (std::string_view query : {"三级生命石 攻击", "xyz", "zjld sms2", "生命石合成"})
    EXPECT_FALSE(CommandIndex::Matches(command, Query(query), rank)) << query;
  // Number and byte patterns are no item codes.
  const int archive = Index().Find({"综合修改 > 隐藏存档 > 一号存档"});
  ASSERT_GE(archive, 0);
  EXPECT_EQ(Index().commands()[archive].codes, "");
}

TEST_F(FinderIndexTest, CaptionsWithPolyphonesAreFoundByTheirReadings) {
  struct Case {
    std::string_view word;
    std::string_view initials;
  };
  const Case cases[] = {{"增长", "zz"}, {"人参", "rs"}, {"兜率宫", "dsg"}, {"十八星宿", "sbxx"}, {"重斩", "zz"}};
  for (const Case& c : cases) {
    int tried = 0;
    for (const FinderCommand& command : Index().commands()) {
      if (command.caption.find(c.word) == std::string::npos) continue;
      ++tried;
      Rank rank{};
      EXPECT_TRUE(CommandIndex::Matches(command, Query(c.initials), rank)) << command.key.path;
      EXPECT_EQ(rank, Rank::Initials) << command.key.path;
    }
    EXPECT_GT(tried, 0) << c.word;
  }
}

TEST_F(FinderIndexTest, AQueryCountsItsFirstHundredCharactersAndEachWordOnce) {
  const Query repeated("sjsms 紫金 SJSMS 紫金　sjsms");
  EXPECT_EQ(repeated.words, (std::vector<std::string>{"sjsms", "紫金"}));

  // A pasted page: thousands of words, the characters cut whole.
  std::string pasted;
  for (int i = 0; i < 5000; ++i) pasted += "三级生命石 w" + std::to_string(i) + " ";
  const Query query(pasted);
  const std::u32string whole = DecodeUtf8(query.whole);
  EXPECT_LE(whole.size(), Query::kMaxQueryCharacters);
  EXPECT_EQ(whole.find(U'\uFFFD'), std::u32string::npos);
  EXPECT_EQ(query.words.front(), "三级生命石");
  EXPECT_LT(query.words.size(), 30u);
  EXPECT_TRUE(Index().Match(query).empty());  // "w0" ... are in no caption
}

TEST_F(FinderIndexTest, RanksExactThenPrefixThenInitialsThenCodesThenTheRest) {
  const std::vector<int> found = Index().Match(Query("紫金铃铛"));
  ASSERT_FALSE(found.empty());
  Rank previous = Rank::Caption;
  for (int i : found) {
    Rank rank{};
    ASSERT_TRUE(CommandIndex::Matches(Index().commands()[i], Query("紫金铃铛"), rank));
    EXPECT_GE(rank, previous) << Index().commands()[i].key.path;
    previous = rank;
  }
  EXPECT_EQ(Paths("紫金铃铛", 2), (std::vector<std::string>{
                                       "物品修改 > 商店 > 神秘商店 > 1-3格 > 装备 > 更多修改 > 紫金铃铛",
                                       "物品修改 > 合成 > 宣花葫芦 > 装备 > 更多修改 > 紫金铃铛"}));
  // Menu order within a rank: the shop's stones before the synthesis ones.
  const std::vector<std::string> exact = Paths("三级生命石", 3);
  EXPECT_EQ(exact.front(), "物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头 > 三级生命石");
  EXPECT_EQ(exact[1], "物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > 三级生命石");
  // The code query puts the commands named by those initials before the ones that
  // merely search the code.
  const std::vector<int> zjld = Index().Match(Query("zjld"));
  ASSERT_FALSE(zjld.empty());
  EXPECT_EQ(Index().commands()[zjld.front()].caption, "紫金铃铛");
}

TEST_F(FinderIndexTest, RepeatedCaptionsAreToldApartByTheCommandBefore) {
  const std::vector<int> found = Index().Match(Query("打不开背包恢复"));
  ASSERT_EQ(found.size(), 8u);
  EXPECT_EQ(Index().commands()[found[0]].caption, "打不开背包恢复（火猿改小飞）");
  EXPECT_EQ(Index().commands()[found[7]].caption, "打不开背包恢复（火猿改大年兽）");
  for (int n = 0; n < 8; ++n) EXPECT_EQ(Index().commands()[found[n]].key.occurrence, n);
}

TEST(RecentCommands, NewestFirstEachOnceTenKept) {
  RecentCommands recent;
  for (int i = 0; i < 12; ++i) recent.Record({"c" + std::to_string(i)});
  recent.Record({"c5"});
  std::vector<std::string> order;
  for (const common::CommandKey& key : recent.keys()) order.push_back(key.path);
  EXPECT_EQ(order, (std::vector<std::string>{"c5", "c11", "c10", "c9", "c8", "c7", "c6", "c4", "c3", "c2"}));
  recent.Record({"c2", 1});  // another occurrence is another command
  EXPECT_EQ(recent.keys().front(), (common::CommandKey{"c2", 1}));
  EXPECT_EQ(recent.keys().size(), 10u);
}

// The finder over the real menu's commands, dispatching into a registry as the menu does.
class FinderTest : public ::testing::Test {
 protected:
  FinderTest() {
    registry_.SetFallback([this](const common::CommandKey& key) {
      ran_.push_back(key);
      return true;
    });
    registry_.AddObserver([this](const common::CommandKey& key) { recent_.Record(key); });
  }
  menu::CommandRegistry registry_;
  RecentCommands recent_;
  std::vector<common::CommandKey> ran_;
  std::set<common::CommandKey> greyed_;  // what the menu greys out
  Finder finder_{CommandIndex::Main(), recent_, &registry_,
                 [this](const common::CommandKey& key) { return !greyed_.contains(key); }};
};

TEST_F(FinderTest, ACommandTheMenuGreysOutIsListedGreyAndNotRun) {
  finder_.SetQuery("sjsms");
  ASSERT_TRUE(finder_.IsEnabled(0));
  greyed_.insert(finder_.command(0).key);
  EXPECT_FALSE(finder_.IsEnabled(0));
  EXPECT_FALSE(finder_.SelectedKey());
  EXPECT_FALSE(finder_.RunSelected());
  EXPECT_TRUE(ran_.empty());
  // The next row is not greyed and runs.
  finder_.Move(1);
  EXPECT_TRUE(finder_.IsEnabled(1));
  EXPECT_TRUE(finder_.RunSelected());
  EXPECT_EQ(ran_.size(), 1u);
}

TEST_F(FinderTest, EnterRunsTheSelectedCommandWithTheMenusKey) {
  finder_.SetQuery("打不开背包恢复");
  finder_.Move(3);
  const std::optional<common::CommandKey> key = finder_.RunSelected();
  ASSERT_TRUE(key);
  // The fourth occurrence in the menu: the one under "火猿改丑牛".
  const menu::MenuTree& tree = menu::MainMenuTree();
  const int node = tree.FindCommand(*key);
  ASSERT_GE(node, 0);
  const auto& siblings = tree.nodes()[tree.nodes()[node].parent].children;
  const auto at = std::find(siblings.begin(), siblings.end(), node);
  EXPECT_EQ(tree.nodes()[*(at - 1)].caption, "火猿改丑牛");
  EXPECT_EQ(ran_, (std::vector<common::CommandKey>{{"宠物修改 > 宠物 > 打不开背包恢复", 3}}));
}

TEST_F(FinderTest, TheGameSpeedsAreFoundAndRunLikeEveryOtherCommand) {
  finder_.SetQuery("游戏速度");
  std::vector<std::string> found;
  for (std::size_t i = 0; i < finder_.rows().size(); ++i) found.push_back(finder_.command(static_cast<int>(i)).key.path);
  EXPECT_EQ(found, (std::vector<std::string>{"增强功能 > 游戏速度 > 0.5倍", "增强功能 > 游戏速度 > 正常",
                                             "增强功能 > 游戏速度 > 1.5倍", "增强功能 > 游戏速度 > 2倍",
                                             "增强功能 > 游戏速度 > 3倍", "增强功能 > 游戏速度 > 5倍"}));
  finder_.SetQuery("yxsd 2倍");  // the pinyin initials of 游戏速度, and the caption
  ASSERT_EQ(finder_.rows().size(), 1u);
  EXPECT_EQ(finder_.command(0).location, "增强功能 › 游戏速度");
  ASSERT_TRUE(finder_.RunSelected());
  EXPECT_EQ(ran_, (std::vector<common::CommandKey>{{"增强功能 > 游戏速度 > 2倍"}}));
}

TEST_F(FinderTest, TheLastGamesChangesAreFoundAndListedGreyWhileNothingIsOffered) {
  const common::CommandKey reapply = menu::KeyOf(menu::CommandId::ReapplyLastChanges);
  for (std::string_view query : {"重新应用", "zxyy sc"}) {  // the caption, and its pinyin initials
    finder_.SetQuery(query);
    ASSERT_EQ(finder_.rows().size(), 1u) << query;
    EXPECT_EQ(finder_.command(0).key, reapply);
    EXPECT_EQ(finder_.command(0).location, "增强功能");
  }
  greyed_.insert(reapply);
  EXPECT_FALSE(finder_.IsEnabled(0));
  EXPECT_FALSE(finder_.RunSelected());
  greyed_.clear();
  ASSERT_TRUE(finder_.RunSelected());
  EXPECT_EQ(ran_, (std::vector<common::CommandKey>{reapply}));
}

TEST_F(FinderTest, UpAndDownStayInTheList) {
  finder_.SetQuery("三级生命石");
  const int count = static_cast<int>(finder_.rows().size());
  ASSERT_GT(count, 3);
  EXPECT_EQ(finder_.selection(), 0);
  finder_.Move(-1);
  EXPECT_EQ(finder_.selection(), 0);
  finder_.Move(2);
  EXPECT_EQ(finder_.selection(), 2);
  finder_.Move(1000);
  EXPECT_EQ(finder_.selection(), count - 1);
  finder_.SetQuery("no command has this");
  EXPECT_EQ(finder_.selection(), -1);
  EXPECT_FALSE(finder_.RunSelected());
  EXPECT_TRUE(ran_.empty());
}

TEST_F(FinderTest, EmptyBoxListsTheCommandsRunLastFirst) {
  // Run from the menu (the registry) and from the finder alike.
  registry_.Dispatch({"辅助管理 > 清理缓存"});
  registry_.Dispatch({"辅助工具 > 代码查询器"});
  finder_.SetQuery("sjsms");
  finder_.RunSelected();
  registry_.Dispatch({"辅助管理 > 清理缓存"});
  registry_.Dispatch({"还原 > 一键全部还原"});  // the pop-up's command is not listed

  finder_.SetQuery("");
  std::vector<std::string> first;
  for (int row = 0; row < 4; ++row) first.push_back(finder_.command(row).key.path);
  EXPECT_EQ(first, (std::vector<std::string>{"辅助管理 > 清理缓存",
                                             "物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头 > 三级生命石",
                                             "辅助工具 > 代码查询器", "辅助管理 > 刷新游戏 "}));
  // Then every other command once, in menu order.
  EXPECT_EQ(finder_.rows().size(), CommandIndex::Main().commands().size());
}

}  // namespace
}  // namespace finder
