/*
 * Drives the Win32 backend with real windows and checks both ends of each operation: what the Ui
 * interface reports, and what the control itself answers to window messages. Every test gets its
 * own handler registry and Ui from the fixture, registers the handlers it wants to observe, opens
 * windows by name and then acts through Ui calls or raw messages. Timers and calls from other
 * threads need the test thread to pump messages, so those tests wait with WaitPumping. Message
 * boxes block the test thread, so a helper thread answers them.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ui/Definitions.h"
#include "ui/ShellHandlers.h"
#include "common/win/WideText.h"
#include "ui/Win32Ui_win.h"

namespace ui {
namespace {

constexpr std::string_view kMain = kMainWindow;

// Reads the text from the window handle, not from the Ui, so a stale copy in the backend cannot
// hide a mismatch. The count of 1024 includes the terminator, so longer texts are cut to 1023
// characters; a failed call yields an empty string.
std::string HwndText(HWND h) {
  wchar_t buffer[1024];
  int n = GetWindowTextW(h, buffer, 1024);
  return win::Narrow(std::wstring_view(buffer, n > 0 ? n : 0));
}

// GetWindowRect gives screen coordinates, while definitions place a control relative to its
// parent. The RECT is mapped as two points, its corners: left 430 and right 939 in the parent
// become x 430 and width 509.
Rect RectInParent(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Clicks a button of the first box or dialog with this title once it shows up.
std::thread AnswerDialog(std::wstring title, int button, std::wstring typed = {}) {
  // The captures are copies because the parameters are gone once this function returns, while the
  // thread is still polling.
  return std::thread([title, button, typed] {
    // 200 tries with 25 ms between them give the box about five seconds to appear.
    for (int i = 0; i < 200; ++i) {
      // #32770 is the system's class for dialogs and message boxes alike, so one helper answers
      // both kinds.
      if (HWND box = FindWindowW(L"#32770", title.c_str())) {
        // Setting the text returns only after the dialog has taken it, so the text is in place
        // before the button command arrives.
        if (!typed.empty()) SetDlgItemTextW(box, 101, typed.c_str());
        // Posted, not sent, so this thread does not wait for the dialog to act on the command.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return;
      }
      Sleep(25);
    }
  });
}

// Members are destroyed in reverse order, so the registry declared first outlives the Ui that was
// built on it. The destructor body runs while both still exist.
struct Win32UiTest : ::testing::Test {
  Win32UiTest() { RegisterShellHandlers(handlers); }
  ~Win32UiTest() override {
    for (const WindowDef* w : AllWindows()) ui.CloseWindow(w->name);
    MSG msg;
    // Tests share one thread and so one message queue. A WM_QUIT left behind by a closed window
    // would end the message loop of a later test.
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  HandlerRegistry handlers;
  Win32Ui ui{handlers, GetModuleHandleW(nullptr)};
};

TEST_F(Win32UiTest, EveryWindowBuildsEveryControlFromItsDefinition) {
  for (const WindowDef* def : AllWindows()) {
    ASSERT_TRUE(ui.OpenWindow(def->name)) << def->name;
    HWND window = ui.WindowHwnd(def->name);
    RECT outer;
    // The definition's width and height are those of the whole window, border and title bar
    // included, not of its client area.
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, def->width) << def->name;
    EXPECT_EQ(outer.bottom - outer.top, def->height) << def->name;
    EXPECT_EQ(HwndText(window), def->title);
    for (const ControlDef& c : def->controls) {
      HWND h = ui.ControlHwnd(def->name, c.name);
      // A timer has no window, so its handle must be null and the remaining checks do not apply.
      if (c.kind == Kind::Timer) {
        EXPECT_EQ(h, nullptr);
        continue;
      }
      ASSERT_NE(h, nullptr) << def->name << "/" << c.name;
      // An empty parent name means the window itself; otherwise the control must be a real child
      // of the named control, and its rectangle counts from there.
      HWND parent = c.parent.empty() ? window : ui.ControlHwnd(def->name, c.parent);
      EXPECT_EQ(GetParent(h), parent) << c.name;
      Rect r = RectInParent(h);
      if (c.kind == Kind::ComboBox) r.height = c.rect.height;  // the field's height is the font's
      EXPECT_EQ(r, c.rect) << def->name << "/" << c.name;
      const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
      // The style bit is the control's own setting. IsWindowVisible would also report false for a
      // visible control inside a hidden group box.
      EXPECT_EQ((style & WS_VISIBLE) != 0, c.visible) << c.name;
      EXPECT_EQ(IsWindowEnabled(h) != FALSE, c.enabled) << c.name;
      if (c.kind != Kind::ComboBox && c.kind != Kind::ListBox && c.kind != Kind::ReportList) {
        EXPECT_EQ(HwndText(h), c.caption) << def->name << "/" << c.name;
      }
      if (c.kind == Kind::CheckBox || c.kind == Kind::RadioButton) {
        EXPECT_EQ(SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED, c.checked) << c.name;
      }
      if (c.kind == Kind::ComboBox) {
        EXPECT_EQ(SendMessageW(h, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(c.items.size())) << c.name;
      }
      if (c.kind == Kind::ReportList) {
        // Columns are counted on the list's header control, which holds one item per column.
        EXPECT_EQ(SendMessageW(ListView_GetHeader(h), HDM_GETITEMCOUNT, 0, 0),
                  static_cast<LRESULT>(c.columns.size()));
      }
    }
    ui.CloseWindow(def->name);
    EXPECT_FALSE(ui.IsOpen(def->name));
  }
}

TEST_F(Win32UiTest, RealClicksAndTextChangesReachTheirHandlers) {
  int restoreMenus = 0, changes = 0;
  handlers.Register(Action::ShowRestoreMenu, [&](EventArgs&) { ++restoreMenus; });
  handlers.Register(Action::CalculatorEvaluate, [&](EventArgs& e) {
    ++changes;
    EXPECT_EQ(e.control, "编辑框5");
  });
  ASSERT_TRUE(ui.OpenWindow(kMain));
  // BM_CLICK makes the button notify its parent as a user's click does. SendMessage returns after
  // the handling, so the outcome can be checked at once.
  SendMessageW(ui.ControlHwnd(kMain, "按钮3"), BM_CLICK, 0, 0);
  EXPECT_TRUE(ui.IsVisible(kMain, "分组框_转职"));
  EXPECT_FALSE(ui.IsVisible(kMain, "分组框_主要"));
  EXPECT_EQ(RectInParent(ui.ControlHwnd(kMain, "分组框_转职")), (Rect{430, 600, 509, 64}));

  HWND restore = ui.ControlHwnd(kMain, "列表框_还原修改");
  // The left click goes first and must leave the count at 0, which shows that the menu hangs on
  // the right button alone.
  SendMessageW(restore, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(restore, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(restoreMenus, 0);
  SendMessageW(restore, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(restoreMenus, 1);

  ASSERT_TRUE(ui.OpenWindow(kCalculatorWindow));
  ui.SetText(kCalculatorWindow, "编辑框5", "790");
  // The same text again is no change: the handler must run once for the two calls.
  ui.SetText(kCalculatorWindow, "编辑框5", "790");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(HwndText(ui.ControlHwnd(kCalculatorWindow, "编辑框5")), "790");
}

TEST_F(Win32UiTest, ListsMirrorTheirControls) {
  ASSERT_TRUE(ui.OpenWindow(kMain));
  ui.AddItem(kMain, "列表框_还原修改", "紫金铃铛改三级生命石", 12);
  // Inserting at 0 moves the earlier item to index 1, and its data value 12 has to move with it.
  ui.InsertItem(kMain, "列表框_还原修改", 0, "第一", 3);
  HWND list = ui.ControlHwnd(kMain, "列表框_还原修改");
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  wchar_t buffer[64];
  // LB_GETTEXT takes no buffer size, so the item's text must fit into the 64 characters.
  SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer));
  EXPECT_EQ(win::Narrow(buffer), "紫金铃铛改三级生命石");
  EXPECT_EQ(ui.ItemData(kMain, "列表框_还原修改", 1), 12);
  ui.SetSelection(kMain, "列表框_还原修改", 1);
  EXPECT_EQ(ui.Text(kMain, "列表框_还原修改"), "紫金铃铛改三级生命石");

  ui.SetText(kMain, "组合框_修改类型", "双浮点数");
  EXPECT_EQ(SendMessageW(ui.ControlHwnd(kMain, "组合框_修改类型"), CB_GETCURSEL, 0, 0), 4);

  ASSERT_TRUE(ui.OpenWindow(kScannerWindow));
  // Five cells for six columns: the last column gets no text. Index 4, changed next, is the value
  // column.
  ui.AddRow(kScannerWindow, "超级列表框2", {"", "00401000", "4字节", "", "100"}, 0x401000);
  ui.SetCell(kScannerWindow, "超级列表框2", 0, 4, "101");
  HWND report = ui.ControlHwnd(kScannerWindow, "超级列表框2");
  // The message takes the row as its parameter and the column from iSubItem, so this one structure
  // and its buffer serve the later reads too.
  LVITEMW item{};
  item.iSubItem = 4;
  item.pszText = buffer;
  item.cchTextMax = 64;
  SendMessageW(report, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(win::Narrow(buffer), "101");
  ui.SetRowSelected(kScannerWindow, "超级列表框2", 0, true);
  EXPECT_EQ(ui.SelectedRows(kScannerWindow, "超级列表框2"), std::vector<int>{0});
  EXPECT_EQ(ui.CurrentRow(kScannerWindow, "超级列表框2"), 0);
  // The saved list's rows carry check boxes: the control's own state images.
  EXPECT_FALSE(ui.IsRowChecked(kScannerWindow, "超级列表框2", 0));
  ui.SetRowChecked(kScannerWindow, "超级列表框2", 0, true);
  EXPECT_TRUE(ui.IsRowChecked(kScannerWindow, "超级列表框2", 0));
  // The state image index sits in bits 12 to 15: 1 is an unchecked box, 2 a checked one, so 0x2000
  // shifted by 12 gives 2.
  EXPECT_EQ(SendMessageW(report, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK) >> 12, 2);

  // The result list draws rows the program keeps: a million of them cost nothing.
  HWND results = ui.ControlHwnd(kScannerWindow, "超级列表框1");
  // A list with virtual rows stores none itself, so adding one is refused with -1.
  EXPECT_EQ(ui.AddRow(kScannerWindow, "超级列表框1", {"x"}), -1);
  ui.SetVirtualRows(kScannerWindow, "超级列表框1", 1000000,
                    [](int row, int column) { return std::to_string(row) + "/" + std::to_string(column); });
  EXPECT_EQ(SendMessageW(results, LVM_GETITEMCOUNT, 0, 0), 1000000);
  EXPECT_EQ(ui.RowCount(kScannerWindow, "超级列表框1"), 1000000);
  item.iSubItem = 1;
  SendMessageW(results, LVM_GETITEMTEXTW, 999999, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(win::Narrow(buffer), "999999/1");
  EXPECT_EQ(ui.Cell(kScannerWindow, "超级列表框1", 12, 0), "12/0");
  const Ui::RowRange shown = ui.VisibleRows(kScannerWindow, "超级列表框1");
  EXPECT_EQ(shown.first, 0);
  EXPECT_GT(shown.count, 5);
  ui.SetRowSelected(kScannerWindow, "超级列表框1", 500000, true);
  EXPECT_EQ(ui.SelectedRows(kScannerWindow, "超级列表框1"), std::vector<int>{500000});
  EXPECT_EQ(ui.CurrentRow(kScannerWindow, "超级列表框1"), 500000);
  // Scrolling down stops with row 700000 near the bottom, so the first visible row is a little
  // smaller. The wide margin keeps the check independent of the row height.
  SendMessageW(results, LVM_ENSUREVISIBLE, 700000, FALSE);
  EXPECT_GT(ui.VisibleRows(kScannerWindow, "超级列表框1").first, 690000);
  ui.SetVirtualRows(kScannerWindow, "超级列表框1", 3, [](int, int) { return std::string("n"); });
  EXPECT_TRUE(ui.SelectedRows(kScannerWindow, "超级列表框1").empty());
  EXPECT_EQ(SendMessageW(results, LVM_GETITEMCOUNT, 0, 0), 3);
  // A new row set of any size starts with nothing selected or focused.
  ui.SetRowSelected(kScannerWindow, "超级列表框1", 1, true);
  ui.SetVirtualRows(kScannerWindow, "超级列表框1", 2000000, [](int, int) { return std::string("m"); });
  EXPECT_TRUE(ui.SelectedRows(kScannerWindow, "超级列表框1").empty());
  EXPECT_EQ(ui.CurrentRow(kScannerWindow, "超级列表框1"), -1);
  // Starting at -1 searches from the first row; the result -1 means that the control itself has no
  // focused row either.
  EXPECT_EQ(SendMessageW(results, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1);
  EXPECT_EQ(SendMessageW(results, LVM_GETITEMCOUNT, 0, 0), 2000000);

  ui.SetTextColour(kMain, "编辑框_修改提示", 0x0000FF);
  EXPECT_EQ(ui.TextColour(kMain, "编辑框_修改提示"), 0x0000FFu);
}

TEST_F(Win32UiTest, TimersTickOnlyWithAPeriod) {
  std::atomic<int> ticks = 0;
  handlers.Register(Action::LevelSkipLockTick, [&](EventArgs&) { ++ticks; });
  ASSERT_TRUE(ui.OpenWindow(kMain));
  // Ticks arrive while messages are handled, so the test has to pump; a plain sleep would prove
  // nothing.
  ui.WaitPumping(100);
  EXPECT_EQ(ticks, 0);
  ui.SetTimerPeriod(kMain, "时钟_跳关时钟", 10);
  ui.WaitPumping(300);
  EXPECT_GT(ticks, 0);
  ui.SetTimerPeriod(kMain, "时钟_跳关时钟", 0);
  // Lets a tick already under way arrive before the count is taken, so that it is not mistaken for
  // one after the stop.
  ui.WaitPumping(30);
  const int stopped = ticks;
  ui.WaitPumping(100);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(Win32UiTest, CloseQueryCanKeepTheWindowOpen) {
  bool refuse = true;
  int destroyed = 0;
  // The flag is captured by reference, so changing it below alters the answer without registering
  // the handler again.
  handlers.Register(Action::ConfirmMainClose, [&](EventArgs& e) { e.refuse = refuse; });
  handlers.Register(Action::ScannerDestroying, [&](EventArgs&) { ++destroyed; });
  ASSERT_TRUE(ui.OpenWindow(kMain));
  EXPECT_FALSE(ui.RequestClose(kMain));
  EXPECT_TRUE(ui.IsOpen(kMain));
  refuse = false;
  EXPECT_TRUE(ui.RequestClose(kMain));
  EXPECT_EQ(ui.WindowHwnd(kMain), nullptr);
  ASSERT_TRUE(ui.OpenWindow(kScannerWindow));
  ui.CloseWindow(kScannerWindow);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Win32UiTest, WorkerThreadCallsRunOnTheWindowThread) {
  ASSERT_TRUE(ui.OpenWindow(kMain));
  // The worker's calls are carried out by this thread, so joining at once would leave both waiting
  // for each other. The flag is set after the last call, and this thread pumps until then.
  std::atomic<bool> done = false;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) ui.AddItem(kMain, "列表框_综合", std::to_string(i));
    ui.SetText(kMain, "编辑框_修改提示", "正在修改中……");
    done = true;
  });
  while (!done) ui.WaitPumping(10);
  worker.join();
  EXPECT_EQ(SendMessageW(ui.ControlHwnd(kMain, "列表框_综合"), LB_GETCOUNT, 0, 0), 100);
  EXPECT_EQ(ui.Text(kMain, "编辑框_修改提示"), "正在修改中……");
}

TEST_F(Win32UiTest, BoxesAndTheNumberDialogReturnWhatWasChosen) {
  std::thread answer = AnswerDialog(L"辅助关闭提示", IDCANCEL);
  EXPECT_EQ(ui.ShowMessage("您真的要关闭辅助吗？", "辅助关闭提示", Buttons::OkCancel, Icon::Information), Answer::Cancel);
  // Assigning to a thread that is still joinable terminates the program, so each helper is joined
  // before the next one takes its place.
  answer.join();
  answer = AnswerDialog(L"信息：", IDNO);
  EXPECT_EQ(ui.ShowMessage("是否继续", kDefaultBoxTitle, Buttons::YesNo), Answer::No);
  answer.join();

  answer = AnswerDialog(L"数值", IDOK, L"-15");
  EXPECT_EQ(ui.AskNumber({"请输入数值", "数值", "1"}), std::optional<std::string>("-15"));
  answer.join();
  answer = AnswerDialog(L"数值", IDCANCEL);
  // Cancelling gives no value at all, which a caller can tell apart from any text that was
  // entered.
  EXPECT_EQ(ui.AskNumber({"请输入数值", "数值", "1"}), std::nullopt);
  answer.join();
}

TEST_F(Win32UiTest, HotKeyIdsCountFrom33001) {
  ASSERT_TRUE(ui.OpenWindow(kMain));
  const int id = ui.RegisterHotKey(kMain, "土地", 0, VK_F8);
  // An id of 0 means the system refused the key, for instance because another program holds it;
  // that says nothing about the numbering.
  if (id == 0) GTEST_SKIP() << "no global hot keys on this display";
  EXPECT_GE(id, 33001);
  EXPECT_TRUE(ui.UnregisterHotKey(id));
  // The id was released by the first call, so a second release has to report failure.
  EXPECT_FALSE(ui.UnregisterHotKey(id));
}

}  // namespace
}  // namespace ui
