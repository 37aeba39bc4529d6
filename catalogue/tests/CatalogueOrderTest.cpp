/*
 * Covers ordering and lookup on small hand-made catalogues, independent of the real menu. Entry
 * builds a bare entry from path and occurrence, and Paths flattens a result to "path#occurrence"
 * so that a failure prints readably.
 */
#include <gtest/gtest.h>

#include "catalogue/Catalogue.h"

namespace catalogue {

namespace {

PatchEntry Entry(std::string path, int occurrence = 0) {
  PatchEntry e;
  e.key = common::CommandKey{std::move(path), occurrence};
  return e;
}

std::vector<std::string> Paths(const std::vector<PatchEntry>& entries) {
  std::vector<std::string> paths;
  for (const PatchEntry& e : entries) paths.push_back(e.key.path + "#" + std::to_string(e.key.occurrence));
  return paths;
}

TEST(InMenuOrder, SortsByTheMenuAndKeepsUnlistedEntriesLastInTheirOrder) {
  // The menu puts a#1 before a#0, so sorting by occurrence number would fail. x and w are unlisted
  // and stay in input order, where an alphabetical sort would swap them.
  const std::vector<common::CommandKey> menu = {{"b", 0}, {"a", 1}, {"a", 0}};
  const auto ordered = InMenuOrder({Entry("x"), Entry("a"), Entry("w"), Entry("a", 1), Entry("b")}, menu);
  EXPECT_EQ(Paths(ordered), (std::vector<std::string>{"b#0", "a#1", "a#0", "x#0", "w#0"}));
}

TEST(Catalogue, FindsByPathAndOccurrenceAndReportsDuplicates) {
  Catalogue catalogue({Entry("p"), Entry("p", 1), Entry("q"), Entry("p")});
  ASSERT_NE(catalogue.Find({"p", 1}), nullptr);
  // Comparing addresses shows that Find points into the catalogue's own entries, so the result is
  // tied to the catalogue's lifetime.
  EXPECT_EQ(catalogue.Find({"p", 1}), &catalogue.Entries()[1]);
  EXPECT_EQ(catalogue.Find({"p", 0}), &catalogue.Entries()[0]);  // the first of the two
  EXPECT_EQ(catalogue.Find({"p", 2}), nullptr);
  EXPECT_EQ(catalogue.DuplicateKeys(), (std::vector<common::CommandKey>{{"p", 0}}));
}

TEST(Catalogue, ListsAFamilyInCatalogueOrder) {
  std::vector<PatchEntry> entries = {Entry("a"), Entry("b"), Entry("c")};
  entries[0].family = std::string("f");
  entries[1].family = std::string("g");
  entries[2].family = std::string("f");
  Catalogue catalogue(std::move(entries));
  const auto members = catalogue.Family("f");
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]->key.path, "a");
  EXPECT_EQ(members[1]->key.path, "c");
  EXPECT_TRUE(catalogue.Family("none").empty());
}

}  // namespace

}  // namespace catalogue
