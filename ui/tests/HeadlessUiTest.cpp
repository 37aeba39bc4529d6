/*
 * Exercises HeadlessUi, a model of the windows that tests can drive without a screen. Opening a
 * window fills the model from its definition, calls then read or change it, and raised events,
 * timers and hot keys travel through the bound action to a handler in the registry. A window must
 * be open before its controls respond, and a handler must be registered before the event it is
 * meant to see. User answers, number input and modal dialogs are scripted in advance, and the
 * requests are recorded for comparison.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"

namespace ui {
namespace {

constexpr std::string_view kMain = kMainWindow;

// handlers must stay declared before ui, because members are built in that order and ui is
// constructed from the registry. Handlers registered later are still found, so ui works on this
// registry and not on a copy. Each test gets a new pair.
struct HeadlessFixture : ::testing::Test {
  HandlerRegistry handlers;
  HeadlessUi ui{handlers};
};

using HeadlessUiTest = HeadlessFixture;

TEST_F(HeadlessUiTest, ClosedWindowIgnoresCallsAndOpenStartsFromTheDefinition) {
  // On a closed window, reads and changes do not fail loudly; they return neutral values: empty
  // text, -1 for an index and 0 for a handle.
  EXPECT_EQ(ui.Text(kMain, "编辑框_修改提示"), "");
  EXPECT_EQ(ui.AddItem(kMain, "列表框_还原修改", "x"), -1);
  EXPECT_EQ(ui.Handle(kMain), 0u);
  EXPECT_FALSE(ui.OpenWindow("窗口_不存在"));

  int created = 0;
  // Registered before the window opens, because Created is raised from within OpenWindow.
  handlers.Register(Action::MainWindowCreated, [&](EventArgs& e) {
    ++created;
    EXPECT_EQ(e.ui.Text(kMain, "编辑框4"), "70");  // controls exist before Created
  });
  ASSERT_TRUE(ui.OpenWindow(kMain));
  ASSERT_TRUE(ui.OpenWindow(kMain));  // already open: no second Created
  EXPECT_EQ(created, 1);
  EXPECT_NE(ui.Handle(kMain), 0u);
  EXPECT_EQ(ui.Caption(kMain), "岚澈_造梦西游3辅助");
  EXPECT_EQ(ui.Bounds(kMain, "分组框_主要"), (Rect{429, 600, 507, 64}));
  EXPECT_TRUE(ui.IsChecked(kMain, "选择框_快速"));
  EXPECT_FALSE(ui.IsEnabled(kMain, "按钮_启动点击"));
  EXPECT_EQ(ui.TextColour(kMain, "编辑框_修改提示"), 0x80E000u);
  EXPECT_EQ(ui.Items(kMain, "组合框5"), (std::vector<std::string>{"悟空", "唐僧", "八戒", "沙僧"}));
  // The combo box has its items from the definition but no selection, and since its text is the
  // selected item, the text is empty too.
  EXPECT_EQ(ui.Selection(kMain, "组合框5"), -1);
  EXPECT_EQ(ui.Text(kMain, "组合框5"), "");

  // Changes made here are lost on closing: the second opening starts from the definition again,
  // with "70" in the box and an empty list.
  ui.SetText(kMain, "编辑框4", "99");
  ui.AddItem(kMain, "列表框_还原修改", "a", 12);
  ui.CloseWindow(kMain);
  ui.OpenWindow(kMain);
  EXPECT_EQ(ui.Text(kMain, "编辑框4"), "70");
  EXPECT_EQ(ui.ItemCount(kMain, "列表框_还原修改"), 0);
}

TEST_F(HeadlessUiTest, ContentChangedOnlyWhenTheTextChanges) {
  ui.OpenWindow(kCalculatorWindow);
  std::vector<std::string> changes;
  // A handler that writes back into the same box must settle, not loop.
  handlers.Register(Action::CalculatorEvaluate, [&](EventArgs& e) {
    changes.push_back(e.control);
    e.ui.SetText(e.window, e.control, "7");
  });
  ui.SetText(kCalculatorWindow, "编辑框1", "790");
  // Writing "790" raises the first change. The handler writes "7", which raises the second, and
  // the nested handler writes "7" over "7", which is no change, so the chain ends at two entries.
  EXPECT_EQ(changes, (std::vector<std::string>{"编辑框1", "编辑框1"}));
  // The handler already left "7" in the box, so this write changes nothing and raises nothing.
  ui.SetText(kCalculatorWindow, "编辑框1", "7");
  EXPECT_EQ(changes.size(), 2u);
  // Labels and buttons raise nothing.
  ui.SetText(kCalculatorWindow, "按钮25", "x");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(HeadlessUiTest, ListItemsKeepDataAndSelection) {
  ui.OpenWindow(kMain);
  const std::string_view list = "列表框_还原修改";
  EXPECT_EQ(ui.AddItem(kMain, list, "紫金铃铛改三级生命石", 12), 0);
  EXPECT_EQ(ui.AddItem(kMain, list, "b", 7), 1);
  // Inserting at 0 shifts the others down: "first", then the item with data 12, then "b" at index
  // 2.
  EXPECT_TRUE(ui.InsertItem(kMain, list, 0, "first", -3));
  // Valid positions run from 0 to the item count. With three items, 4 is refused, while 3 below
  // appends.
  EXPECT_FALSE(ui.InsertItem(kMain, list, 4, "past the end"));
  EXPECT_TRUE(ui.InsertItem(kMain, list, 3, "at the end", 5));
  ui.SetSelection(kMain, list, 2);
  EXPECT_EQ(ui.Text(kMain, list), "b");
  // "b" moves from index 2 to 1 when the item above it goes, and the selection moves along.
  EXPECT_TRUE(ui.RemoveItem(kMain, list, 0));
  EXPECT_EQ(ui.Selection(kMain, list), 1);  // follows its item
  EXPECT_EQ(ui.ItemData(kMain, list, 0), 12);
  EXPECT_EQ(ui.ItemText(kMain, list, 2), "at the end");
  // Three items remain, so the last valid index for removal is 2.
  EXPECT_FALSE(ui.RemoveItem(kMain, list, 3));
  // This removes the selected item itself, which leaves the list without a selection.
  EXPECT_TRUE(ui.RemoveItem(kMain, list, 1));
  EXPECT_EQ(ui.Selection(kMain, list), -1);
  // Two items remain, so index 9 does not exist and nothing becomes selected.
  ui.SetSelection(kMain, list, 9);
  EXPECT_EQ(ui.Selection(kMain, list), -1);

  ui.AddItems(kMain, "列表框_合成_枯叶灵", {"4096", "8192"});
  EXPECT_EQ(ui.Items(kMain, "列表框_合成_枯叶灵"), (std::vector<std::string>{"4096", "8192"}));
  ui.ClearItems(kMain, list);
  EXPECT_EQ(ui.ItemCount(kMain, list), 0);

  // A combo box's text is its selected item; setting the text selects a matching item.
  ui.SetText(kMain, "组合框_修改类型", "八字节");
  EXPECT_EQ(ui.Selection(kMain, "组合框_修改类型"), 3);
  // Text that matches no item is ignored, and the earlier selection stays.
  ui.SetText(kMain, "组合框_修改类型", "no such item");
  EXPECT_EQ(ui.Text(kMain, "组合框_修改类型"), "八字节");
}

TEST_F(HeadlessUiTest, ReportRowsFitTheColumns) {
  ui.OpenWindow(kScannerWindow);
  const std::string_view list = "超级列表框2";
  EXPECT_EQ(ui.Columns(kScannerWindow, list),
            (std::vector<std::string>{"锁定", "地址", "类型", "长度", "数值", "备注"}));
  // Seven cells are given for six columns; the surplus one is dropped. The short row below is
  // filled up with empty cells, so both rows end up with six.
  EXPECT_EQ(ui.AddRow(kScannerWindow, list, {"", "00401000", "4字节", "4", "100", "", "extra"}, 0x401000), 0);
  EXPECT_EQ(ui.AddRow(kScannerWindow, list, {"√", "00402000"}), 1);
  EXPECT_EQ(ui.Row(kScannerWindow, list, 1), (std::vector<std::string>{"√", "00402000", "", "", "", ""}));
  EXPECT_EQ(ui.Row(kScannerWindow, list, 0).size(), 6u);
  EXPECT_EQ(ui.RowData(kScannerWindow, list, 0), 0x401000);
  ui.SetCell(kScannerWindow, list, 1, 4, "55");
  // Columns count from 0 to 5 here, so writing to column 6 has no effect.
  ui.SetCell(kScannerWindow, list, 1, 6, "ignored");
  EXPECT_EQ(ui.Cell(kScannerWindow, list, 1, 4), "55");
  EXPECT_TRUE(ui.InsertRow(kScannerWindow, list, 0, {"x"}));
  ui.SetRowSelected(kScannerWindow, list, 0, true);
  ui.SetRowSelected(kScannerWindow, list, 2, true);
  EXPECT_EQ(ui.SelectedRows(kScannerWindow, list), (std::vector<int>{0, 2}));
  // The rows are "x", 00401000 and 00402000, with 0 and 2 selected. Removing row 1 moves the last
  // row up, so the selection becomes 0 and 1.
  EXPECT_TRUE(ui.RemoveRow(kScannerWindow, list, 1));
  EXPECT_EQ(ui.SelectedRows(kScannerWindow, list), (std::vector<int>{0, 1}));
  EXPECT_EQ(ui.Cell(kScannerWindow, list, 1, 1), "00402000");
  ui.ClearRows(kScannerWindow, list);
  EXPECT_EQ(ui.RowCount(kScannerWindow, list), 0);
}

TEST_F(HeadlessUiTest, VirtualRowsComeFromTheSourceAndRowsCarryCheckBoxes) {
  ui.OpenWindow(kScannerWindow);
  const std::string_view results = "超级列表框1";
  EXPECT_EQ(ui.AddRow(kScannerWindow, results, {"x"}), -1);  // the program keeps these rows
  // Cell texts are asked from the function by row and column, so a million rows need no stored
  // cells.
  ui.SetVirtualRows(kScannerWindow, results, 1000000,
                    [](int row, int column) { return std::to_string(row) + ":" + std::to_string(column); });
  EXPECT_EQ(ui.RowCount(kScannerWindow, results), 1000000);
  EXPECT_EQ(ui.Cell(kScannerWindow, results, 999999, 1), "999999:1");
  // The last row is 999999. A row past it gives empty text rather than the "1000000:0" the source
  // would produce.
  EXPECT_EQ(ui.Cell(kScannerWindow, results, 1000000, 0), "");
  EXPECT_EQ(ui.Row(kScannerWindow, results, 5), (std::vector<std::string>{"5:0", "5:1"}));
  EXPECT_EQ(ui.VisibleRows(kScannerWindow, results).count, Ui::kHeadlessPageRows);
  ui.SetRowSelected(kScannerWindow, results, 7, true);
  // Selected after row 7, yet SelectedRows reports in ascending order.
  ui.SetRowSelected(kScannerWindow, results, 3, true);
  EXPECT_EQ(ui.SelectedRows(kScannerWindow, results), (std::vector<int>{3, 7}));
  // With an unchanged count only the source of the texts is replaced, and the selection survives.
  ui.SetVirtualRows(kScannerWindow, results, 1000000, [](int, int) { return std::string("same count"); });
  EXPECT_EQ(ui.SelectedRows(kScannerWindow, results), (std::vector<int>{3, 7}));
  ui.SetVirtualRows(kScannerWindow, results, 2, [](int, int) { return std::string("new"); });
  EXPECT_TRUE(ui.SelectedRows(kScannerWindow, results).empty());  // a new count drops the selection
  ui.ClearRows(kScannerWindow, results);
  EXPECT_EQ(ui.RowCount(kScannerWindow, results), 0);

  const std::string_view saved = "超级列表框2";
  ui.AddRow(kScannerWindow, saved, {"", "1000"});
  ui.AddRow(kScannerWindow, saved, {"", "2000"});
  ui.SetRowChecked(kScannerWindow, saved, 1, true);
  EXPECT_FALSE(ui.IsRowChecked(kScannerWindow, saved, 0));
  EXPECT_TRUE(ui.IsRowChecked(kScannerWindow, saved, 1));
  ui.SetRowChecked(kScannerWindow, results, 0, true);  // no check boxes there
  EXPECT_FALSE(ui.IsRowChecked(kScannerWindow, results, 0));
}

TEST_F(HeadlessUiTest, UserActionsChangeTheControlBeforeTheHandler) {
  ui.OpenWindow(kMain);
  ui.OpenWindow(kScannerWindow);
  std::vector<std::string> ran;
  // item is -1 when an event concerns no particular item, hence the "-1" in the expected strings
  // below.
  auto record = [&](EventArgs& e) { ran.push_back(e.control + ":" + std::to_string(e.item)); };
  for (Action action : {Action::StartAutoClick, Action::CharacterLockPlayer, Action::CustomExtremeTicked,
                        Action::RestoreSelected, Action::ScannerPullResult})
    handlers.Register(action, record);

  ui.Raise(kMain, "按钮_启动点击", Event::Clicked);  // disabled: the click goes nowhere
  ui.Raise(kMain, "选择框_极端", Event::Clicked);
  EXPECT_TRUE(ui.IsChecked(kMain, "选择框_极端"));
  // Clicking one radio button checks it and clears the other one.
  ui.Raise(kMain, "单选框2", Event::Clicked);
  EXPECT_TRUE(ui.IsChecked(kMain, "单选框2"));
  EXPECT_FALSE(ui.IsChecked(kMain, "单选框1"));
  ui.AddItem(kMain, "列表框_还原修改", "a", 1);
  ui.AddItem(kMain, "列表框_还原修改", "b", 2);
  // The double click selects the item it hits before the handler runs, so a handler can rely on
  // the selection.
  ui.Raise(kMain, "列表框_还原修改", Event::ItemDoubleClick, 1);
  EXPECT_EQ(ui.Selection(kMain, "列表框_还原修改"), 1);
  ui.Raise(kMain, "列表框_还原修改", Event::LeftButtonDown);  // single click: nothing bound
  ui.SetVirtualRows(kScannerWindow, "超级列表框1", 1, [](int, int) { return std::string("1000"); });
  ui.Raise(kScannerWindow, "超级列表框1", Event::ItemDoubleClick, 0);
  EXPECT_EQ(ui.CurrentRow(kScannerWindow, "超级列表框1"), 0);
  // The disabled button and the single click leave no entry, so this comparison also proves that
  // they ran nothing.
  EXPECT_EQ(ran, (std::vector<std::string>{"选择框_极端:-1", "单选框2:-1", "列表框_还原修改:1", "超级列表框1:0"}));
}

TEST_F(HeadlessUiTest, CellDoubleClickKeysAndFocus) {
  ui.OpenWindow(kMemoryBrowserWindow);
  std::vector<std::string> ran;
  // Records event, item, column and key. Fields an event does not use stay at -1 for item and
  // column and 0 for key.
  auto record = [&](EventArgs& e) {
    ran.push_back(std::string(EventName(e.event)) + ":" + std::to_string(e.item) + ":" + std::to_string(e.column) +
                  ":" + std::to_string(e.key));
  };
  for (Action action : {Action::MemoryBrowserEditCell, Action::MemoryBrowserEditDone, Action::MemoryBrowserEditKeyUp})
    handlers.Register(action, record);
  for (int i = 0; i < 3; ++i) ui.AddRow(kMemoryBrowserWindow, "超级列表框1", {"0"});

  ui.DoubleClickCell(kMemoryBrowserWindow, "超级列表框1", 2, 1);
  EXPECT_EQ(ui.SelectedRows(kMemoryBrowserWindow, "超级列表框1"), std::vector<int>{2});
  // The cells of the nominal grid lie side by side inside the list.
  const Rect list = ui.Bounds(kMemoryBrowserWindow, "超级列表框1");
  const Rect first = ui.CellBounds(kMemoryBrowserWindow, "超级列表框1", 2, 0);
  const Rect second = ui.CellBounds(kMemoryBrowserWindow, "超级列表框1", 2, 1);
  EXPECT_EQ(first.width, 55);
  EXPECT_EQ(second.left, first.left + first.width);
  EXPECT_EQ(second.top, first.top);
  EXPECT_GT(first.left, list.left);
  EXPECT_GT(first.top, list.top);
  EXPECT_EQ(ui.CellBounds(kMemoryBrowserWindow, "超级列表框1", 3, 0), Rect{}) << "no such row";

  ui.ReleaseKey(kMemoryBrowserWindow, "编辑框1", 13);
  ui.SetFocus(kMemoryBrowserWindow, "编辑框1");
  ui.SetFocus(kMemoryBrowserWindow, "编辑框1");  // already there: nothing lost
  ui.SetText(kMemoryBrowserWindow, "编辑框1", "41");
  ui.SelectAllText(kMemoryBrowserWindow, "编辑框1");
  EXPECT_TRUE(ui.AllTextSelected(kMemoryBrowserWindow, "编辑框1"));
  // Moving the focus to another control raises FocusLost for the edit box. The repeated SetFocus
  // above raised none, so just one entry is expected.
  ui.SetFocus(kMemoryBrowserWindow, "超级列表框1");
  EXPECT_EQ(ui.Focus(kMemoryBrowserWindow), "超级列表框1");
  EXPECT_EQ(ran, (std::vector<std::string>{"ItemDoubleClick:2:1:0", "KeyUp:-1:-1:13", "FocusLost:-1:-1:0"}));
}

TEST_F(HeadlessUiTest, CloseQueryMayRefuse) {
  bool refuse = true;
  int destroyed = 0;
  // Captures the flag by reference, so changing it later alters the answer of this same handler;
  // registering another one for the action would be refused.
  handlers.Register(Action::ConfirmMainClose, [&](EventArgs& e) { e.refuse = refuse; });
  handlers.Register(Action::ScannerDestroying, [&](EventArgs& e) {
    ++destroyed;
    EXPECT_TRUE(e.ui.IsOpen(kScannerWindow));  // controls still readable
  });
  ui.OpenWindow(kMain);
  ui.SetText(kMain, "编辑框_修改提示", "kept");
  // A refused close leaves the window open with its contents as they were.
  EXPECT_FALSE(ui.RequestClose(kMain));
  EXPECT_EQ(ui.Text(kMain, "编辑框_修改提示"), "kept");
  refuse = false;
  EXPECT_TRUE(ui.RequestClose(kMain));
  EXPECT_FALSE(ui.IsOpen(kMain));

  ui.OpenWindow(kScannerWindow);
  ui.CloseWindow(kScannerWindow);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(HeadlessUiTest, BoxesAndNumberDialogAreScriptedAndRecorded) {
  // With no answer queued, an OkCancel box returns Ok and a YesNo box returns Yes. A queued answer
  // replaces that for the next box shown.
  EXPECT_EQ(ui.ShowMessage("您确定要退出岚澈辅助", kDefaultBoxTitle, Buttons::OkCancel), Answer::Ok);
  EXPECT_EQ(ui.ShowMessage("是否加入官方QQ群", "温馨提示", Buttons::YesNo), Answer::Yes);
  ui.QueueAnswer(Answer::Cancel);
  EXPECT_EQ(ui.ShowMessage("您真的要关闭辅助吗？", "辅助关闭提示", Buttons::OkCancel, Icon::Information),
            Answer::Cancel);
  const auto boxes = ui.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].title, "信息：");
  EXPECT_EQ(boxes[2], (MessageBoxRequest{"您真的要关闭辅助吗？", "辅助关闭提示", Buttons::OkCancel, Icon::Information}));

  ui.QueueNumber("15");
  EXPECT_EQ(ui.AskNumber({"请输入", "战力", "1"}), std::optional<std::string>("15"));
  // The first call used up the only queued number, so this one returns nothing, as if cancelled.
  // Both requests are recorded all the same.
  EXPECT_EQ(ui.AskNumber({"请输入", "战力", "1"}), std::nullopt);
  EXPECT_EQ(ui.NumberRequests().size(), 2u);
}

TEST_F(HeadlessUiTest, ModalWindowReturnsClosed) {
  int ok = 0;
  handlers.Register(Action::EditDialogCreated, [](EventArgs& e) { e.ui.SetCaption(e.window, "岚澈—更改地址"); });
  handlers.Register(Action::EditDialogOk, [&](EventArgs& e) {
    ++ok;
    EXPECT_EQ(e.ui.Caption(e.window), "岚澈—更改地址");
    e.ui.CloseWindow(e.window);
  });
  // The script plays the user's part while the window is modal, so it must be set before
  // ShowModal. Its click runs the OK handler, which closes the window.
  ui.SetModalScript(std::string(kEditDialogWindow), [](Ui& u) {
    u.SetText(kEditDialogWindow, "编辑框1", "00401000");
    u.Raise(kEditDialogWindow, "按钮1", Event::Clicked);
  });
  ui.ShowModal(kEditDialogWindow);
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(ui.IsOpen(kEditDialogWindow));
}

TEST_F(HeadlessUiTest, ABoxOfAWindowThatIsNotOpenAnswersAsItsCloseButton) {
  const struct {
    Buttons buttons;
    Answer answer;
  } cases[] = {{Buttons::Ok, Answer::Ok}, {Buttons::YesNo, Answer::No}, {Buttons::OkCancel, Answer::Cancel}};
  for (const auto& c : cases) {
    // This answer must not be used up: taking it would make the YesNo box return Yes instead of
    // No.
    ui.QueueAnswer(Answer::Yes);
    EXPECT_EQ(ui.ShowMessage(MessageBoxRequest{"等待", "信息：", c.buttons, Icon::None, std::string(kMain)}), c.answer);
  }
  // A box whose owner is closed is not shown and therefore not recorded either.
  EXPECT_TRUE(ui.Boxes().empty());
  ui.OpenWindow(kMain);
  EXPECT_EQ(ui.ShowMessage(MessageBoxRequest{"等待", "信息：", Buttons::YesNo, Icon::None, std::string(kMain)}),
            Answer::Yes);  // the queued answer, now that the box shows
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes()[0].owner, kMain);
}

TEST_F(HeadlessUiTest, HotKeysTimersAndServices) {
  ui.OpenWindow(kMain);
  int planted = 0, ticks = 0;
  int pressedId = 0;
  handlers.Register(Action::PlantingHotKey, [&](EventArgs& args) {
    ++planted;
    pressedId = args.item;
  });
  handlers.Register(Action::LevelSkipLockTick, [&](EventArgs&) { ++ticks; });

  const int id = ui.RegisterHotKey(kMain, "土地", 0, 0x77);
  // Identifiers start at 33001 and count upwards; 0 reports a failure, as for the unknown label
  // below.
  EXPECT_EQ(id, 33001);
  EXPECT_EQ(ui.RegisterHotKey(kMain, "标签_自动点击", 0, 0x24), 33002);
  EXPECT_EQ(ui.RegisterHotKey(kMain, "no such label", 0, 0x24), 0);
  // Pressing the key raises Feedback on the label it was registered for, and the handler receives
  // the identifier in item.
  EXPECT_TRUE(ui.PressHotKey(id));
  EXPECT_EQ(planted, 1);
  EXPECT_EQ(pressedId, id);
  EXPECT_TRUE(ui.UnregisterHotKey(id));
  EXPECT_FALSE(ui.PressHotKey(id));

  EXPECT_FALSE(ui.FireTimer(kMain, "时钟_跳关时钟"));  // period 0: no ticks
  ui.SetTimerPeriod(kMain, "时钟_跳关时钟", 100);
  EXPECT_TRUE(ui.FireTimer(kMain, "时钟_跳关时钟"));
  EXPECT_EQ(ticks, 1);

  ui.OpenUrl("");
  ui.OpenUrl("http://example.invalid/");
  EXPECT_EQ(ui.OpenedUrls(), (std::vector<std::string>{"http://example.invalid/"}));
  EXPECT_TRUE(ui.SetClipboardText(kMain, "2942"));
  EXPECT_EQ(ui.Clipboard(), "2942");
  // While the clipboard is held, a write fails and the earlier text stays.
  ui.HoldClipboard(true);
  EXPECT_FALSE(ui.SetClipboardText(kMain, "1"));
  EXPECT_EQ(ui.Clipboard(), "2942");
  ui.WaitPumping(2000);
  EXPECT_EQ(ui.WaitedMilliseconds(), 2000);
}

TEST_F(HeadlessUiTest, WorkerThreadsShareTheModel) {
  ui.OpenWindow(kMain);
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&, t] {
      // Four workers add 500 items each, which must give exactly 2000; an addition lost between
      // threads would show as a smaller count. t * 1000 + i keeps the texts distinct, for example
      // 3000 to 3499 for the last worker.
      for (int i = 0; i < 500; ++i) {
        ui.AddItem(kMain, "列表框_综合", std::to_string(t * 1000 + i));
        ui.SetText(kMain, "编辑框_修改提示", std::to_string(i));
        (void)ui.ItemCount(kMain, "列表框_综合");
      }
    });
  // Joining first ensures that the count is read after the last addition.
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(ui.ItemCount(kMain, "列表框_综合"), 2000);
}

}  // namespace
}  // namespace ui
