// 窗口_内存浏览: its rows, its refresh threads and the in-place editor's commits.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"
#include <map>

#include "scanner/MemoryBrowser.h"
#include "scanner/MemoryBrowserText.h"
#include "scanner/Scanner.h"
#include "scanner/ScannerRegistration.h"
#include "menu/CommandRegistry.h"
#include "ui/controls/ScannerControls.h"
#include "ui/controls/MemoryBrowserControls.h"

namespace scanner {
namespace {

namespace mb = ui::memory_browser;
constexpr std::string_view kBrowser = ui::kMemoryBrowserWindow;
// The key code of Enter. The tests commit on the release of the key, not on its press.
constexpr unsigned kEnter = 13;

// Fixture for the browser window. A test adds a saved row and opens the browser on it. Column 0
// then has the addresses at once, while the refresh threads fill column 1 (hex) and column 2
// (text) in their own time, so those two are normally waited for.
class MemoryBrowserTest : public DialogFixture {
 protected:
  explicit MemoryBrowserTest(int addressBits = 32) : DialogFixture(addressBits) {}

  std::string Cell(int row, int column) { return ui.Cell(kBrowser, mb::超级列表框1, row, column); }
  // Walks as many rows as the list really has, not kBrowserRows, so a wrong row count fails the
  // comparison with RowLabels.
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (int r = 0; r < ui.RowCount(kBrowser, mb::超级列表框1); ++r) labels.push_back(Cell(r, 0));
    return labels;
  }
  // The address is hex text without a prefix. Each call adds one more saved row and opens the
  // browser on that new row; earlier rows stay in the list.
  void OpenAt(const std::string& address) {
    const int row = AddSaved({"", address, "4字节", "1", "", ""});
    OpenMemoryBrowser(ui, row);
  }
  // Waits for the refresh to bring this text. It proves a refresh only when the text differs from
  // what the cell held before.
  bool ShowsHex(int row, const std::string& hex) {
    return WaitFor([&] { return Cell(row, 1) == hex; });
  }
  // Double-clicks the cell, types the text and presses Enter.
  void Commit(int row, int column, const std::string& text) {
    // The double-click has to come first: it fills the editor with the cell's own text, which
    // would overwrite text set earlier.
    ui.DoubleClickCell(kBrowser, mb::超级列表框1, row, column);
    ui.SetText(kBrowser, mb::编辑框1, text);
    ui.ReleaseKey(kBrowser, mb::编辑框1, kEnter);
  }
  // The labels expected for a browser opened at `start`: a row covers 16 bytes, so 0x1A2B0 is
  // followed by 0x1A2C0 and row 99 begins 0x630 further on.
  static std::vector<std::string> RowLabels(engine::TargetAddress start) {
    std::vector<std::string> labels;
    for (int r = 0; r < kBrowserRows; ++r) labels.push_back(AddressLabel(start + 16 * r));
    return labels;
  }
};

class MemoryBrowser64Test : public MemoryBrowserTest {
 protected:
  MemoryBrowser64Test() : MemoryBrowserTest(64) {}
};

// The scanner's button under the saved list opens the browser at the current saved row.
TEST_F(MemoryBrowserTest, TheScannersButtonOpensItAtTheCurrentSavedRow) {
  Scanner scanner(ui, memory, ScannerOptions{.game = [] { return engine::Game{kHost}; }, .savedListThreads = false});
  menu::CommandRegistry popup;
  RegisterScannerHandlers(popup, handlers, scanner);
  AddSaved({"", "1000", "4字节", "1", "", ""});
  ui.Raise(kScanner, ui::scanner::按钮9, ui::Event::Clicked);  // no current row: nothing opens
  EXPECT_FALSE(ui.IsOpen(kBrowser));
  // With a second row in the list, 2000 in the first label proves that the selected row was used
  // and not simply the first one.
  const int row = AddSaved({"", "2000", "4字节", "1", "", ""});
  ui.SetRowSelected(kScanner, kSaved, row, true);
  ui.Raise(kScanner, ui::scanner::按钮9, ui::Event::Clicked);
  ASSERT_TRUE(ui.IsOpen(kBrowser));
  EXPECT_EQ(Labels().front(), "2000");
  // The windows go before this scanner does.
  for (const ui::WindowDef* w : ui::AllWindows()) ui.CloseWindow(w->name);
}

TEST_F(MemoryBrowserTest, HundredRowsFromTheSavedAddress) {
  OpenAt("1A2B0");
  const std::vector<std::string> labels = Labels();
  ASSERT_EQ(labels.size(), 100u);
  EXPECT_EQ(labels.front(), "1A2B0");
  EXPECT_EQ(labels[1], "1A2C0");
  EXPECT_EQ(labels.back(), "1A8E0") << "A + 0x630";
  EXPECT_EQ(labels, RowLabels(0x1A2B0));

  // Opening again from another saved row while it is open shows the new address.
  OpenAt("0");
  EXPECT_EQ(Labels(), RowLabels(0));
}

TEST_F(MemoryBrowser64Test, RowsOfAHighAddressKeepAllItsDigits) {
  OpenAt("7FF6A1B2C3D0");
  // The address needs more than 32 bits; a label cut to 32 would read A1B2C3D0.
  EXPECT_EQ(Labels(), RowLabels(0x7FF6A1B2C3D0));
  EXPECT_EQ(Labels().back(), "7FF6A1B2CA00");
}

TEST_F(MemoryBrowserTest, ThreadsShowHexAndTextOfEachRowAndFollowChanges) {
  engine::ByteString bytes(64, 0);
  const std::string text = "AB中文";
  const engine::ByteString gbk = engine::GbkText(text);
  std::copy(gbk.begin(), gbk.end(), bytes.begin() + 16);
  // The text takes 6 bytes in GBK, so it fills offsets 16 to 21, offset 22 stays zero and Z lands
  // on 23. The text column ends at that zero, while the hex column still shows the 5A behind it.
  bytes[16 + gbk.size() + 1] = 'Z';  // after the zero: not shown as text
  AddRegion(0x20000, bytes);
  OpenAt("20000");
  ASSERT_TRUE(ShowsHex(1, "41 42 D6 D0 CE C4 00 5A 00 00 00 00 00 00 00 00"));
  EXPECT_TRUE(WaitFor([&] { return Cell(1, 2) == text; }));
  // Read without a wait: the test counts on row 0 being filled by the time row 1 is.
  EXPECT_EQ(Cell(0, 1), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(Cell(0, 2), "");

  // Written straight to the target and not through the editor, so only the refresh threads can
  // bring the change into the cells.
  engine::WriteBytes(memory, kHost, 0x20000, engine::GbkText("hi"));
  EXPECT_TRUE(ShowsHex(0, "68 69 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_TRUE(WaitFor([&] { return Cell(0, 2) == "hi"; }));
}

TEST_F(MemoryBrowserTest, UnreadableBytesShowAsZeros) {
  // Readable up to 0x31000, then a page that fails: the row across the boundary keeps the
  // bytes it can read.
  engine::ByteString tail(0x1000, 0x11);
  AddRegion(0x30000, tail);
  // Filled with 0x22 and not with zeros, so bytes that came through in spite of the failing read
  // would be visible.
  engine::FakeRegion& hidden = AddRegion(0x31000, engine::ByteString(0x1000, 0x22));
  memory.Locked([&](engine::FakeTargetMemory&) { hidden.readFails = true; return 0; });
  // Row 0 covers 30FF8 to 31007, eight bytes on each side of the boundary; row 1 starts at 31008,
  // wholly inside the failing page.
  OpenAt("30FF8");
  ASSERT_TRUE(ShowsHex(0, "11 11 11 11 11 11 11 11 00 00 00 00 00 00 00 00"));
  EXPECT_TRUE(ShowsHex(1, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  EXPECT_TRUE(WaitFor([&] { return Cell(0, 2) == "\x11\x11\x11\x11\x11\x11\x11\x11"; }));
  // An empty text cell alone could also be a row not filled yet, so the hex cell must have content
  // too.
  EXPECT_TRUE(WaitFor([&] { return Cell(1, 2).empty() && !Cell(1, 1).empty(); }));
}

TEST_F(MemoryBrowserTest, DoubleClickLaysTheEditorOverTheCellWithItsTextSelected) {
  AddRegion(0x40000, engine::ByteString(0x800, 0x61));
  OpenAt("40000");
  // The editor takes over whatever the cell holds at the double-click, so the text has to be there
  // first.
  ASSERT_TRUE(WaitFor([&] { return Cell(3, 2) == "aaaaaaaaaaaaaaaa"; }));
  ui.DoubleClickCell(kBrowser, mb::超级列表框1, 3, 2);
  EXPECT_TRUE(ui.IsVisible(kBrowser, mb::编辑框1));
  EXPECT_EQ(ui.Bounds(kBrowser, mb::编辑框1), ui.CellBounds(kBrowser, mb::超级列表框1, 3, 2));
  EXPECT_EQ(ui.Text(kBrowser, mb::编辑框1), "aaaaaaaaaaaaaaaa");
  EXPECT_EQ(ui.Focus(kBrowser), mb::编辑框1);
  EXPECT_TRUE(ui.AllTextSelected(kBrowser, mb::编辑框1));
}

TEST_F(MemoryBrowserTest, CommitsWriteAtTheRowsAddressByTheColumn) {
  struct Case {
    int row;
    int column;
    const char* text;
    std::optional<engine::ByteString> written;  // the bytes at the row's address, or no write at all
  };
  // One hex digit makes a byte and either letter case will do. One bad group refuses the whole
  // text, so "4G 42" does not write its 42, and the three digits of "414" are no byte. Column 2 is
  // written as GBK.
  for (const Case& c : {Case{3, 1, "41 42", engine::ByteString{0x41, 0x42}},
                        Case{5, 1, "1 a0 FF", engine::ByteString{0x01, 0xA0, 0xFF}},
                        Case{2, 2, "中A", engine::GbkText("中A")},
                        Case{4, 1, "4G 42", std::nullopt},
                        Case{4, 1, "414", std::nullopt},
                        Case{4, 1, "", std::nullopt},
                        Case{4, 2, "", std::nullopt}}) {
    AddRegion(0x50000, engine::ByteString(0x800, 0));
    OpenAt("50000");
    const std::size_t writesBefore = Calls(engine::FakeCall::Write);
    const engine::TargetAddress address = 0x50000 + 16 * c.row;
    Commit(c.row, c.column, c.text);
    if (c.written) {
      EXPECT_EQ(Peek(address, c.written->size()), *c.written) << c.text;
      // n bytes show as 3n - 1 characters, two digits each with a space between: 5 for "41 42".
      // There is no wait here, so the commit itself must update the hex cell, also when the text
      // column was edited.
      EXPECT_EQ(Cell(c.row, 1).substr(0, 3 * c.written->size() - 1), HexBytesText(*c.written)) << "shown at once";
    } else {
      EXPECT_EQ(Calls(engine::FakeCall::Write), writesBefore) << c.text;
    }
    // Written or refused, the editor closes and the list gets the focus back.
    EXPECT_FALSE(ui.IsVisible(kBrowser, mb::编辑框1));
    EXPECT_EQ(ui.Focus(kBrowser), mb::超级列表框1);
    ui.CloseWindow(kBrowser);
    // The next case adds its region at the same address and must find zeros there. The window is
    // closed first, so its threads are not reading while the regions go.
    memory.Locked([](engine::FakeTargetMemory& m) { m.Process(kHost).regions.clear(); return 0; });
  }
}

TEST_F(MemoryBrowserTest, FocusLossCommitsOnceAndEnterAfterItNothing) {
  AddRegion(0x60000, engine::ByteString(0x800, 0));
  OpenAt("60000");
  ui.DoubleClickCell(kBrowser, mb::超级列表框1, 0, 1);
  ui.SetText(kBrowser, mb::编辑框1, "41 42");
  const std::size_t writesBefore = Calls(engine::FakeCall::Write);
  ui.SetFocus(kBrowser, mb::超级列表框1);  // the user clicks elsewhere
  EXPECT_EQ(Peek(0x60000, 2), (engine::ByteString{0x41, 0x42}));
  // The focus loss has already committed and hidden the editor, so this late key must not add a
  // second write.
  ui.ReleaseKey(kBrowser, mb::编辑框1, kEnter);
  EXPECT_EQ(Calls(engine::FakeCall::Write), writesBefore + 1);
  EXPECT_FALSE(ui.IsVisible(kBrowser, mb::编辑框1));
}

TEST_F(MemoryBrowserTest, AddressCellMovesItsRowAndBadTextKeepsIt) {
  engine::ByteString bytes(0x100, 0);
  // Address 70080 belongs to row 8 at first. Row 2 starts at 70020, so it can show this byte only
  // after its own address has moved.
  bytes[0x80] = 0x7E;
  AddRegion(0x70000, bytes);
  OpenAt("70000");
  // The spaces around the address are dropped, and the cell shows the bare digits.
  Commit(2, 0, " 70080 ");
  EXPECT_EQ(Cell(2, 0), "70080");
  EXPECT_TRUE(ShowsHex(2, "7E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  Commit(2, 0, "7008Z");
  EXPECT_EQ(Cell(2, 0), "70080");
  Commit(2, 0, "123456789");  // more digits than a 32-bit address has
  EXPECT_EQ(Cell(2, 0), "70080");
  Commit(3, 1, "55");
  EXPECT_EQ(Peek(0x70030, 1), engine::ByteString{0x55}) << "other rows keep their address";
}

TEST_F(MemoryBrowserTest, ClosingStopsBothThreadsPromptly) {
  AddRegion(0x80000, engine::ByteString(0x800, 0));
  OpenAt("80000");
  // Waiting for the last row makes sure the threads are at work over the whole list before the
  // window closes.
  ASSERT_TRUE(ShowsHex(99, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  const auto start = std::chrono::steady_clock::now();
  ui.CloseWindow(kBrowser);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // Counted after the close: a thread that outlived the window would add reads during the pause
  // below.
  const std::size_t reads = Calls(engine::FakeCall::Read);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_EQ(Calls(engine::FakeCall::Read), reads);
  EXPECT_EQ(memory.Locked([](engine::FakeTargetMemory& m) { return m.OpenHandles(); }), 0);

  // Opened again, it refreshes again.
  OpenMemoryBrowser(ui, 0);
  EXPECT_TRUE(ShowsHex(0, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
}

TEST_F(MemoryBrowserTest, NoHostShowsZerosWritesNothingAndSaysSo) {
  memory.Locked([](engine::FakeTargetMemory& m) { m.Process(kHost).exited = true; return 0; });
  OpenAt("1000");
  ASSERT_TRUE(ShowsHex(0, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  Commit(0, 1, "41 42");
  // Just one box, from the commit: the failed reads behind the zeros raise none.
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes()[0].text, "修改失败[地址无法写入或游戏已重新载入]");
  // Text that is no byte list, or no address, is refused with a word too.
  Commit(0, 1, "4G");
  Commit(0, 0, "xyz");
  Commit(0, 2, "ab");  // the text column as the bytes column
  // The boxes pile up in the order of the commits, so the three new ones follow the first.
  ASSERT_EQ(ui.Boxes().size(), 4u);
  EXPECT_EQ(ui.Boxes()[1].text, "字节格式不正确[请输入空格分隔的十六进制字节，如 0A FF]，未作修改");
  EXPECT_EQ(ui.Boxes()[2].text, "地址格式不正确[请输入十六进制地址]，未作更改");
  EXPECT_EQ(ui.Boxes()[3].text, "修改失败[地址无法写入或游戏已重新载入]");
}

// The game of each saved row, as the scanner keeps it.
struct RowGames final : SavedRowOwner {
  std::map<std::int64_t, engine::Game> games;
  // Looked up by the row's id, not by its position in the list. An id without an entry throws
  // std::out_of_range, so each row a test opens needs one.
  engine::Game GameOfRow(std::int64_t id) const override { return games.at(id); }
  void RowEdited(std::int64_t, EditMode) override {}
  void ValueWritten(std::int64_t, const engine::Game&, const engine::ByteString&) override {}
};

// Opened again and again at rows of two games while its threads refresh: each opening shows
// the memory of its own row's game only (the threads read the game it shows, so it changes
// only while they are stopped).
TEST_F(MemoryBrowserTest, ReopenedWhileItRefreshesItShowsTheGameOfItsRow) {
  AddRegion(0x20000, engine::ByteString(0x800, 0x11));
  RowGames rows;
  rows.games = {{1, engine::Game{kHost}}, {2, engine::Game{kHost, 0, 7}}};  // the second ended
  // Both rows hold the same address and differ only in their id, the last argument, so what the
  // browser shows depends on the game alone.
  ui.AddRow(kScanner, kSaved, {"", "20000", "4字节", "1", "", ""}, 1);
  ui.AddRow(kScanner, kSaved, {"", "20000", "4字节", "1", "", ""}, 2);
  const std::string live = "11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11";
  const std::string none = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
  for (int round = 0; round < 20; ++round) {
    OpenMemoryBrowser(ui, round % 2, &rows);
    // Rounds 0, 5, 10 and 15 wait for a result, by turns live and none, each on a different row.
    // The other rounds reopen at once, to catch the threads in the middle of a refresh.
    if (round % 5 == 0) ASSERT_TRUE(ShowsHex(round % 100, round % 2 ? none : live)) << round;
  }
  // Round 19 was the last and opened the ended game, so neither end of the list may still show the
  // live bytes.
  EXPECT_TRUE(ShowsHex(99, none));
  EXPECT_TRUE(ShowsHex(0, none));
  OpenMemoryBrowser(ui, 0, &rows);
  EXPECT_TRUE(ShowsHex(99, live));
}

}  // namespace
}  // namespace scanner
