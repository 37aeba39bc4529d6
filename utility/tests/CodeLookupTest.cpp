/*
 * Checks the item-code reference as data and then the lookup window that shows it. The first tests
 * compare the group texts and the whole list with fixed line counts, GBK sizes and end lines. The
 * window tests raise events on a headless UI and read the result box, where the choice of an item
 * is handled on the test's own thread but a search runs on a worker. They therefore wait for the
 * worker before they read a finished result, or hold it at a known line through the line hook to
 * act in the middle of a search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Gbk.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "ui/controls/CodeLookupControls.h"
#include "utility/CodeLookup.h"
#include "utility/CodeLookupTexts.h"

namespace utility {
namespace {

using namespace ui::code_lookup;
constexpr std::string_view kWindow = ui::kCodeLookupWindow;

// Splits at CR LF and keeps what follows the last one: "a\r\nb\r\n" gives "a", "b" and an empty
// string, so a closing line break shows up as one extra item. The empty text gives no items.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find("\r\n", start);
    if (at == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, at - start));
    start = at + 2;
  }
}

bool EndsWithLineBreak(std::string_view text) { return text.size() >= 2 && text.substr(text.size() - 2) == "\r\n"; }

TEST(CodeLookupTexts, GroupsAsTheWindowShowsThemInGbk) {
  struct Row {
    std::string_view item;
    std::size_t lines;
    std::size_t bytes;
    bool lineBreakAfterLast;
    std::string_view first;
    std::string_view last;
  };
  // The sizes count GBK bytes with the line breaks. For the ten-character group each line has 12
  // bytes of name, 4 of separator and 10 of code; two such lines and two CR LF make 56.
  const Row rows[] = {
      {"三字节", 33, 493, false, "虬龙棍——qlg", "梳妆镜——szj"},
      {"四字节", 67, 1171, false, "天殇——xlts", "四级昆仑玉——kly4"},
      {"五字节", 37, 729, true, "紫金镔铁棍——zjbtg", "神恩符——wpbdf"},
      {"六字节", 57, 1256, false, "优秀叱咤战靴——p_czzx", "流石碎片9——lssp_9"},
      {"七字节", 39, 1024, true, "破幻花链制作书——phhlzzs", "史诗乱世英雄——_lsyxss"},
      {"八字节", 43, 1124, false, "精良叱咤战靴——p_jlczzx", "火眼金睛三级技能书——hyjjjns3"},
      {"九字节", 9, 258, false, "43399忠实玩家——_4399zswj", "精良知汝制作书——jlqrzrzzs"},
      {"十字节", 2, 56, true, "精良烈火精灵——p_jlcylhjl", "史诗烈火精灵——p_sscylhjl"},
      {"十二字节", 8, 256, true, "传说琉璃制作书——cs_wq_ll_zzs", "传说斗战制作书——cs_fj_dz_zzs"},
  };
  // Fatal on a mismatch, because the loop below indexes the groups by row.
  ASSERT_EQ(CodeGroups().size(), std::size(rows));
  const std::vector<std::string> combo = ui::FindControlDef(kWindow, 组合框_选择)->items;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    // Item 0 of the combo box is the whole list, so the group at index i belongs to item i + 1.
    const std::string& text = CodeGroupText(static_cast<int>(i) + 1);
    EXPECT_EQ(combo[i + 1], row.item);
    EXPECT_EQ(CodeGroups()[i].comboItem, row.item);
    EXPECT_EQ(engine::GbkText(text).size(), row.bytes) << row.item;
    EXPECT_EQ(EndsWithLineBreak(text), row.lineBreakAfterLast) << row.item;
    std::vector<std::string> lines = Lines(text);
    if (row.lineBreakAfterLast) {
      ASSERT_EQ(lines.back(), "");
      // The closing CR LF leaves an empty last item, which has to go before the lines are counted
      // and the last one compared.
      lines.pop_back();
    }
    ASSERT_EQ(lines.size(), row.lines) << row.item;
    EXPECT_EQ(lines.front(), row.first);
    EXPECT_EQ(lines.back(), row.last);
    for (const std::string& line : lines) {
      const std::size_t at = line.find("——");
      ASSERT_NE(at, std::string::npos) << line;
      const std::string code = line.substr(at + std::string_view("——").size());
      // The size is in bytes; it equals the number of characters because the next check admits
      // ASCII only.
      EXPECT_EQ(static_cast<int>(code.size()), CodeGroups()[i].codeLength) << line;
      EXPECT_EQ(code.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos) << line;
    }
  }
  // The indices just outside 1 to 9 give the empty text.
  EXPECT_EQ(CodeGroupText(0), "");
  EXPECT_EQ(CodeGroupText(10), "");
}

TEST(CodeLookupTexts, WholeListIsTheGroupsInOrder) {
  const std::string& all = CodeReferenceText();
  // The nine group texts add up to 6367 bytes. Joining them adds a CR LF after the five groups
  // that lack one and drops the one after the last group: 6367 + 10 - 2 = 6375.
  EXPECT_EQ(engine::GbkText(all).size(), 6375u);
  EXPECT_EQ(Lines(all).size(), 295u);
  EXPECT_FALSE(EndsWithLineBreak(all));
  std::string joined;
  for (const CodeGroup& group : CodeGroups())
    for (std::string_view line : group.lines) joined += std::string(line) + "\r\n";
  EXPECT_EQ(all + "\r\n", joined);
  // The separator is two GBK em dashes.
  const engine::ByteString gbk = engine::GbkText("虬龙棍——qlg");
  // Three Chinese characters take 6 bytes, the separator 4 and the code 3, so the separator lies
  // at bytes 6 to 9.
  EXPECT_EQ(gbk.size(), 13u);
  EXPECT_EQ(engine::ByteString(gbk.begin() + 6, gbk.begin() + 10), (engine::ByteString{0xA1, 0xAA, 0xA1, 0xAA}));
  // The filter cuts the list at this character. Without one it sees a single piece and shows
  // either the whole list or nothing.
  EXPECT_EQ(all.find('|'), std::string::npos);
}

TEST(CodeLookupTexts, RepeatedLinesAreKept) {
  const std::vector<std::string> lines = Lines(CodeReferenceText());
  auto count = [&](std::string_view line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count("优秀赤烟头盔——p_cymz"), 2);
  EXPECT_EQ(count("精良赤烟头盔——p_jlcymz"), 2);
  EXPECT_EQ(count("史诗赤烟头盔——p_sscymz"), 2);
}

// Holds the first search at one line until it is asked to stop, so the tests act while
// a search runs without depending on timing.
struct HeldSearch {
  static constexpr int kHeldAt = 20;
  // The hook keeps pointers to this object and stays in the lookup, so no search may be running
  // once this object is gone. It also has to be set before a search starts, as the worker reads it
  // without a lock.
  explicit HeldSearch(CodeLookup& lookup) {
    lookup.SetLineHook([this, &lookup](int line) {
      ++lines;
      // The exchange is reached only at the held line. The first search to get there finds false
      // and waits; a later one finds true and runs through.
      if (line != kHeldAt || held.exchange(true)) return;
      reached = true;
      // Bounded at 10000 waits of at least 1 ms, so a stop that never comes cannot hang the tests
      // forever.
      for (int i = 0; i < 10000 && !lookup.Stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  void WaitUntilHeld() const {
    for (int i = 0; i < 10000 && !reached.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Atomic because the worker changes them while the test thread reads them. The count runs on
  // over all searches of the lookup.
  std::atomic<int> lines{0};
  std::atomic<bool> held{false};
  std::atomic<bool> reached{false};
};

class CodeLookupWindowTest : public ::testing::Test {
 protected:
  CodeLookupWindowTest() : ui_(handlers_), lookup_(ui_) {
    RegisterCodeLookup(handlers_, lookup_);
    ui_.OpenWindow(kWindow);
  }
  // Closes the window while all members are still alive: its Destroying handler stops a search
  // that would otherwise still be using them.
  ~CodeLookupWindowTest() override { ui_.CloseWindow(kWindow); }

  std::string Result() const { return ui_.Text(kWindow, 编辑框_代码); }
  void Choose(int index) { ui_.Raise(kWindow, 组合框_选择, ui::Event::ItemSelected, index); }
  void ClickSearch(std::string_view text) {
    ui_.SetText(kWindow, 编辑框_搜索, text);
    ui_.Raise(kWindow, 按钮2, ui::Event::Clicked);
  }
  // Sleeping is enough here, as the worker gets on without this thread handling messages.
  // StopSearch then joins the finished worker, so the result is read after its last write.
  void WaitSearchEnd() {
    while (lookup_.Searching()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    lookup_.StopSearch();
  }
  void Search(std::string_view text) {
    ClickSearch(text);
    WaitSearchEnd();
  }

  ui::HandlerRegistry handlers_;
  ui::HeadlessUi ui_;
  CodeLookup lookup_;
};

TEST_F(CodeLookupWindowTest, ResultBoxStartsEmpty) { EXPECT_EQ(Result(), ""); }

TEST_F(CodeLookupWindowTest, GroupItemShowsItsTextAsStoredWhateverTheSearchText) {
  ui_.SetText(kWindow, 编辑框_搜索, "no such text");
  Choose(1);
  EXPECT_EQ(Result(), CodeGroupText(1));
  EXPECT_EQ(Lines(Result()).size(), 33u);
  EXPECT_FALSE(EndsWithLineBreak(Result()));
  Choose(3);
  EXPECT_EQ(Result(), CodeGroupText(3));
  EXPECT_TRUE(EndsWithLineBreak(Result()));
  EXPECT_EQ(Lines(Result()).size(), 38u);  // 37 lines and the empty rest after the last CR LF
}

TEST_F(CodeLookupWindowTest, AllShowsTheWholeListOnlyWhenTheSearchTextOccursInIt) {
  struct Case {
    std::string_view search;
    bool shown;
  };
  // The filter clears the box before it compares, so the text left over must vanish even where
  // nothing matches. Upper-case "QLG" fails because the comparison is case-sensitive.
  for (const Case& c : {Case{"", true}, Case{"qlg", true}, Case{"——", true}, Case{"QLG", false},
                        Case{"不在任何一行", false}}) {
    ui_.SetText(kWindow, 编辑框_代码, "left over");
    ui_.SetText(kWindow, 编辑框_搜索, c.search);
    Choose(0);
    EXPECT_EQ(Result(), c.shown ? CodeReferenceText() : "") << c.search;
  }
  // No item selected leaves the box empty.
  ui_.SetText(kWindow, 编辑框_代码, "left over");
  // With index -1 the filter returns right after clearing the box.
  ui_.SetSelection(kWindow, 组合框_选择, -1);
  ui_.Raise(kWindow, 组合框_选择, ui::Event::ItemSelected);
  EXPECT_EQ(Result(), "");
}

TEST_F(CodeLookupWindowTest, SearchShowsTheMatchingLinesJoinedByLineBreaks) {
  struct Case {
    std::string_view search;
    std::string_view shown;
  };
  // Matches keep the order of the list and its repeated lines. The six-character codes come first
  // because their group precedes the eight-character one.
  const Case cases[] = {
      {"qlg", "虬龙棍——qlg"},
      {"p_cymz", "优秀赤烟头盔——p_cymz\r\n优秀赤烟头盔——p_cymz"},
      {"赤烟头盔",
       "优秀赤烟头盔——p_cymz\r\n优秀赤烟头盔——p_cymz\r\n精良赤烟头盔——p_jlcymz\r\n史诗赤烟头盔——p_sscymz\r\n"
       "精良赤烟头盔——p_jlcymz\r\n史诗赤烟头盔——p_sscymz"},
      {"Qlg", ""},
      {"不在任何一行", ""},
  };
  for (const Case& c : cases) {
    ui_.SetText(kWindow, 编辑框_代码, "left over");
    Search(c.search);
    EXPECT_EQ(Result(), c.shown) << c.search;
  }
  // The empty text is found in every line, so the search rebuilds the whole list line by line.
  Search("");
  EXPECT_EQ(Result(), CodeReferenceText());
  // A name fragment finds lines as well as a code fragment.
  Search("叱咤");
  EXPECT_EQ(Lines(Result()).size(), 12u);
}

TEST_F(CodeLookupWindowTest, SecondClickRestartsTheRunningSearch) {
  // Set up before the click, so that the hook is in place when the worker reaches the held line.
  HeldSearch held(lookup_);
  ClickSearch("");
  held.WaitUntilHeld();
  ASSERT_TRUE(lookup_.Searching());
  // Had the first search gone on, its 20-odd lines would stay and it would add the two
  // p_cymz lines a second time (it reads the search text anew for every line).
  ClickSearch("p_cymz");
  WaitSearchEnd();
  EXPECT_EQ(Result(), "优秀赤烟头盔——p_cymz\r\n优秀赤烟头盔——p_cymz");
}

TEST_F(CodeLookupWindowTest, ClosingTheWindowStopsTheSearch) {
  HeldSearch held(lookup_);
  ClickSearch("");
  held.WaitUntilHeld();
  ui_.CloseWindow(kWindow);
  EXPECT_FALSE(lookup_.Searching());
  EXPECT_EQ(held.lines.load(), HeldSearch::kHeldAt + 1);
}

TEST_F(CodeLookupWindowTest, ChoosingAnItemEndsARunningSearch) {
  HeldSearch held(lookup_);
  ClickSearch("");
  held.WaitUntilHeld();
  // The filter joins the worker before it writes, so none of the lines found so far mix with the
  // group.
  Choose(1);
  EXPECT_FALSE(lookup_.Searching());
  EXPECT_EQ(Result(), CodeGroupText(1));
}

TEST_F(CodeLookupWindowTest, CopyPlacesTheResultBoxText) {
  ui_.SetText(kWindow, 编辑框_代码, "a\r\nb");
  ui_.Raise(kWindow, 按钮1, ui::Event::Clicked);
  EXPECT_EQ(ui_.Clipboard(), "a\r\nb");
  // An empty box is copied as well and replaces the earlier clipboard text.
  ui_.SetText(kWindow, 编辑框_代码, "");
  ui_.Raise(kWindow, 按钮1, ui::Event::Clicked);
  EXPECT_EQ(ui_.Clipboard(), "");
}

}  // namespace
}  // namespace utility
