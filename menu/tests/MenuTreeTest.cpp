/*
 * Checks the menu tables and the trees built from them, without creating any real menu. The first
 * tests pin the main menu and the scanner pop-ups by counts, order, captions, marks and exported
 * rows, so a changed table row usually means changed numbers here. Others feed small hand-made
 * tables to MenuTree::FromItems to show which level changes it accepts and how a swap list row
 * expands. The last ones check that swap list rows carry only the fields their kind may have, that
 * paths are joined properly, and that command ids and commands match one to one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "menu/MenuExport.h"
#include "menu/MenuTree.h"
#include "menu/SwapLists.h"

namespace menu {
namespace {

// Whether the node belongs to the helper's own menu after the others.
bool IsEnhancement(const MenuTree& tree, const MenuNode& node) {
  // A top-level node has parent -1, so the climb ends at the root above the node, or at the node
  // itself when it is top-level.
  const MenuNode* root = &node;
  while (root->parent >= 0) root = &tree.nodes()[root->parent];
  return root->caption == kEnhancementMenu;
}

// The counts of the fixed tree, without the helper's own menu.
std::map<MenuItemKind, int> CountKinds(const MenuTree& tree, bool hiddenOnly) {
  // A kind that does not occur gets no entry here. The callers read with operator[], which then
  // gives 0, as for the hidden inert items below.
  std::map<MenuItemKind, int> counts;
  for (const MenuNode& node : tree.nodes()) {
    // hiddenInTree also holds for nodes below a hidden one, whereas `hidden` marks only the row
    // that is hidden itself. That is why 29 commands count as hidden though just two nodes carry
    // `hidden`.
    if ((!hiddenOnly || node.hiddenInTree) && !IsEnhancement(tree, node)) ++counts[node.kind];
  }
  return counts;
}

std::vector<std::string> Captions(const MenuTree& tree, const std::vector<int>& indices) {
  std::vector<std::string> captions;
  for (int i : indices) captions.push_back(tree.nodes()[i].caption);
  return captions;
}

TEST(MainMenuTree, HasTheCountsOfEveryKind) {
  auto all = CountKinds(MainMenuTree(), false);
  // These four numbers leave out the helper's own menu, so adding rows there does not change them,
  // while a row added to any other menu does.
  EXPECT_EQ(all[MenuItemKind::Command], 1284);
  EXPECT_EQ(all[MenuItemKind::Inert], 28);
  EXPECT_EQ(all[MenuItemKind::Menu], 142);
  EXPECT_EQ(all[MenuItemKind::Separator], 318);

  // Under "反串" and "还原".
  auto hidden = CountKinds(MainMenuTree(), true);
  EXPECT_EQ(hidden[MenuItemKind::Command], 29);
  EXPECT_EQ(hidden[MenuItemKind::Menu], 5);
  EXPECT_EQ(hidden[MenuItemKind::Separator], 9);
  EXPECT_EQ(hidden[MenuItemKind::Inert], 0);

  int deepest = 0;
  for (const MenuNode& node : MainMenuTree().nodes()) {
    int depth = 0;
    // Counts the ancestors: a top-level node has depth 0, and a node with six ancestors sits on
    // the seventh level.
    for (int p = node.parent; p >= 0; p = MainMenuTree().nodes()[p].parent) ++depth;
    deepest = std::max(deepest, depth);
  }
  EXPECT_EQ(deepest, 6);  // seven levels
}

TEST(MainMenuTree, TopLevelOrderAndOnlyTwoHiddenItems) {
  const MenuTree& tree = MainMenuTree();
  EXPECT_EQ(Captions(tree, tree.roots()),
            (std::vector<std::string>{"辅助管理", "综合修改", "物品修改", "副本爆率", "炼丹修改",
                                      "宠物修改", "人物修改", "辅助工具", "还原", "客服", "增强功能"}));
  std::vector<std::string> hidden;
  for (const MenuNode& node : tree.nodes()) {
    // Asks for the row's own flag, so the children of "反串" and "还原" are not listed.
    if (node.hidden) hidden.push_back(node.path);
  }
  EXPECT_EQ(hidden, (std::vector<std::string>{"物品修改 > 反串", "还原"}));
}

TEST(MainMenuTree, KeepsCaptionsExactly) {
  const MenuTree& tree = MainMenuTree();
  struct Case {
    std::string path;
    MenuItemKind kind;
  };
  // The cases are captions that trimming, escaping or splitting could damage: a trailing blank, a
  // run of blanks, a backslash, brackets, arrows and a middle dot. A separator has no caption of
  // its own in its path and appears there as "—".
  const Case cases[] = {
      {"辅助管理 > 刷新游戏 ", MenuItemKind::Command},
      {"物品修改 > 合成 > 牛魔\\转轮时装", MenuItemKind::Menu},
      {"物品修改 > 合成 > 牛魔\\转轮时装 > 经书 > 木魔舞三级技能书", MenuItemKind::Command},
      {"物品修改 > 商店 > 水下商店 > 第4格 > 猛毒素 二级技能书", MenuItemKind::Command},
      {"宠物修改 > 综合 > 遇见宝宝几率100%        [暂时]", MenuItemKind::Command},
      {"宠物修改 > 综合 > 宠物资质[还童刷新再还童][永久]", MenuItemKind::Command},
      {"副本爆率 > 天庭 > 邪·沙僧", MenuItemKind::Command},
      {"炼丹修改 > 错位 > 放合成→修改→取下→还原 > 物品错位到时装", MenuItemKind::Command},
      {"物品修改 > 掉宝 > 修改后请去打对应副本掉出物品后还原再捡", MenuItemKind::Inert},
      {"物品修改 > 合成 > 宣花葫芦 > 使用帮助", MenuItemKind::Inert},
      {"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > —", MenuItemKind::Separator},
  };
  for (const Case& c : cases) {
    // Finds the first node with that path. Where a path repeats, as separators in one menu do, the
    // later ones are not looked at.
    auto it = std::find_if(tree.nodes().begin(), tree.nodes().end(),
                           [&](const MenuNode& n) { return n.path == c.path; });
    // Has to be an ASSERT, because the next line dereferences the iterator.
    ASSERT_NE(it, tree.nodes().end()) << c.path;
    EXPECT_EQ(it->kind, c.kind) << c.path;
  }
  // The refresh command's caption is the only one with a trailing blank.
  for (const MenuNode& node : tree.nodes()) {
    // The test for empty comes first, since back() on an empty string is undefined.
    if (!node.caption.empty() && node.caption.back() == ' ') {
      EXPECT_EQ(node.path, "辅助管理 > 刷新游戏 ");
    }
  }
  // The stone list of "紫金铃铛" ends with a separator.
  const MenuNode& stones =
      tree.nodes()[tree.nodes()[tree.FindCommand({"物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > "
                                                  "一级生命石"})].parent];
  EXPECT_EQ(tree.nodes()[stones.children.back()].kind, MenuItemKind::Separator);
}

// A key is a path plus an occurrence, which counts from 0 among the commands that share this path.
// Rows of another kind with the same path are not counted.
TEST(MainMenuTree, RepeatedPathsAreToldApartByOccurrence) {
  const MenuTree& tree = MainMenuTree();
  const std::string restore = "宠物修改 > 宠物 > 打不开背包恢复";
  const std::vector<std::string> pets = {"小飞", "年兽", "子鼠", "丑牛",
                                         "月兔", "龙仔", "龟布", "大年兽"};
  for (int i = 0; i < 8; ++i) {
    int index = tree.FindCommand({restore, i});
    // At least 1 rather than 0, because the node before it is read next.
    ASSERT_GE(index, 1) << i;
    // Each reverts the command right above it.
    const MenuNode& above = tree.nodes()[index - 1];
    // For i = 3 the pet is "丑牛", so the fourth restore command must stand directly below "火猿改丑牛".
    EXPECT_EQ(above.caption, "火猿改" + pets[i]);
    EXPECT_EQ(above.kind, MenuItemKind::Command);
  }
  // The eight commands have occurrences 0 to 7, so 8 finds nothing.
  EXPECT_EQ(tree.FindCommand({restore, 8}), -1);

  // The first "太极八卦" there is inert, so the command is occurrence 0 and the last but one.
  const std::string taiji = "物品修改 > 商店 > 神秘商店 > 1-3格 > 装备 > 更多修改 > 太极八卦";
  int command = tree.FindCommand({taiji, 0});
  ASSERT_GE(command, 0);
  // The inert row with the same path takes no number. If it did, the command would be occurrence 1
  // and this lookup would succeed.
  EXPECT_EQ(tree.FindCommand({taiji, 1}), -1);
  EXPECT_EQ(tree.nodes()[command + 1].caption, "足球法宝");
  int inert = 0;
  for (const MenuNode& node : tree.nodes()) {
    if (node.path == taiji && node.kind == MenuItemKind::Inert) ++inert;
  }
  EXPECT_EQ(inert, 1);

  // No other path repeats among commands.
  std::set<common::CommandKey> keys;
  // insert reports false for a key that is already there, so two commands with equal path and
  // occurrence fail here.
  for (const MenuCommand& c : tree.Commands()) EXPECT_TRUE(keys.insert(c.key).second);
  int repeated = 0;
  for (const MenuCommand& c : tree.Commands()) repeated += c.key.occurrence > 0;
  // Eight restore commands share one path. The first has occurrence 0 and the other seven have 1
  // to 7, which accounts for all seven.
  EXPECT_EQ(repeated, 7);
}

TEST(MainMenuTree, MarksNameEveryNonCatalogueCommand) {
  std::map<char, int> marks;
  for (const MenuCommand& c : MainMenuCommands())
    if (!IsEnhancement(MainMenuTree(), MainMenuTree().nodes()[MainMenuTree().FindCommand(c.key)])) ++marks[c.mark];
  // Mark 0 stands for the catalogue commands. All the numbers together give 1284, the command
  // count of the fixed tree, so moving a command from one mark to another changes two entries and
  // leaves the sum alone.
  EXPECT_EQ(marks, (std::map<char, int>{{0, 1234}, {'C', 4}, {'G', 8}, {'H', 9}, {'L', 2},
                                        {'P', 4}, {'R', 1}, {'S', 11}, {'T', 8}, {'W', 3}}));
  std::vector<MenuCommand> catalogue = CatalogueCommands();
  // Equals the count for mark 0 above, although that one leaves out the helper's own menu. The
  // catalogue therefore takes nothing from there.
  EXPECT_EQ(catalogue.size(), 1234u);
  EXPECT_EQ(catalogue.front().key.path, "综合修改 > 隐藏存档 > 一号存档");
  EXPECT_EQ(catalogue.back().key.path, "人物修改 > 成长 > 人物等级 > 2.合成大经验药水");
  // Menus, inert items and separators carry no mark.
  for (const MenuNode& node : MainMenuTree().nodes()) {
    if (node.kind != MenuItemKind::Command) {
      EXPECT_EQ(node.mark, 0) << node.path;
    }
  }
}

TEST(MainMenuTree, TheHelpersOwnMenuComesLastWithTheGameSpeeds) {
  const MenuTree& tree = MainMenuTree();
  std::vector<MenuExportRow> rows;
  // Keeps the row of the menu itself and the game speed rows, so other entries of this menu can
  // change without touching the expected text.
  for (const MenuExportRow& row : ExportRows(tree))
    if (row.path.starts_with(std::string(kEnhancementMenu) + " > 游戏速度") || row.path == kEnhancementMenu) rows.push_back(row);
  EXPECT_EQ(FormatExport(rows),
            "增强功能\tmenu\t0\t\n"
            "增强功能 > 游戏速度\tmenu\t0\t\n"
            "增强功能 > 游戏速度 > 0.5倍\tcommand\t0\tE\n"
            "增强功能 > 游戏速度 > 正常\tcommand\t0\tE\n"
            "增强功能 > 游戏速度 > 1.5倍\tcommand\t0\tE\n"
            "增强功能 > 游戏速度 > 2倍\tcommand\t0\tE\n"
            "增强功能 > 游戏速度 > 3倍\tcommand\t0\tE\n"
            "增强功能 > 游戏速度 > 5倍\tcommand\t0\tE\n");
  // First in its menu; every command of the fixed tree comes before the helper's own, so
  // their menu ids (given in tree order) are what they were.
  const MenuNode& root = tree.nodes()[tree.roots().back()];
  EXPECT_EQ(root.caption, kEnhancementMenu);
  EXPECT_EQ(tree.nodes()[root.children.front()].caption, "游戏速度");
  const std::vector<MenuCommand> commands = MainMenuCommands();
  // Guards the two lookups below, which read indices 1283 and 1284. The first is the last command
  // of the fixed tree and the second the first of the helper's own.
  ASSERT_GT(commands.size(), 1284u);
  EXPECT_EQ(commands[1283].key.path, "客服 > 账号交易");
  EXPECT_EQ(commands[1284].key.path, "增强功能 > 游戏速度 > 0.5倍");
  EXPECT_EQ(KeyOf(CommandId::GameSpeedFivefold).path, "增强功能 > 游戏速度 > 5倍");
}

// Both top-level menus have the same caption, so they differ only by order: the saved list's menu
// first, then the result list's. Every row is exported with hidden flag 1, the children included.
TEST(ScannerMenuTree, HasTwoHiddenPopUps) {
  const MenuTree& tree = ScannerMenuTree();
  EXPECT_EQ(FormatExport(ExportRows(tree)),
            "选择框\tmenu\t1\t\n"
            "选择框 > 更改数值\tcommand\t1\t\n"
            "选择框 > —\tseparator\t1\t\n"
            "选择框 > 浏览内存区域\tcommand\t1\t\n"
            "选择框 > —\tseparator\t1\t\n"
            "选择框 > 删除选择列表\tcommand\t1\t\n"
            "选择框 > 删除全部列表\tcommand\t1\t\n"
            "选择框\tmenu\t1\t\n"
            "选择框 > 删除选中列表\tcommand\t1\t\n"
            "选择框 > —\tseparator\t1\t\n"
            "选择框 > 拉下全部列表\tcommand\t1\t\n");
}

TEST(MenuTreeFromItems, BuildsPathsAndRejectsMalformedTables) {
  using K = MenuItemKind;
  // The rows get node indices 0 to 7 in table order. The menu "b" at index 3 is hidden, and its
  // three children show 1 in the export though their own rows do not set the flag.
  const MenuItemDef good[] = {{0, K::Menu, "a"},          {1, K::Command, "x", 'S'},
                              {1, K::Separator, ""},      {1, K::Menu, "b", 0, CommandId::None, true},
                              {2, K::Command, "x"},       {2, K::Inert, "x"},
                              {2, K::Command, "x"},       {0, K::Menu, "c"}};
  auto tree = MenuTree::FromItems(good);
  ASSERT_TRUE(tree);
  EXPECT_EQ(FormatExport(ExportRows(*tree)),
            "a\tmenu\t0\t\n"
            "a > x\tcommand\t0\tS\n"
            "a > —\tseparator\t0\t\n"
            "a > b\tmenu\t1\t\n"
            "a > b > x\tcommand\t1\t\n"
            "a > b > x\tinert\t1\t\n"
            "a > b > x\tcommand\t1\t\n"
            "c\tmenu\t0\t\n");
  // The commands at indices 4 and 6 share this path with the inert row at 5. The inert row is
  // passed over, so occurrence 1 is index 6.
  EXPECT_EQ(tree->FindCommand({"a > b > x", 1}), 6);

  struct Bad {
    const char* what;
    std::vector<MenuItemDef> items;
  };
  // A row may lie at most one level deeper than the row before it, and only if that row is a menu.
  // The first row must be at level 0.
  const Bad bad[] = {
      {"starts below the top", {{1, K::Command, "x"}}},
      {"jumps two levels", {{0, K::Menu, "a"}, {2, K::Command, "x"}}},
      {"row under a command", {{0, K::Menu, "a"}, {1, K::Command, "x"}, {2, K::Command, "y"}}},
      {"row under a separator", {{0, K::Menu, "a"}, {1, K::Separator, ""}, {2, K::Command, "y"}}},
  };
  for (const Bad& b : bad) EXPECT_FALSE(MenuTree::FromItems(b.items)) << b.what;
  // An empty table is no error: the result holds a tree without nodes.
  EXPECT_TRUE(MenuTree::FromItems({}));
}

// A swap list row takes the place of the list's rows at its own level, as if they were
// written out there: same paths, occurrences and placement rules.
TEST(MenuTreeFromItems, SwapListRowStandsForTheListsRows) {
  using K = MenuItemKind;
  // The list is static because the table rows and SubMenu keep only a pointer and a length, and a
  // constexpr SubMenu needs an address fixed at compile time. The last row has the text name "z",
  // yet the export must show its caption "x".
  static constexpr SwapItem list[] = {{"x", "c1"}, swap::kSep, swap::Inert("y"), {"x", "c2", "z"}};
  const MenuItemDef items[] = {{0, K::Menu, "a"},      {1, K::Command, "h", 'S'},
                               SwapListRow(1, list),   {1, K::Menu, "b", 0, CommandId::None, true},
                               SwapListRow(2, list),   {1, K::Command, "x"}};
  auto tree = MenuTree::FromItems(items);
  ASSERT_TRUE(tree);
  EXPECT_EQ(FormatExport(ExportRows(*tree)),
            "a\tmenu\t0\t\n"
            "a > h\tcommand\t0\tS\n"
            "a > x\tcommand\t0\t\n"
            "a > —\tseparator\t0\t\n"
            "a > y\tinert\t0\t\n"
            "a > x\tcommand\t0\t\n"
            "a > b\tmenu\t1\t\n"
            "a > b > x\tcommand\t1\t\n"
            "a > b > —\tseparator\t1\t\n"
            "a > b > y\tinert\t1\t\n"
            "a > b > x\tcommand\t1\t\n"
            "a > x\tcommand\t0\t\n");
  // Rows from the list and rows written by hand share one numbering. The commands "a > x" are the
  // nodes 2, 5 and 11, so occurrence 2 is the handwritten last row.
  EXPECT_EQ(tree->FindCommand({"a > x", 2}), 11);

  // A sub-menu of a list shows its own list one level below it; a list may be placed twice.
  static constexpr SwapItem nested[] = {SubMenu("m", list, "f"), swap::kSep, SubMenu("n", list)};
  const MenuItemDef withSubMenus[] = {{0, K::Menu, "a"}, SwapListRow(1, nested),
                                      {1, K::Command, "x"}};
  tree = MenuTree::FromItems(withSubMenus);
  ASSERT_TRUE(tree);
  EXPECT_EQ(FormatExport(ExportRows(*tree)),
            "a\tmenu\t0\t\n"
            "a > m\tmenu\t0\t\n"
            "a > m > x\tcommand\t0\t\n"
            "a > m > —\tseparator\t0\t\n"
            "a > m > y\tinert\t0\t\n"
            "a > m > x\tcommand\t0\t\n"
            "a > —\tseparator\t0\t\n"
            "a > n\tmenu\t0\t\n"
            "a > n > x\tcommand\t0\t\n"
            "a > n > —\tseparator\t0\t\n"
            "a > n > y\tinert\t0\t\n"
            "a > n > x\tcommand\t0\t\n"
            "a > x\tcommand\t0\t\n");
  // Each sub-menu row takes an index of its own before its list. "n" is node 7 and its list fills
  // 8 to 11, where the second "x" is 11.
  EXPECT_EQ(tree->FindCommand({"a > n > x", 1}), 11);

  struct Bad {
    const char* what;
    std::vector<MenuItemDef> items;
  };
  // A list row follows the same level rules as a written row, and what follows it is measured
  // against the last row it expanded to. After `nested` that is the command "x" at level 2, so a
  // row at level 3 would lie under a command.
  const Bad bad[] = {
      {"list jumps two levels", {{0, K::Menu, "a"}, SwapListRow(2, list)}},
      {"list under a command", {{0, K::Menu, "a"}, {1, K::Command, "x"}, SwapListRow(2, list)}},
      {"row under the list's last row",
       {{0, K::Menu, "a"}, SwapListRow(1, list), {2, K::Command, "y"}}},
      {"row two levels under a sub-menu's last row",
       {{0, K::Menu, "a"}, SwapListRow(1, nested), {3, K::Command, "y"}}},
  };
  for (const Bad& b : bad) EXPECT_FALSE(MenuTree::FromItems(b.items)) << b.what;
}

// A target without a code would write an empty string into the game; a code on a separator
// or greyed row would be dropped without a word; an empty sub-menu shows nothing. A list
// row's own caption, mark and id are never shown, so it must not carry any.
void ExpectWellFormed(std::span<const SwapItem> list) {
  for (const SwapItem& row : list) {
    // Comparing the two booleans checks both directions: a target without a code fails, and so
    // does a code on a row that is no target.
    EXPECT_EQ(row.IsTarget(), !row.code.empty()) << row.caption;
    // Works in both directions too, so a row of another kind that points to a list fails.
    EXPECT_EQ(row.kind == MenuItemKind::Menu, !row.Items().empty()) << row.caption;
    if (row.kind == MenuItemKind::Menu) {
      // `from` is left out of this check, because a sub-menu may carry the one its targets
      // replace.
      EXPECT_TRUE(row.textName.empty() && row.note.empty()) << row.caption;
      ExpectWellFormed(row.Items());
    } else if (!row.IsTarget()) {
      EXPECT_TRUE(row.textName.empty() && row.from.empty() && row.note.empty()) << row.caption;
    }
  }
}

TEST(SwapLists, OnlyTargetsCarryACodeAndListRowsNothingElse) {
  int lists = 0;
  for (const MenuItemDef& item : MainMenuItems()) {
    if (item.swaps.empty()) continue;
    ++lists;
    // The caption is a plain char pointer. Wrapping it in a string_view compares the characters,
    // where EXPECT_EQ on two pointers would compare addresses.
    EXPECT_EQ(std::string_view(item.caption), "");
    EXPECT_EQ(item.mark, 0);
    EXPECT_EQ(item.id, CommandId::None);
    ExpectWellFormed(item.swaps);
  }
  // Without this the test would pass with nothing checked if no row of the main menu had a list.
  EXPECT_GT(lists, 0);
}

TEST(JoinPath, JoinsWithTheSeparator) {
  std::string_view parts[] = {"物品修改", "合成", "牛魔\\转轮时装"};
  EXPECT_EQ(JoinPath(parts), "物品修改 > 合成 > 牛魔\\转轮时装");
  // No parts give an empty path, with no separator in it.
  EXPECT_EQ(JoinPath({}), "");
}

}  // namespace
}  // namespace menu

namespace menu {
namespace {

// Every command that is not a catalogue entry is reached by its id, and every id by exactly
// one command of the two menus.
TEST(CommandIds, EachIdNamesExactlyOneCommandAndEveryMarkedCommandHasOne) {
  // One map serves both trees, so an id used once in the main menu and once in the scanner's
  // counts as two and fails below.
  std::map<CommandId, int> seen;
  for (const MenuTree* tree : {&MainMenuTree(), &ScannerMenuTree()}) {
    for (const MenuNode& node : tree->nodes()) {
      if (node.id != CommandId::None) {
        EXPECT_EQ(node.kind, MenuItemKind::Command) << node.path;
        ++seen[node.id];
      }
      // Holds in this direction only. The scanner's pop-up commands have an id but no mark.
      if (node.kind == MenuItemKind::Command && node.mark != 0) EXPECT_NE(node.id, CommandId::None) << node.path;
    }
  }
  for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << static_cast<int>(id);
  // The numeric value of ReapplyLastChanges serves as the number of ids. That works as long as the
  // ids run from 1 up to it without a gap, so an id added behind it means changing this line.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(CommandId::ReapplyLastChanges));
  EXPECT_EQ(KeyOf(CommandId::RefreshGame).path, "辅助管理 > 刷新游戏 ");
  EXPECT_EQ(KeyOf(CommandId::ScannerEditValue).path, "选择框 > 更改数值");
  // None belongs to no command, and its key has an empty path.
  EXPECT_EQ(KeyOf(CommandId::None).path, "");
}

}  // namespace
}  // namespace menu
