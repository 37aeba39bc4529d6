#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>

#include "app/Wiring_win.h"
#include "catalogue/Catalogue.h"
#include "finder/CommandIndex.h"
#include "finder/FinderWindow_win.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/StatusBox.h"
#include "common/win/WideText.h"
#include "ui/controls/CodeLookupControls.h"
#include "ui/Win32Ui_win.h"

namespace app {
namespace {

// The helper's own wiring on the real 窗口_主, without the host discovery of its Created
// handler (no host and no network under test).
struct Program {
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows{handlers, GetModuleHandleW(nullptr)};
  menu::WindowMenus menus{windows};
  // No hot key settings of the Wine prefix's user: a folder that does not exist.
  HelperProgram helper{handlers, menus, windows, L"Z:\\nonexistent\\lanche-no-hot-keys"};
  Program() { handlers.Replace(ui::Action::MainWindowCreated, [](ui::EventArgs&) {}); }
  ~Program() { windows.CloseWindow(ui::kMainWindow); }

  template <typename Done>
  bool PumpUntil(Done done, int milliseconds = 5000) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
      if (done()) return true;
      windows.WaitPumping(10);
    }
    return done();
  }

  // Keys go through the thread's queue as typed keys do, with the keyboard state to match.
  void PressWithControl(HWND target, WPARAM key) {
    BYTE state[256]{};
    GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    state[VK_LCONTROL] = 0x80;
    SetKeyboardState(state);
    PostMessageW(target, WM_KEYDOWN, key, 1);
    windows.WaitPumping(50);
    state[VK_CONTROL] = 0;
    state[VK_LCONTROL] = 0;
    SetKeyboardState(state);
  }
  void Press(HWND target, WPARAM key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    windows.WaitPumping(20);
  }
  void Type(HWND target, std::string_view text) {
    for (wchar_t c : win::Widen(text)) PostMessageW(target, WM_CHAR, c, 1);
    windows.WaitPumping(50);
  }
  // A developer can look at the window while the test holds it open (screenshots).
  void HoldForScreenshot() {
    if (const char* hold = std::getenv("LANCHE_FINDER_HOLD_MS")) windows.WaitPumping(std::atoi(hold));
  }
};

std::wstring RowText(HWND list, int row, int column) {
  wchar_t buffer[512]{};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

TEST(FinderOnTheMainWindow, CtrlFTypeEnterRunsTheFirstResultEscCloses) {
  Program program;
  ASSERT_TRUE(program.windows.OpenWindow(ui::kMainWindow));
  ASSERT_TRUE(program.menus.AttachMainMenu());
  HWND status = program.windows.ControlHwnd(ui::kMainWindow, ui::kStatusBox);
  ASSERT_TRUE(status);

  // F without Ctrl, and Ctrl+F in another window of the helper, open nothing.
  program.Press(status, 'F');
  ASSERT_TRUE(program.windows.OpenWindow(ui::kCodeLookupWindow));
  program.PressWithControl(program.windows.ControlHwnd(ui::kCodeLookupWindow, ui::code_lookup::编辑框_搜索), 'F');
  EXPECT_EQ(finder::FinderWindow(), nullptr);
  program.windows.CloseWindow(ui::kCodeLookupWindow);

  // Ctrl+F in a control of 窗口_主 opens the finder over it.
  SetFocus(status);
  program.PressWithControl(status, 'F');
  ASSERT_TRUE(program.PumpUntil([] { return finder::FinderWindow() != nullptr; }));
  HWND finderWindow = finder::FinderWindow();
  EXPECT_EQ(GetWindow(finderWindow, GW_OWNER), program.windows.WindowHwnd(ui::kMainWindow));
  wchar_t title[64]{};
  GetWindowTextW(finderWindow, title, 64);
  EXPECT_EQ(win::Narrow(title), "查找功能");
  HWND edit = GetFocus();
  ASSERT_TRUE(edit);
  EXPECT_EQ(GetParent(edit), finderWindow);

  program.Type(edit, "sjsms");
  HWND list = FindWindowExW(finderWindow, nullptr, WC_LISTVIEWW, nullptr);
  ASSERT_TRUE(list);
  const int first = finder::CommandIndex::Main().Match(finder::Query("sjsms")).front();
  const finder::FinderCommand& expected = finder::CommandIndex::Main().commands()[first];
  EXPECT_EQ(expected.key.path, "物品修改 > 商店 > 神秘商店 > 1-3格 > 道具 > 石头 > 三级生命石");
  EXPECT_EQ(win::Narrow(RowText(list, 0, 0)), "三级生命石");
  EXPECT_EQ(win::Narrow(RowText(list, 0, 1)), "物品修改 › 商店 › 神秘商店 › 1-3格 › 道具 › 石头");
  // Down and Up move the selection and leave the focus in the edit box.
  program.Press(edit, VK_DOWN);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
  program.Press(edit, VK_UP);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
  EXPECT_EQ(GetFocus(), edit);
  program.HoldForScreenshot();

  // Enter runs it as the menu does: the status box ends with the text the menu command
  // leaves (no game host runs here, so that is the entry's failure text, not its done text).
  const catalogue::PatchEntry* entry = catalogue::Catalogue::Loaded().Find(expected.key);
  ASSERT_TRUE(entry);
  ASSERT_FALSE(entry->confirmText);
  ASSERT_TRUE(program.menus.mainCommands().Dispatch(expected.key));
  const std::string viaMenu = program.windows.Text(ui::kMainWindow, ui::kStatusBox);
  EXPECT_NE(viaMenu, "");
  program.windows.SetText(ui::kMainWindow, ui::kStatusBox, "");
  program.Press(edit, VK_RETURN);
  ASSERT_TRUE(program.PumpUntil([&] {
    return program.windows.Text(ui::kMainWindow, ui::kStatusBox) == viaMenu;
  })) << program.windows.Text(ui::kMainWindow, ui::kStatusBox);
  EXPECT_EQ(finder::FinderWindow(), nullptr);

  // Opened again with an empty box, it lists that command first; Esc closes it.
  SetFocus(status);
  program.PressWithControl(status, 'F');
  ASSERT_TRUE(program.PumpUntil([] { return finder::FinderWindow() != nullptr; }));
  list = FindWindowExW(finder::FinderWindow(), nullptr, WC_LISTVIEWW, nullptr);
  EXPECT_EQ(win::Narrow(RowText(list, 0, 1)), "物品修改 › 商店 › 神秘商店 › 1-3格 › 道具 › 石头");
  program.Press(GetFocus(), VK_ESCAPE);
  EXPECT_TRUE(program.PumpUntil([] { return finder::FinderWindow() == nullptr; }));
  EXPECT_TRUE(program.windows.IsOpen(ui::kMainWindow));
}

}  // namespace
}  // namespace app
