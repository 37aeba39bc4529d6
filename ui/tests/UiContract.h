/*
 * Drives a Ui only through its public interface and checks each change by reading it back, so one
 * set of expectations fits more than one implementation. For each test the fixture builds a fresh
 * handler registry and has Backend::Make create the Ui over it. Tests then open a window, alter
 * controls and compare, and those that record events call TypeParam::Settle before looking at the
 * record. A backend type therefore needs both static functions, Make and Settle, before the suite
 * can be instantiated with it.
 */
#pragma once
// The behaviour every Ui backend owes its handlers, written once and run against each
// backend (headless natively, Win32 under Wine), so the fake cannot drift from the real
// windows. A backend's test file defines `MakeContractUi` and instantiates the suite.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Ui.h"
#include "ui/controls/CalculatorControls.h"
#include "ui/controls/MainControls.h"
#include "ui/controls/ScannerControls.h"

namespace ui::contract {

// The registry is declared before the Ui because members are initialised in that order and
// destroyed in reverse: Make receives a registry that already exists and that outlives the Ui.
template <typename Backend>
struct UiContract : ::testing::Test {
  HandlerRegistry handlers;
  std::unique_ptr<Ui> ui = Backend::Make(handlers);
  ~UiContract() override {
    // Runs over all defined windows, whether or not the test opened them, so CloseWindow has to
    // accept a window that is already closed.
    for (const WindowDef* w : AllWindows()) ui->CloseWindow(w->name);
  }
};

TYPED_TEST_SUITE_P(UiContract);

// Covers two kinds of missing target: a known window that is not open yet, then an unknown control
// in an open window. Text gives "", counts and handles give 0, and indexes give -1, because 0
// would mean the first item.
TYPED_TEST_P(UiContract, ClosedWindowsAndUnknownControlsGiveEmptyValues) {
  auto& ui = this->ui;
  auto& handlers = this->handlers;
  EXPECT_EQ(ui->Text(kMainWindow, main::编辑框_修改提示), "");
  EXPECT_EQ(ui->AddItem(kMainWindow, main::列表框_还原修改, "x"), -1);
  EXPECT_EQ(ui->Handle(kMainWindow), 0u);
  ASSERT_TRUE(ui->OpenWindow(kMainWindow));
  EXPECT_EQ(ui->Text(kMainWindow, "不存在的控件"), "");
  EXPECT_EQ(ui->ItemCount(kMainWindow, "不存在的控件"), 0);
  EXPECT_EQ(ui->Selection(kMainWindow, "不存在的控件"), -1);
  EXPECT_FALSE(ui->IsVisible(kMainWindow, "不存在的控件"));
  EXPECT_FALSE(ui->OpenWindow("窗口_不存在"));
}

TYPED_TEST_P(UiContract, WindowsStartFromTheirDefinitionEveryTime) {
  auto& ui = this->ui;
  auto& handlers = this->handlers;
  int created = 0;
  // Registered before the first OpenWindow, since the event is raised while the window opens and a
  // later registration would miss it.
  handlers.Register(Action::MainWindowCreated, [&](EventArgs&) { ++created; });
  ASSERT_TRUE(ui->OpenWindow(kMainWindow));
  ASSERT_TRUE(ui->OpenWindow(kMainWindow));  // already open: brought forward only
  EXPECT_EQ(created, 1);
  EXPECT_EQ(ui->Text(kMainWindow, main::编辑框4), "70");
  EXPECT_TRUE(ui->IsChecked(kMainWindow, main::选择框_快速));
  EXPECT_FALSE(ui->IsEnabled(kMainWindow, main::按钮_启动点击));
  EXPECT_FALSE(ui->IsVisible(kMainWindow, main::分组框_转职));
  EXPECT_EQ(ui->Bounds(kMainWindow, main::分组框_主要), (Rect{429, 600, 507, 64}));
  // These two changes exist to be lost: after closing and reopening, the text goes from "99" back
  // to "70" and the list from one item to none.
  ui->SetText(kMainWindow, main::编辑框4, "99");
  ui->AddItem(kMainWindow, main::列表框_还原修改, "a", 12);
  ui->CloseWindow(kMainWindow);
  EXPECT_FALSE(ui->IsOpen(kMainWindow));
  ASSERT_TRUE(ui->OpenWindow(kMainWindow));
  EXPECT_EQ(ui->Text(kMainWindow, main::编辑框4), "70");
  EXPECT_EQ(ui->ItemCount(kMainWindow, main::列表框_还原修改), 0);
}

TYPED_TEST_P(UiContract, ContentChangedOnlyWhenAnEditBoxTextChanges) {
  auto& ui = this->ui;
  auto& handlers = this->handlers;
  ASSERT_TRUE(ui->OpenWindow(kCalculatorWindow));
  std::vector<std::string> changes;
  // Registered after the window is open, so only the SetText calls below can add to the record.
  handlers.Register(Action::CalculatorEvaluate, [&](EventArgs& e) { changes.push_back(e.control); });
  ui->SetText(kCalculatorWindow, calculator::编辑框1, "790");
  // Setting the same text again must raise nothing, which is why two calls leave a single entry.
  ui->SetText(kCalculatorWindow, calculator::编辑框1, "790");
  // Lets a backend that queues notifications deliver them first; without it a late second event
  // would go unnoticed.
  TypeParam::Settle(*ui);
  EXPECT_EQ(changes, std::vector<std::string>{std::string(calculator::编辑框1)});
  EXPECT_EQ(ui->Text(kCalculatorWindow, calculator::编辑框1), "790");
}

TYPED_TEST_P(UiContract, ListItemsKeepTheirDataOrderAndSelection) {
  auto& ui = this->ui;
  auto& handlers = this->handlers;
  ASSERT_TRUE(ui->OpenWindow(kMainWindow));
  const auto list = main::列表框_还原修改;
  EXPECT_EQ(ui->AddItem(kMainWindow, list, "甲", 12), 0);
  EXPECT_EQ(ui->AddItem(kMainWindow, list, "丙", 14), 1);
  // Inserting at 1 moves 丙 from 1 to 2, and the data must move with the items: index 1 then reads
  // 13, not 14.
  EXPECT_TRUE(ui->InsertItem(kMainWindow, list, 1, "乙", 13));
  // With three items, index 9 is refused rather than clamped to the end, so 丁 must not show up in
  // the list compared below.
  EXPECT_FALSE(ui->InsertItem(kMainWindow, list, 9, "丁"));
  ui->AddItems(kMainWindow, list, {"戊", "己"});
  EXPECT_EQ(ui->Items(kMainWindow, list), (std::vector<std::string>{"甲", "乙", "丙", "戊", "己"}));
  EXPECT_EQ(ui->ItemData(kMainWindow, list, 1), 13);
  ui->SetSelection(kMainWindow, list, 2);
  EXPECT_EQ(ui->Selection(kMainWindow, list), 2);
  EXPECT_TRUE(ui->RemoveItem(kMainWindow, list, 0));
  EXPECT_FALSE(ui->RemoveItem(kMainWindow, list, 9));
  // Removing index 0 shifts the rest down by one, so 乙 moves from 1 to 0.
  EXPECT_EQ(ui->ItemText(kMainWindow, list, 0), "乙");
  // Clearing must drop the selection along with the items, or Selection would point at an item
  // that is gone.
  ui->ClearItems(kMainWindow, list);
  EXPECT_EQ(ui->ItemCount(kMainWindow, list), 0);
  EXPECT_EQ(ui->Selection(kMainWindow, list), -1);
}

TYPED_TEST_P(UiContract, ReportRowsFitTheColumnsAndKeepTheirData) {
  auto& ui = this->ui;
  auto& handlers = this->handlers;
  ASSERT_TRUE(ui->OpenWindow(kScannerWindow));
  const auto saved = scanner::超级列表框2;
  ASSERT_EQ(ui->Columns(kScannerWindow, saved).size(), 6u);
  // Three cells for six columns: the row is padded, so it reads back with three empty cells at the
  // end.
  EXPECT_EQ(ui->AddRow(kScannerWindow, saved, {"", "00401000", "4字节"}, 7), 0);
  // Seven cells for six columns: the surplus last one is dropped and the row still counts as
  // added, at index 1.
  EXPECT_EQ(ui->AddRow(kScannerWindow, saved, {"", "1", "2", "3", "4", "5", "多余"}), 1);
  EXPECT_EQ(ui->Row(kScannerWindow, saved, 0), (std::vector<std::string>{"", "00401000", "4字节", "", "", ""}));
  EXPECT_EQ(ui->Row(kScannerWindow, saved, 1).size(), 6u);
  EXPECT_EQ(ui->RowData(kScannerWindow, saved, 0), 7);
  // Rows and columns count from 0, so this fills the fifth cell, which was only padding until now.
  ui->SetCell(kScannerWindow, saved, 0, 4, "100");
  EXPECT_EQ(ui->Cell(kScannerWindow, saved, 0, 4), "100");
  ui->SetRowSelected(kScannerWindow, saved, 1, true);
  EXPECT_EQ(ui->SelectedRows(kScannerWindow, saved), std::vector<int>{1});
  EXPECT_TRUE(ui->RemoveRow(kScannerWindow, saved, 0));
  EXPECT_EQ(ui->RowCount(kScannerWindow, saved), 1);
  ui->ClearRows(kScannerWindow, saved);
  EXPECT_EQ(ui->RowCount(kScannerWindow, saved), 0);
}

TYPED_TEST_P(UiContract, StateSettersReadBack) {
  auto& ui = this->ui;
  auto& handlers = this->handlers;
  ASSERT_TRUE(ui->OpenWindow(kMainWindow));
  ui->SetVisible(kMainWindow, main::分组框_转职, true);
  EXPECT_TRUE(ui->IsVisible(kMainWindow, main::分组框_转职));
  ui->SetEnabled(kMainWindow, main::按钮_启动点击, true);
  EXPECT_TRUE(ui->IsEnabled(kMainWindow, main::按钮_启动点击));
  ui->SetChecked(kMainWindow, main::选择框_快速, false);
  EXPECT_FALSE(ui->IsChecked(kMainWindow, main::选择框_快速));
  // MoveTo changes only left and top; the width 509 and height 64 expected below are the control's
  // existing size.
  ui->MoveTo(kMainWindow, main::分组框_转职, 424, 600);
  EXPECT_EQ(ui->Bounds(kMainWindow, main::分组框_转职), (Rect{424, 600, 509, 64}));
  ui->SetTextColour(kMainWindow, main::编辑框_修改提示, 0x0000FF);
  EXPECT_EQ(ui->TextColour(kMainWindow, main::编辑框_修改提示), 0x0000FFu);
  ui->SetTimerPeriod(kMainWindow, main::时钟_跳关时钟, 200);
  EXPECT_EQ(ui->TimerPeriod(kMainWindow, main::时钟_跳关时钟), 200);
  // A period of 0 is a valid value meaning stopped, and must read back as 0 instead of keeping the
  // earlier 200.
  ui->SetTimerPeriod(kMainWindow, main::时钟_跳关时钟, 0);
  EXPECT_EQ(ui->TimerPeriod(kMainWindow, main::时钟_跳关时钟), 0);
  ui->SetCaption(kMainWindow, "标题");
  EXPECT_EQ(ui->Caption(kMainWindow), "标题");
}

TYPED_TEST_P(UiContract, RaisedEventsRunTheBoundHandler) {
  auto& ui = this->ui;
  auto& handlers = this->handlers;
  ASSERT_TRUE(ui->OpenWindow(kMainWindow));
  std::vector<std::string> seen;
  handlers.Register(Action::RestoreSelected, [&](EventArgs& e) { seen.push_back(e.control + ":" + std::to_string(e.item)); });
  ui->AddItem(kMainWindow, main::列表框_还原修改, "甲", 12);
  // The last argument must reach the handler as e.item, giving the entry "列表框_还原修改:0".
  ui->Raise(kMainWindow, main::列表框_还原修改, Event::ItemDoubleClick, 0);
  ui->Raise(kMainWindow, main::列表框_还原修改, Event::Clicked, 0);  // nothing bound
  TypeParam::Settle(*ui);
  EXPECT_EQ(seen, std::vector<std::string>{std::string(main::列表框_还原修改) + ":0"});
}

// GoogleTest needs each TYPED_TEST_P of the suite named here, before any instantiation; a new test
// has to be added to this list as well.
REGISTER_TYPED_TEST_SUITE_P(UiContract, ClosedWindowsAndUnknownControlsGiveEmptyValues,
                            WindowsStartFromTheirDefinitionEveryTime, ContentChangedOnlyWhenAnEditBoxTextChanges,
                            ListItemsKeepTheirDataOrderAndSelection, ReportRowsFitTheColumnsAndKeepTheirData,
                            StateSettersReadBack, RaisedEventsRunTheBoundHandler);

}  // namespace ui::contract
