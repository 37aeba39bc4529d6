// The memory browser and the edit dialog on real windows against a real child process.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/testing/ChildProcess.h"
#include "engine/SystemTarget.h"
#include "scanner/MemoryBrowserText.h"
#include "scanner/ScannerDialogs.h"
#include "ui/Definitions.h"
#include "common/win/WideText.h"
#include "ui/Win32Ui_win.h"
#include "ui/controls/EditDialogControls.h"
#include "ui/controls/MemoryBrowserControls.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {
namespace {

namespace mb = ui::memory_browser;
constexpr std::string_view kBrowser = ui::kMemoryBrowserWindow;
constexpr std::string_view kScanner = ui::kScannerWindow;
constexpr std::string_view kSaved = ui::scanner::超级列表框2;

class ScannerDialogsWine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The child plants 5A 5A 5A 5A at the start of its private block.
    child = std::make_unique<engine::ChildProcess>(engine::ProgramBesideTests("scanner_target_child"),
                                           std::vector<std::string>{"5A5A5A5A"});
    ASSERT_TRUE(child->Started());
    std::istringstream line(child->ReadLine());
    std::string name;
    line >> name >> block;
    ASSERT_EQ(name, "private");
    child->ReadLine();
    child->ReadLine();
    const std::uint32_t id = child->Id();
    dialogs = std::make_unique<ScannerDialogs>(DialogTarget{&engine::SystemTargetMemory(), [id] { return engine::Game{id}; }},
                                               windows);
    RegisterScannerDialogs(handlers, *dialogs);
    ASSERT_TRUE(windows.OpenWindow(kScanner));
    windows.AddRow(kScanner, kSaved, {"", AddressLabel(block), "4字节", "1", "", ""});
  }
  void TearDown() override {
    for (const ui::WindowDef* w : ui::AllWindows()) windows.CloseWindow(w->name);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  std::string PeekHex(engine::TargetAddress address, std::size_t count) {
    child->WriteLine("peek " + std::to_string(address) + " " + std::to_string(count));
    return child->ReadLine();
  }
  std::string Cell(int row, int column) { return windows.Cell(kBrowser, mb::超级列表框1, row, column); }
  // Keeps the window thread running until the condition holds (at most three seconds).
  bool PumpUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 300 && !condition(); ++i) windows.WaitPumping(10);
    return condition();
  }
  // A real double-click in the middle of the cell.
  void DoubleClick(int row, int column) {
    HWND list = windows.ControlHwnd(kBrowser, mb::超级列表框1);
    const ui::Rect cell = windows.CellBounds(kBrowser, mb::超级列表框1, row, column);
    POINT at{cell.left + cell.width / 2, cell.top + cell.height / 2};
    MapWindowPoints(GetParent(list), list, &at, 1);
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }

  std::unique_ptr<engine::ChildProcess> child;
  engine::TargetAddress block = 0;
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows{handlers, GetModuleHandleW(nullptr)};
  std::unique_ptr<ScannerDialogs> dialogs;
};

// Destroyed while its threads run (one of them waiting for the window thread), the memory
// browser keeps answering their calls until they have ended, rather than waiting for good.
TEST_F(ScannerDialogsWine, MemoryBrowserDestroyedWhileItRefreshesAnswersItsThreads) {
  OpenMemoryBrowser(windows, 0);
  ASSERT_TRUE(windows.IsOpen(kBrowser));
  bool waiting = false;
  for (int i = 0; i < 10000 && !waiting; ++i) {
    waiting = HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE;
    if (!waiting) Sleep(1);
  }
  ASSERT_TRUE(waiting);
  dialogs.reset();
  handlers.Clear();
}

TEST_F(ScannerDialogsWine, MemoryBrowserShowsTheChildAndCommitsTypedBytes) {
  OpenMemoryBrowser(windows, 0);
  ASSERT_TRUE(windows.IsOpen(kBrowser));
  EXPECT_EQ(Cell(99, 0), AddressLabel(block + 0x630));
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 1) == "5A 5A 5A 5A 00 00 00 00 00 00 00 00 00 00 00 00"; }))
      << Cell(0, 1);
  EXPECT_TRUE(PumpUntil([&] { return Cell(0, 2) == "ZZZZ"; }));

  // Enter in the editor laid over the hexadecimal cell of row 2.
  DoubleClick(2, 1);
  HWND editor = windows.ControlHwnd(kBrowser, mb::编辑框1);
  ASSERT_TRUE(windows.IsVisible(kBrowser, mb::编辑框1));
  EXPECT_EQ(windows.Bounds(kBrowser, mb::编辑框1), windows.CellBounds(kBrowser, mb::超级列表框1, 2, 1));
  EXPECT_EQ(GetFocus(), editor);
  DWORD selStart = 0, selEnd = 0;
  SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
  EXPECT_EQ(selEnd - selStart, GetWindowTextLengthW(editor)) << "all of the cell's text selected";
  SetWindowTextW(editor, L"41 42");
  SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(editor, WM_KEYUP, VK_RETURN, 0xC0000001);
  EXPECT_EQ(PeekHex(block + 0x20, 3), "414200");
  EXPECT_FALSE(windows.IsVisible(kBrowser, mb::编辑框1));
  EXPECT_EQ(GetFocus(), windows.ControlHwnd(kBrowser, mb::超级列表框1));
  EXPECT_EQ(Cell(2, 1).substr(0, 5), "41 42");

  // The text cell of row 4 commits when the editor loses the focus.
  DoubleClick(4, 2);
  SetWindowTextW(editor, win::Widen("中").c_str());
  SetFocus(windows.ControlHwnd(kBrowser, mb::超级列表框1));
  EXPECT_EQ(PeekHex(block + 0x40, 2), "d6d0");
  EXPECT_FALSE(windows.IsVisible(kBrowser, mb::编辑框1));

  if (const char* pause = std::getenv("LANCHE_SCREENSHOT_PAUSE_MS")) windows.WaitPumping(std::atoi(pause));

  // The refresh threads are inside calls on this thread while it closes the window: the
  // close must not wait on them for ever. (How long it takes is Wine's: destroying any
  // top-level window costs about two seconds on this virtual display.)
  windows.CloseWindow(kBrowser);
  EXPECT_FALSE(windows.IsOpen(kBrowser));
}

TEST_F(ScannerDialogsWine, EditDialogWritesTheValueOfTheSelectedRow) {
  windows.SetRowSelected(kScanner, kSaved, 0, true);
  // The dialog is modal: a helper thread types into it and clicks 确定 once it shows.
  std::thread user([&] {
    for (int i = 0; i < 200; ++i) {
      if (HWND dialog = FindWindowW(nullptr, win::Widen("岚澈—更改数值").c_str())) {
        HWND edit = windows.ControlHwnd(ui::kEditDialogWindow, ui::edit_dialog::编辑框1);
        HWND ok = windows.ControlHwnd(ui::kEditDialogWindow, ui::edit_dialog::按钮1);
        (void)dialog;
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"258"));
        PostMessageW(ok, BM_CLICK, 0, 0);
        return;
      }
      Sleep(25);
    }
  });
  OpenEditDialog(windows, 0, EditMode::Value);
  user.join();
  EXPECT_FALSE(windows.IsOpen(ui::kEditDialogWindow));
  EXPECT_EQ(PeekHex(block, 4), "02010000");
  EXPECT_EQ(windows.Cell(kScanner, kSaved, 0, 4), "258");
}

}  // namespace
}  // namespace scanner
