/*
 * Pins the text form of catalogue entries and the comparison of a catalogue with the menu. Entries
 * are built by hand, turned into tab-separated rows by ExportRow and joined by ExportTable, so a
 * changed separator, escape or column order shows as a string mismatch. CompareWithMenu is then
 * fed a small command list that covers each kind of mismatch.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueExport.h"

namespace catalogue {

namespace {

TEST(CatalogueExport, WritesEveryColumnOfARow) {
  PatchEntry e;
  e.key = {"综合修改 > 逆天 > 某项", 0};
  e.family = "general (综合修改)";
  // Steps are joined by " ;; " and their fields by "|". The second step has a record list too, but
  // its last field is expected empty, because the list is written for RecordedText steps.
  e.steps = {{PatchKind::RecordedText, "kyl", "qyj", "列表框_合成_枯叶灵"},
             {PatchKind::HexBytes, "01 02", "03 04", "列表框_不用"},
             {PatchKind::DoubleNumber, "-85", "1", ""}};
  e.restoreCaption = "枯叶灵改青云剑";
  e.restoreCode = 11;
  e.showElapsed = true;
  e.doneText = "第一行  修改成功\r\n第二行";
  e.confirmText = ConfirmQuestion{"确定吗？", ConfirmQuestion::GoOnWhen::No};
  e.behaviour = PatchBehaviour::Guided;
  EXPECT_EQ(ExportRow(e),
            "综合修改 > 逆天 > 某项\tgeneral (综合修改)\t"
            "RecordedText|kyl|qyj|列表框_合成_枯叶灵 ;; HexBytes|01 02|03 04| ;; DoubleNumber|-85|1|\t"
            "枯叶灵改青云剑\t11\tyes\t第一行  修改成功\\r\\n第二行\t确定吗？|否\tguided");
}

// A Plain entry leaves the behaviour column empty, while the elapsed column still says "no". The
// backslash in the path stays single.
TEST(CatalogueExport, LeavesOptionalColumnsEmpty) {
  PatchEntry e;
  e.key = {"牛魔\\转轮时装 > x", 0};
  e.family = std::string("f");
  e.doneText = "完成";
  EXPECT_EQ(ExportRow(e), "牛魔\\转轮时装 > x\tf\t\t\t\tno\t完成\t\t");

  e.confirmText = ConfirmQuestion{"q", ConfirmQuestion::GoOnWhen::Ok};
  e.behaviour = PatchBehaviour::Record;
  e.restoreCode = 0;  // a code of 0 is still written
  EXPECT_EQ(ExportRow(e), "牛魔\\转轮时装 > x\tf\t\t\t0\tno\t完成\tq|确定\trecord");
}

TEST(CatalogueExport, TableHasTheHeaderThenOneLinePerEntry) {
  PatchEntry a, b;
  a.key = {"a", 0};
  b.key = {"b", 0};
  b.doneText = "x\ty";
  const std::string table = ExportTable(Catalogue({a, b}));
  EXPECT_EQ(table, ExportRow(a) + "\n" + ExportRow(b) + "\n");
  EXPECT_EQ(ExportTable(Catalogue({a, b}), true), std::string(kExportHeader) + "\n" + table);
  EXPECT_NE(ExportRow(b).find("x\\ty"), std::string::npos);
}

TEST(CatalogueExport, ComparesWithTheVisibleUnmarkedCommands) {
  std::vector<PatchEntry> entries(4);
  entries[0].key = {"plain", 0};
  entries[1].key = {"marked", 0};
  entries[2].key = {"hidden", 0};
  entries[3].key = {"plain", 0};
  // {"plain", 1} is the one visible, unmarked command without an entry. {"hidden", 1} also lacks
  // one but is not reported.
  const std::vector<menu::MenuCommand> commands = {
      {{"plain", 0}, 0, false}, {{"plain", 1}, 0, false}, {{"marked", 0}, 'H', false},
      {{"hidden", 0}, 0, true}, {{"hidden", 1}, 0, true}};
  const MenuMismatch m = CompareWithMenu(Catalogue(entries), commands);
  EXPECT_EQ(m.commandsWithoutEntry, (std::vector<common::CommandKey>{{"plain", 1}}));
  EXPECT_EQ(m.entriesWithoutCommand, (std::vector<common::CommandKey>{{"marked", 0}, {"hidden", 0}}));
  EXPECT_EQ(m.duplicateEntries, (std::vector<common::CommandKey>{{"plain", 0}}));
  EXPECT_FALSE(m.empty());
  EXPECT_TRUE(CompareWithMenu(Catalogue({entries[0]}), {{commands[0]}}).empty());
}

}  // namespace

}  // namespace catalogue
