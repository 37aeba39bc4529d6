#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ui/Definitions.h"
#include "ui/Event.h"
#include "common/win/WideText.h"
#include "ui/SystemClipboard_win.h"
#include "ui/Win32Ui_win.h"
#include "ui/controls/CodeLookupControls.h"
#include "utility/CodeLookup.h"
#include "utility/CodeLookupTexts.h"

namespace utility {
namespace {

using namespace ui::code_lookup;
constexpr std::string_view kWindow = ui::kCodeLookupWindow;

std::string ClipboardText() {
  const ui::OpenClipboardScope clipboard(nullptr);
  if (!clipboard) return {};
  const ui::GlobalLockScope data(GetClipboardData(CF_UNICODETEXT));
  return data.bytes() ? win::Narrow(static_cast<const wchar_t*>(data.bytes())) : std::string();
}

// The window built for real, driven through its controls as a user would.
TEST(CodeLookupWindow, ControlsDriveTheRealWindow) {
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows(handlers, GetModuleHandleW(nullptr));
  CodeLookup lookup(windows);
  RegisterCodeLookup(handlers, lookup);
  ASSERT_TRUE(windows.OpenWindow(kWindow));
  HWND window = windows.WindowHwnd(kWindow);
  HWND combo = windows.ControlHwnd(kWindow, 组合框_选择);
  HWND result = windows.ControlHwnd(kWindow, 编辑框_代码);
  HWND search = windows.ControlHwnd(kWindow, 编辑框_搜索);
  auto click = [&](std::string_view button) {
    HWND h = windows.ControlHwnd(kWindow, button);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED), reinterpret_cast<LPARAM>(h));
  };
  auto choose = [&](int index) {
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  };
  auto searchFor = [&](std::string_view text) {
    SetWindowTextW(search, win::Widen(text).c_str());
    click(按钮2);
    while (lookup.Searching()) windows.WaitPumping(5);
    lookup.StopSearch();
  };

  EXPECT_EQ(windows.Text(kWindow, 编辑框_代码), "");
  choose(1);
  EXPECT_EQ(windows.Text(kWindow, 编辑框_代码), CodeGroupText(1));
  choose(3);
  EXPECT_EQ(windows.Text(kWindow, 编辑框_代码), CodeGroupText(3));

  searchFor("p_cymz");
  EXPECT_EQ(windows.Text(kWindow, 编辑框_代码), "优秀赤烟头盔——p_cymz\r\n优秀赤烟头盔——p_cymz");
  // Copying places the lines with their CR LF.
  click(按钮1);
  EXPECT_EQ(ClipboardText(), "优秀赤烟头盔——p_cymz\r\n优秀赤烟头盔——p_cymz");

  // The whole list through "全部"; a search that finds more lines than the box shows is
  // scrolled down as it grows.
  SetWindowTextW(search, L"");
  choose(0);
  EXPECT_EQ(windows.Text(kWindow, 编辑框_代码), CodeReferenceText());
  searchFor("p_");
  const int shown = static_cast<int>(SendMessageW(result, EM_GETLINECOUNT, 0, 0));
  EXPECT_GT(shown, 40);
  EXPECT_GT(SendMessageW(result, EM_GETFIRSTVISIBLELINE, 0, 0), shown - 40);
  if (const char* hold = std::getenv("LANCHE_LOOKUP_HOLD_MS")) windows.WaitPumping(std::atoi(hold));

  // Closing the window in the middle of a search ends the search with it.
  SetWindowTextW(search, L"");
  click(按钮2);
  windows.WaitPumping(20);
  windows.CloseWindow(kWindow);
  EXPECT_FALSE(lookup.Searching());
}

// Whether a worker waits in a call on this (the window) thread; nothing is answered here.
bool AWorkerWaitsForTheWindowThread() {
  for (int i = 0; i < 10000; ++i) {
    if (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) return true;
    Sleep(1);
  }
  return false;
}

// Destroyed while its search waits for the window thread, the lookup keeps answering the
// search's calls until the search has ended, rather than waiting for it for good.
TEST(CodeLookupWindow, DestroyedMidSearchItAnswersTheSearchUntilItEnds) {
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows(handlers, GetModuleHandleW(nullptr));
  auto lookup = std::make_unique<CodeLookup>(windows);
  RegisterCodeLookup(handlers, *lookup);
  ASSERT_TRUE(windows.OpenWindow(kWindow));
  SetWindowTextW(windows.ControlHwnd(kWindow, 编辑框_搜索), L"");
  HWND window = windows.WindowHwnd(kWindow);
  HWND button = windows.ControlHwnd(kWindow, 按钮2);
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
  ASSERT_TRUE(lookup->Searching());
  ASSERT_TRUE(AWorkerWaitsForTheWindowThread());
  lookup.reset();
  handlers.Clear();
  windows.CloseWindow(kWindow);
}

}  // namespace
}  // namespace utility
