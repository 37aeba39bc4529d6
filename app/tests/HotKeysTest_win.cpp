/*
 * Drives the hot key feature end to end on real windows: keys are bound directly or through the
 * settings window, then read back from the menu, the list, the status box and the settings folder.
 * Program builds the helper around one handler registry and window layer, and PumpUntil keeps this
 * thread's messages moving while a test waits. The fixture gives each test a folder path and
 * empties it afterwards. Since the settings live in that folder, a second Program on the same path
 * stands for a restart.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/Wiring_win.h"
#include "common/win/WideText.h"
#include "finder/CommandIndex.h"
#include "finder/FinderWindow_win.h"
#include "hotkeys/HotKeyTool_win.h"
#include "hotkeys/IniSettings_win.h"
#include "hotkeys/testing/TypedKeys_win.h"
#include "menu/CommandIds.h"
#include "menu/MenuActions.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/StatusBox.h"
#include "ui/Win32Ui_win.h"

namespace app {
namespace {

// The helper's own wiring on the real 窗口_主, its hot key settings in a folder of the test.
struct Program {
  explicit Program(const std::wstring& folder) : helper(handlers, menus, windows, folder) {
    // Runs after the helper is constructed, so the empty handler takes the place of one registered
    // by then, and opening the main window does no start-up work here.
    handlers.Replace(ui::Action::MainWindowCreated, [](ui::EventArgs&) {});
  }
  // The body runs before the members are destroyed, so the window closes while the handlers, menus
  // and helper it may call still exist.
  ~Program() { windows.CloseWindow(ui::kMainWindow); }

  // Counts nominal 10 ms steps, not clock time: the default 5000 allows up to 500 waits, with a
  // check before each and one last check after them. Time spent inside done is not counted.
  template <typename Done>
  bool PumpUntil(Done done, int milliseconds = 5000) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
      if (done()) return true;
      windows.WaitPumping(10);
    }
    return done();
  }
  std::string Status() { return windows.Text(ui::kMainWindow, ui::kStatusBox); }

  // Declaration order matters: windows takes handlers, menus takes windows, and helper takes all
  // three. Destruction runs in reverse, so helper goes first.
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows{handlers, GetModuleHandleW(nullptr)};
  menu::WindowMenus menus{windows};
  HelperProgram helper;
};

// Another program's window in front: records the keys it is given.
LRESULT CALLBACK OtherWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The count lives in the window's user data, which starts at zero. Ctrl is not checked, and
  // auto-repeated key-downs count too.
  if (message == WM_KEYDOWN && wParam == VK_F9)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, GetWindowLongPtrW(hwnd, GWLP_USERDATA) + 1);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Follows the captions down from the bar and returns the full text of the last one matched, key
// part included. A caption that is not found leaves the menu and text as they were.
std::wstring MenuItemText(HMENU bar, std::initializer_list<std::wstring_view> path) {
  HMENU menu = bar;
  std::wstring text;
  for (std::wstring_view caption : path) {
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
      wchar_t buffer[256]{};
      GetMenuStringW(menu, i, buffer, 256, MF_BYPOSITION);
      std::wstring_view shown(buffer);
      // Compares only the part before the tab, so "修改帮助\tCtrl+F9" matches 修改帮助. Without a tab,
      // find gives npos and the whole text is compared.
      if (shown.substr(0, shown.find(L'\t')) != caption) continue;
      text = buffer;
      if (HMENU sub = GetSubMenu(menu, i)) menu = sub;
      break;
    }
  }
  return text;
}

std::string WindowText(HWND hwnd) {
  wchar_t buffer[1024]{};
  GetWindowTextW(hwnd, buffer, 1024);
  return win::Narrow(buffer);
}

// The row travels in wParam and the column in iSubItem; in the settings list column 0 is the
// command's path and column 1 its key. A row that does not exist leaves the buffer empty.
std::string RowText(HWND list, int row, int column) {
  wchar_t buffer[512]{};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return win::Narrow(buffer);
}

class HotKeysOnTheMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    // The temp path already ends in a backslash. The process id keeps parallel runs apart, but
    // tests in one process share the name, so TearDown has to empty it.
    folder_ = std::wstring(temp) + L"lanche-hotkeys-app-" + std::to_wstring(GetCurrentProcessId());
  }
  void TearDown() override {
    // The file goes first, because RemoveDirectoryW fails on a folder that is not empty.
    DeleteFileW((folder_ + L"\\" + hotkeys::IniSettings::kFileName).c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  std::wstring folder_;
};

TEST_F(HotKeysOnTheMainWindow, ABoundKeyRunsItsCommandAfterARestartOnlyWhileTheHelperIsInFront) {
  const common::CommandKey help = menu::KeyOf(menu::CommandId::HelpSprite);
  // The text this command leaves in the status box, used below as proof that it ran.
  std::string helpText;
  for (const menu::HelpItem& item : menu::HelpItems())
    if (item.id == menu::CommandId::HelpSprite) helpText = item.text;
  ASSERT_FALSE(helpText.empty());
  {
    // This scope ends the first Program before the second is built, so the later Ctrl+F9 can come
    // only from what was saved in the folder.
    Program first(folder_);
    ASSERT_TRUE(first.windows.OpenWindow(ui::kMainWindow));
    ASSERT_TRUE(first.menus.AttachMainMenu());
    ASSERT_TRUE(first.helper.hotKeys().Bind(help, {hotkeys::kControl, VK_F9}).done);
    // A key another window holds as a hot key of its own is refused with its reason.
    ASSERT_TRUE(RegisterHotKey(nullptr, 7, MOD_CONTROL, VK_F11));
    const hotkeys::HotKeys::Result held = first.helper.hotKeys().Bind(help, {hotkeys::kControl, VK_F11});
    UnregisterHotKey(nullptr, 7);
    EXPECT_FALSE(held.done);
    EXPECT_EQ(held.text, hotkeys::HeldElsewhereText({hotkeys::kControl, VK_F11}));
    // The menu command of the new menu opens the settings window, which lists the binding.
    ASSERT_TRUE(first.menus.mainCommands().Dispatch(menu::KeyOf(menu::CommandId::HotKeySettings)));
    HWND settings = hotkeys::HotKeyWindow();
    ASSERT_TRUE(settings);
    HWND list = FindWindowExW(settings, nullptr, WC_LISTVIEWW, nullptr);
    ASSERT_TRUE(list);
    // One row: the refused Ctrl+F11 neither added a binding nor replaced Ctrl+F9.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
  }

  Program program(folder_);
  ASSERT_TRUE(program.windows.OpenWindow(ui::kMainWindow));
  ASSERT_TRUE(program.menus.AttachMainMenu());
  HWND main = program.windows.WindowHwnd(ui::kMainWindow);
  EXPECT_EQ(MenuItemText(GetMenu(main), {L"宠物修改", L"精灵", L"修改帮助"}), L"修改帮助\tCtrl+F9");
  EXPECT_EQ(MenuItemText(GetMenu(main), {L"增强功能", L"快捷键设置"}), L"快捷键设置");

  SetForegroundWindow(main);
  // Activation may take a while to settle, so each round asks the helper to look at the foreground
  // again before reading its answer.
  ASSERT_TRUE(program.PumpUntil([&] {
    program.helper.CheckHotKeysForeground();
    return program.helper.hotKeys().inFront();
  }));
  // Held by the helper while it is in front.
  EXPECT_FALSE(RegisterHotKey(nullptr, 1, MOD_CONTROL, VK_F9));
  // Emptied first, so that text left from earlier cannot satisfy the wait below.
  program.windows.SetText(ui::kMainWindow, ui::kStatusBox, "");
  hotkeys::TypeControlF9();
  ASSERT_TRUE(program.PumpUntil([&] { return program.Status() == helpText; })) << program.Status();

  // Another window in front gets the key; the command does not run.
  WNDCLASSW wc{};
  wc.lpfnWndProc = &OtherWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LancheHotKeysOther";
  RegisterClassW(&wc);
  HWND other = CreateWindowExW(0, wc.lpszClassName, L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200,
                               nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(other);
  SetForegroundWindow(other);
  SetFocus(other);
  ASSERT_TRUE(program.PumpUntil([&] {
    program.helper.CheckHotKeysForeground();
    return !program.helper.hotKeys().inFront();
  }));
  // The key is free for the window in front: it could take it as a hot key of its own.
  ASSERT_TRUE(RegisterHotKey(other, 1, MOD_CONTROL, VK_F9));
  // Released before typing: while registered, Ctrl+F9 would arrive as WM_HOTKEY, and the window
  // procedure counts WM_KEYDOWN.
  UnregisterHotKey(other, 1);
  program.windows.SetText(ui::kMainWindow, ui::kStatusBox, "");
  hotkeys::TypeControlF9();
  // Where the display routes typed keys to the window in front, it gets this one.
  const bool reached = program.PumpUntil([&] { return GetWindowLongPtrW(other, GWLP_USERDATA) > 0; }, 1000);
  // Reported, not asserted, since delivery depends on the display; the empty status box is
  // required either way.
  std::printf("Ctrl+F9 %s the window in front\n", reached ? "reached" : "was not routed by this display to");
  EXPECT_EQ(program.Status(), "");
  DestroyWindow(other);
}

TEST_F(HotKeysOnTheMainWindow, TheFindersButtonAndTheSettingsWindowBindChangeAndClear) {
  Program program(folder_);
  ASSERT_TRUE(program.windows.OpenWindow(ui::kMainWindow));
  ASSERT_TRUE(program.menus.AttachMainMenu());
  HWND main = program.windows.WindowHwnd(ui::kMainWindow);
  HWND status = program.windows.ControlHwnd(ui::kMainWindow, ui::kStatusBox);

  // Ctrl+F, a query, then the finder's button: the chosen command comes up in the window.
  SetFocus(status);
  BYTE state[256]{};
  GetKeyboardState(state);
  // The posted F carries no modifier, so Ctrl is marked down (high bit 0x80) in this thread's key
  // table. The pumping must come before the release, or F would be handled without Ctrl.
  state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
  SetKeyboardState(state);
  PostMessageW(status, WM_KEYDOWN, 'F', 1);
  program.windows.WaitPumping(50);
  state[VK_CONTROL] = state[VK_LCONTROL] = 0;
  SetKeyboardState(state);
  ASSERT_TRUE(program.PumpUntil([] { return finder::FinderWindow() != nullptr; }));
  for (wchar_t c : std::wstring(L"sjsms")) PostMessageW(GetFocus(), WM_CHAR, c, 1);
  program.windows.WaitPumping(50);
  HWND bind = FindWindowExW(finder::FinderWindow(), nullptr, WC_BUTTONW, L"快捷键…");
  ASSERT_TRUE(bind);
  // BM_CLICK is sent, not posted, so the click has been handled by the time the next line checks
  // that the finder is gone.
  SendMessageW(bind, BM_CLICK, 0, 0);
  EXPECT_EQ(finder::FinderWindow(), nullptr);
  HWND settings = hotkeys::HotKeyWindow();
  ASSERT_TRUE(settings);
  EXPECT_EQ(GetWindow(settings, GW_OWNER), main);
  EXPECT_EQ(WindowText(settings), "快捷键设置");
  // Works out the expected command separately from the window: Match yields indexes into
  // commands(), and the first is the finder's choice. The query must match something, as front()
  // needs a non-empty result.
  const common::CommandKey chosen =
      finder::CommandIndex::Main().commands()[finder::CommandIndex::Main().Match(finder::Query("sjsms")).front()].key;
  EXPECT_EQ(WindowText(GetDlgItem(settings, hotkeys::kCommandText)), hotkeys::DisplayPath(chosen));

  HWND keyControl = GetDlgItem(settings, hotkeys::kKeyControl);
  HWND list = GetDlgItem(settings, hotkeys::kBindingList);
  HWND message = GetDlgItem(settings, hotkeys::kMessageText);
  auto press = [&](int button) { SendMessageW(GetDlgItem(settings, button), BM_CLICK, 0, 0); };
  // The key goes in the low byte and the modifiers in the high byte: Ctrl+F2 is 0x71 with 0x02,
  // giving 0x0271.
  auto setKey = [&](WORD key, BYTE flags) { SendMessageW(keyControl, HKM_SETHOTKEY, MAKEWORD(key, flags), 0); };

  setKey(VK_F2, HOTKEYF_CONTROL);
  press(hotkeys::kSetButton);
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(RowText(list, 0, 0), hotkeys::DisplayPath(chosen));
  EXPECT_EQ(RowText(list, 0, 1), "Ctrl+F2");
  EXPECT_EQ(WindowText(message), std::string(hotkeys::kBoundText) + hotkeys::DisplayPath(chosen) + "  Ctrl+F2");
  EXPECT_EQ(program.menus.main().KeyText(chosen), "Ctrl+F2");
  // Keeps the filled window on screen for the given milliseconds so it can be looked at; without
  // the variable there is no pause.
  if (const char* hold = std::getenv("LANCHE_HOTKEYS_HOLD_MS")) program.windows.WaitPumping(std::atoi(hold));

  // A refused key: the word says why, nothing changes.
  setKey(VK_F8, 0);
  // F8 without a modifier is refused, and the row must still show the earlier key.
  press(hotkeys::kSetButton);
  EXPECT_EQ(WindowText(message), hotkeys::kGardenKeyText);
  EXPECT_EQ(RowText(list, 0, 1), "Ctrl+F2");

  // Changed, then cleared.
  setKey('K', HOTKEYF_ALT);
  // The same command is still chosen, so the new key replaces the one in row 0.
  press(hotkeys::kSetButton);
  EXPECT_EQ(RowText(list, 0, 1), "Alt+K");
  press(hotkeys::kClearButton);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(program.menus.main().KeyText(chosen), "");

  // The suggested set: the command run most in this run on Ctrl+1 and the speeds on their
  // fixed keys; then all back to none.
  ASSERT_TRUE(program.menus.mainCommands().Dispatch(menu::KeyOf(menu::CommandId::HelpSprite)));
  press(hotkeys::kSuggestButton);
  // Keyed by the key's text, so the comparison does not depend on the order of the rows.
  std::map<std::string, std::string> suggested;
  for (int row = 0; row < SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); ++row)
    suggested[RowText(list, row, 1)] = RowText(list, row, 0);
  EXPECT_EQ(suggested, (std::map<std::string, std::string>{
                           {"Ctrl+1", hotkeys::DisplayPath(menu::KeyOf(menu::CommandId::HelpSprite))},
                           {"Ctrl+↑", hotkeys::DisplayPath(menu::KeyOf(menu::CommandId::GameSpeedDouble))},
                           {"Ctrl+↓", hotkeys::DisplayPath(menu::KeyOf(menu::CommandId::GameSpeedHalf))},
                           {"Ctrl+0", hotkeys::DisplayPath(menu::KeyOf(menu::CommandId::GameSpeedNormal))}}));
  press(hotkeys::kClearAllButton);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(WindowText(message), hotkeys::kAllClearedText);
  press(hotkeys::kCloseButton);
  EXPECT_EQ(hotkeys::HotKeyWindow(), nullptr);
  // Reads the folder through a fresh IniSettings, which shows the clearing reached the saved
  // settings and not just the list.
  EXPECT_TRUE(hotkeys::IniSettings(folder_).Load().bindings.empty());
}

}  // namespace
}  // namespace app
