// 窗口_更改 in its five modes, driven through the saved-address list of 窗口_扫描器.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "scanner/EditDialog.h"
#include "scanner/FlashAtom.h"
#include "ui/controls/EditDialogControls.h"

namespace scanner {
namespace {

namespace ed = ui::edit_dialog;
constexpr std::string_view kDialog = ui::kEditDialogWindow;

// Run drives the dialog once from opening to closing; the tests then compare the saved list, the
// target's bytes and the message boxes with what they expect.
class EditDialogTest : public DialogFixture {
 protected:
  // Three rows of different types in one zeroed region, 0x10 apart so that a write to one cannot
  // reach the next. The cells after the first are address, type, length, value and remark, which
  // makes them columns 1 to 5.
  EditDialogTest() {
    AddRegion(0x10000, engine::ByteString(0x100, 0));
    AddSaved({"", "10000", "4字节", "1", "7", "金钱"});
    AddSaved({"", "10010", "字节数组", "3", "01 02 03", ""});
    AddSaved({"", "10020", "双浮点数", "1", "0", "速度"});
  }

  // What the dialog showed while it was open.
  struct Seen {
    std::string title, caption;
    bool editVisible = false, comboVisible = false, comboCaptionVisible = false;
    std::vector<std::string> comboItems;
    std::string comboText;
  };

  // Opens the dialog, types `text` (or chooses it in the type box) and clicks 确定 (or 取消).
  Seen Run(int row, EditMode mode, std::string text, bool ok = true) {
    Seen seen;
    // The script has to be in place before the dialog opens. It captures the locals by reference,
    // so it must run while OpenEditDialog is still on the stack, which is also what fills `seen`
    // before it is returned.
    ui.SetModalScript(std::string(kDialog), [&](ui::Ui& u) {
      // Taken before anything is typed, so the texts and items are the dialog's own starting
      // state.
      seen = {u.Caption(kDialog),
              u.Text(kDialog, ed::透明标签2),
              u.IsVisible(kDialog, ed::编辑框1),
              u.IsVisible(kDialog, ed::组合框1),
              u.IsVisible(kDialog, ed::透明标签3),
              u.Items(kDialog, ed::组合框1),
              u.Text(kDialog, ed::组合框1)};
      // The text goes into the control the mode shows: the type box for Type, the edit box for the
      // rest.
      if (mode == EditMode::Type) u.SetText(kDialog, ed::组合框1, text);
      else u.SetText(kDialog, ed::编辑框1, text);
      u.Raise(kDialog, ok ? ed::按钮1 : ed::按钮2, ui::Event::Clicked);
      EXPECT_FALSE(u.IsOpen(kDialog)) << "closes itself";
    });
    OpenEditDialog(ui, row, mode);
    return seen;
  }
};

// Compares the whole list, not just the edited cell, so a stray change in another row or column
// fails too.
TEST_F(EditDialogTest, TextModesSetTheirCellOfThatRowOnly) {
  struct Case {
    EditMode mode;
    const char* title;
    const char* caption;
    int column;
    const char* text;
  };
  for (const Case& c : {Case{EditMode::Address, "岚澈—更改地址", "更改地址", 1, "2000A"},
                        Case{EditMode::Length, "岚澈—更改长度", "更改长度", 3, "12"},
                        Case{EditMode::Remark, "岚澈—更改备注", "更改备注", 5, "生命值"}}) {
    // Read afresh on each pass because the earlier edits stay in row 1; only the cell of the
    // current mode may differ.
    auto expected = SavedRows();
    expected[1][c.column] = c.text;
    const Seen seen = Run(1, c.mode, c.text);
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_TRUE(seen.editVisible);
    EXPECT_FALSE(seen.comboVisible);
    EXPECT_EQ(SavedRows(), expected) << c.title;
  }
  // Editing these cells changes the list alone; the target's memory is not written.
  EXPECT_EQ(Calls(engine::FakeCall::Write), 0u);
}

// Row 0 starts as 4字节, which the box must show before 8字节 is chosen; the snapshot in Run keeps the
// two apart.
TEST_F(EditDialogTest, TypeModeOffersTheListNamesStartingAtTheRowsType) {
  auto expected = SavedRows();
  expected[0][2] = "8字节";
  const Seen seen = Run(0, EditMode::Type, "8字节");
  EXPECT_EQ(seen.title, "岚澈—更改类型");
  EXPECT_EQ(seen.comboItems,
            (std::vector<std::string>{"文本", "2字节", "4字节", "8字节", "双浮点数", "字节数组", "Flash整数"}));
  EXPECT_EQ(seen.comboText, "4字节");
  EXPECT_TRUE(seen.comboVisible);
  EXPECT_TRUE(seen.comboCaptionVisible);
  EXPECT_FALSE(seen.editVisible);
  EXPECT_EQ(SavedRows(), expected);

  // 确定 without a choice of its own keeps the type.
  Run(2, EditMode::Type, "");
  EXPECT_EQ(SavedRows(), expected);
}

// One text, two encodings: "-2" becomes four bytes for the 4字节 row and an eight-byte double for
// the 双浮点数 row. Both rows are written although the dialog is opened for row 0 only, since the
// selection decides.
TEST_F(EditDialogTest, ValueModeWritesEverySelectedRowByItsOwnType) {
  ui.SetRowSelected(kScanner, kSaved, 0, true);
  ui.SetRowSelected(kScanner, kSaved, 2, true);
  const Seen seen = Run(0, EditMode::Value, "-2");
  EXPECT_EQ(seen.title, "岚澈—更改数值");
  EXPECT_EQ(seen.caption, "更改数值");
  EXPECT_EQ(Peek(0x10000, 4), engine::Int32Bytes(-2));
  // The fixture never writes the row's "01 02 03" to memory, so untouched memory still reads as
  // zeros.
  EXPECT_EQ(Peek(0x10010, 3), engine::ByteString(3, 0)) << "row 1 is not selected";
  EXPECT_EQ(Peek(0x10020, 8), engine::DoubleBytes(-2.0));
  // The value cell holds the new text, so that a locked row keeps writing it.
  EXPECT_EQ(ui.Cell(kScanner, kSaved, 0, 4), "-2");
  EXPECT_EQ(ui.Cell(kScanner, kSaved, 1, 4), "01 02 03");
}

// No value means there is nothing to write. A number type reads "abc" as 0 and still yields bytes,
// whereas one bad pair in "4G 42" voids the whole array, its valid 42 included.
TEST_F(EditDialogTest, ValueBytesByTypeName) {
  struct Case {
    const char* type;
    const char* text;
    std::optional<engine::ByteString> bytes;
  };
  for (const Case& c : {Case{"文本", "ab中", engine::GbkText("ab中")},
                        Case{"2字节", "-1", engine::ByteString{0xFF, 0xFF}},
                        Case{"4字节", "100", engine::Int32Bytes(100)},
                        Case{"8字节", "abc", engine::Int64Bytes(0)},  // not a number: the parse rule's 0
                        Case{"双浮点数", "1.5", engine::DoubleBytes(1.5)},
                        Case{"字节数组", "41 42", engine::ByteString{0x41, 0x42}},
                        Case{"字节数组", "4G 42", std::nullopt},
                        Case{"文本", "", std::nullopt},
                        Case{"", "1", std::nullopt},
                        Case{"二字节", "1", std::nullopt}})  // the search box's name is not a row type
    EXPECT_EQ(SavedValueBytes(c.type, c.text), c.bytes) << c.type << " " << c.text;
}

// A Flash整数 row takes the number and writes its atom; a number the word cannot keep is
// refused with the range, and nothing is written.
TEST_F(EditDialogTest, AFlashIntegerRowWritesTheAtomOfTheNumberTyped) {
  // The width comes from the codec's constant, so the expected atoms and limits follow it if it
  // changes.
  const std::size_t w = kFlashAtomBytes;
  // The length cell says 3, yet the checks cover all `w` bytes of the word: the type sets the size
  // of the write, not the cell.
  const int row = AddSaved({"", "10030", "Flash整数", "3", "100", ""});
  ui.SetRowSelected(kScanner, kSaved, row, true);
  Run(row, EditMode::Value, "-7");
  EXPECT_EQ(Peek(0x10030, w), *FlashIntAtom(-7, w));
  EXPECT_EQ(ui.Cell(kScanner, kSaved, row, 4), "-7");
  EXPECT_TRUE(ui.Boxes().empty());

  // One past the largest number that fits. Memory and cell must both still hold the -7 of the
  // first run, which shows that a refusal leaves neither half changed.
  Run(row, EditMode::Value, std::to_string(FlashIntMost(w) + 1));
  EXPECT_EQ(Peek(0x10030, w), *FlashIntAtom(-7, w));
  EXPECT_EQ(ui.Cell(kScanner, kSaved, row, 4), "-7");
  // ASSERT stops the test here when no box came up, before the next line indexes the first one.
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes()[0].text, "修改失败[Flash整数只能在" + std::to_string(FlashIntLeast(w)) + "到" +
                                    std::to_string(FlashIntMost(w)) + "之间，未作修改]");
  EXPECT_EQ(SavedValueBytes("Flash整数", "100"), FlashIntAtom(100, w));
}

// Row 0 is named at the opening but not selected, and that is not enough: value mode works on the
// selected rows.
TEST_F(EditDialogTest, ValueModeWithoutSelectionSaysSoAndWritesNothing) {
  Run(0, EditMode::Value, "5");
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes()[0], (ui::MessageBoxRequest{"当前未选择列表", "信息："}));
  EXPECT_EQ(Calls(engine::FakeCall::Write), 0u);
}

// The row is selected, so the missing write is due to the text and not to an empty selection. The
// valid 41 after "zz" must not be written on its own, and the value cell keeps its old text.
TEST_F(EditDialogTest, BadHexForAByteArrayRowWritesNothing) {
  ui.SetRowSelected(kScanner, kSaved, 1, true);
  const auto before = SavedRows();
  Run(1, EditMode::Value, "zz 41");
  EXPECT_EQ(Calls(engine::FakeCall::Write), 0u);
  EXPECT_EQ(SavedRows(), before);
}

TEST_F(EditDialogTest, CancelChangesNothingInAnyMode) {
  // With every row selected, value mode has rows it could write, so it is the cancel that must
  // prevent the write.
  for (int row = 0; row < 3; ++row) ui.SetRowSelected(kScanner, kSaved, row, true);
  const auto before = SavedRows();
  // Each text would make a visible change if it were applied: no row has the type 文本, and no cell
  // holds 99. The row's first cell aside, a leak in any mode would show up in the list.
  for (EditMode mode : {EditMode::Address, EditMode::Type, EditMode::Length, EditMode::Value, EditMode::Remark})
    Run(0, mode, mode == EditMode::Type ? "文本" : "99", /*ok=*/false);
  EXPECT_EQ(SavedRows(), before);
  EXPECT_EQ(Calls(engine::FakeCall::Write), 0u);
  // Cancelling is silent, even in the modes that can raise a box on 确定.
  EXPECT_TRUE(ui.Boxes().empty());
}

}  // namespace
}  // namespace scanner
