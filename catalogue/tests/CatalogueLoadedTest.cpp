/*
 * Checks the built-in catalogue against two independent sources: the family index with its
 * expected counts, and the menu tree with its commands. Catalogue::Loaded supplies the entries,
 * which are compared in both directions with the menu, then in order, and finally looked up one by
 * one through Find.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueExport.h"
#include "catalogue/FamilyIndex.h"
#include "menu/MenuTree.h"

namespace catalogue {

namespace {

TEST(LoadedCatalogue, EveryFamilyHoldsItsCountOfEntries) {
  const Catalogue& catalogue = Catalogue::Loaded();
  std::map<std::string, int> counts;
  // Counting from the entries' own family names and comparing whole maps catches a misspelt family
  // as well as a wrong count: the unknown name appears as an extra key.
  for (const PatchEntry& e : catalogue.Entries()) ++counts[e.family];
  std::map<std::string, int> expected;
  for (const FamilySize& f : kFamilyIndex) expected[std::string(f.name)] = f.entries;
  EXPECT_EQ(counts, expected);
  EXPECT_EQ(catalogue.Entries().size(), static_cast<std::size_t>(kCatalogueEntries));
  for (const FamilySize& f : kFamilyIndex) {
    EXPECT_EQ(catalogue.Family(f.name).size(), static_cast<std::size_t>(f.entries)) << f.name;
  }
}

TEST(LoadedCatalogue, HasExactlyOneEntryPerCatalogueCommandOfTheMenu) {
  const MenuMismatch mismatch = CompareWithMenu(Catalogue::Loaded(), menu::MainMenuCommands());
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty vector.
  EXPECT_TRUE(mismatch.commandsWithoutEntry.empty())
      << mismatch.commandsWithoutEntry.size() << " commands, first " << mismatch.commandsWithoutEntry.front().path;
  EXPECT_TRUE(mismatch.entriesWithoutCommand.empty())
      << mismatch.entriesWithoutCommand.size() << " entries, first " << mismatch.entriesWithoutCommand.front().path;
  EXPECT_TRUE(mismatch.duplicateEntries.empty());
}

TEST(LoadedCatalogue, IteratesInMenuOrderAndFindsEveryCommand) {
  const Catalogue& catalogue = Catalogue::Loaded();
  std::vector<common::CommandKey> menuOrder;
  for (const menu::MenuCommand& c : menu::CatalogueCommands()) {
    // Hidden commands have no entry, so keeping them here would break the comparison of the two
    // orders below.
    if (!c.hidden) menuOrder.push_back(c.key);
  }
  std::vector<common::CommandKey> catalogueOrder;
  for (const PatchEntry& e : catalogue.Entries()) catalogueOrder.push_back(e.key);
  EXPECT_EQ(catalogueOrder, menuOrder);

  for (const common::CommandKey& key : menuOrder) {
    const PatchEntry* entry = catalogue.Find(key);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(entry, nullptr) << key.path;
    EXPECT_EQ(entry->key, key);
  }
}

TEST(LoadedCatalogue, FindsNothingForCommandsOutsideTheCatalogue) {
  const Catalogue& catalogue = Catalogue::Loaded();
  // Near misses for Find: a menu's own path, a hidden command and an occurrence one too high must
  // give null, not the closest entry.
  const common::CommandKey outside[] = {
      {"辅助管理 > 窗口嵌入", 0},                                               // host command
      {"物品修改 > 合成 > 枯叶灵 > 修改帮助", 0},                                // help text
      {"物品修改 > 反串 > 三字节反串 > 玉衡石", 0},                              // hidden sub-menu
      {"物品修改 > 商店 > 神秘商店 > 1-3格 > 装备 > 更多修改 > 太极八卦", 1},  // no second command
      {"物品修改 > 合成 > 枯叶灵", 0},                                           // a menu
      {"", 0},
  };
  for (const common::CommandKey& key : outside) EXPECT_EQ(catalogue.Find(key), nullptr) << key.path;
  // The repeated caption's one command (the first occurrence in the menu is inert).
  EXPECT_NE(catalogue.Find({"物品修改 > 商店 > 神秘商店 > 1-3格 > 装备 > 更多修改 > 太极八卦", 0}),
            nullptr);
}

}  // namespace

}  // namespace catalogue
