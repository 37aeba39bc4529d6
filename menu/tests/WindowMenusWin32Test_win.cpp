#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuActions.h"
#include "menu/WindowMenus.h"
#include "menu/tests/Win32MenuWalk_win.h"
#include "ui/Definitions.h"
#include "ui/Win32Ui_win.h"

namespace menu {
namespace {

using test::FindId;

constexpr std::string_view kMain = ui::kMainWindow;
constexpr std::string_view kScanner = ui::kScannerWindow;

class WindowMenusWin32 : public ::testing::Test {
 protected:
  WindowMenusWin32() : ui_(handlers_, GetModuleHandleW(nullptr)), menus_(ui_) {
    RegisterMenuActions(menus_.mainCommands(), ui_, "");
    menus_.RegisterPopupHandlers(handlers_);
  }
  ~WindowMenusWin32() override {
    ui_.CloseWindow(kScanner);
    ui_.CloseWindow(kMain);
  }
  // A right button press on a control, as the mouse makes it. A report list waits for
  // the release before it reports the click, so that is queued first.
  void RightClick(std::string_view window, std::string_view control, bool waitsForRelease) {
    HWND hwnd = ui_.ControlHwnd(window, control);
    ASSERT_NE(hwnd, nullptr);
    RECT r{};
    GetWindowRect(hwnd, &r);
    SetCursorPos(r.left + 5, r.top + 5);
    if (waitsForRelease) PostMessageW(hwnd, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  }

  ui::HandlerRegistry handlers_;
  ui::Win32Ui ui_;
  WindowMenus menus_;
};

TEST_F(WindowMenusWin32, MainWindowTakesTheBarAndItsCommandsReachTheWindows) {
  ASSERT_TRUE(ui_.OpenWindow(kMain));
  ASSERT_TRUE(menus_.AttachMainMenu());
  HWND hwnd = ui_.WindowHwnd(kMain);
  HMENU bar = GetMenu(hwnd);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), 9 + 1);  // and "增强功能"

  ui_.SetText(kMain, "编辑框_修改提示", "正在修改中……");
  SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(FindId(bar, {"人物修改", "转职", "阅读说明"}), 0), 0);
  EXPECT_EQ(ui_.Text(kMain, "编辑框_修改提示"),
            "在世界地图处点第一步即可[把玄铁放在道具栏最后一个，然后装备全脱掉]");

  SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(FindId(bar, {"辅助工具", "汉字unicode互转换"}), 0), 0);
  EXPECT_TRUE(ui_.IsOpen(ui::kConverterWindow));
  ui_.CloseWindow(ui::kConverterWindow);

  SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(FindId(bar, {"综合修改", "逆天", "副本一键跳关"}), 0), 0);
  EXPECT_TRUE(ui_.IsVisible(kMain, "分组框_跳关返回"));
  EXPECT_EQ(ui_.Bounds(kMain, "分组框_跳关返回").top, 600);
}

// A command whose web address is not set is greyed on the real menu bar, before and after the
// bar is attached and across a new 窗口_主; a greyed command runs nothing, even when its id
// arrives as a menu would send it.
TEST_F(WindowMenusWin32, DeadLinkCommandsAreGreyedOnTheRealMenu) {
  int chats = 0;
  menus_.mainCommands().Register(KeyOf(CommandId::ChatAuthor), [&chats] { ++chats; });
  DisableDeadLinkCommands(menus_.main(), "");
  ASSERT_TRUE(ui_.OpenWindow(kMain));
  ASSERT_TRUE(menus_.AttachMainMenu());
  const auto state = [this](const std::vector<std::string>& path) {
    HMENU bar = GetMenu(ui_.WindowHwnd(kMain));
    return GetMenuState(bar, FindId(bar, path), MF_BYCOMMAND);
  };
  EXPECT_TRUE(state({"客服", "岚澈"}) & MF_GRAYED);
  EXPECT_TRUE(state({"客服", "账号交易"}) & MF_GRAYED);
  EXPECT_FALSE(state({"辅助工具", "汉字unicode互转换"}) & MF_GRAYED);
  const UINT author = FindId(GetMenu(ui_.WindowHwnd(kMain)), {"客服", "岚澈"});
  SendMessageW(ui_.WindowHwnd(kMain), WM_COMMAND, MAKEWPARAM(author, 0), 0);
  EXPECT_FALSE(menus_.main().Choose(author));
  EXPECT_EQ(chats, 0);

  ui_.CloseWindow(kMain);  // a new 窗口_主 gets the same bar, still greyed
  ASSERT_TRUE(ui_.OpenWindow(kMain));
  ASSERT_TRUE(menus_.AttachMainMenu());
  EXPECT_TRUE(state({"客服", "岚澈"}) & MF_GRAYED);

  DisableDeadLinkCommands(menus_.main(), "http://chat.test/");  // an address: choosable again
  EXPECT_FALSE(state({"客服", "岚澈"}) & MF_GRAYED);
  EXPECT_FALSE(state({"客服", "账号交易"}) & MF_GRAYED);
  EXPECT_TRUE(menus_.main().Choose(author));
  EXPECT_EQ(chats, 1);
}

TEST_F(WindowMenusWin32, RestoreListRightButtonShowsTheHiddenRestoreMenu) {
  int restored = 0;
  menus_.mainCommands().Register({"还原 > 一键全部还原"}, [&restored] { ++restored; });
  ASSERT_TRUE(ui_.OpenWindow(kMain));
  ASSERT_TRUE(menus_.AttachMainMenu());
  test::PopupPicker picker;
  RightClick(kMain, "列表框_还原修改", false);
  test::PopupPicker::Drain();
  EXPECT_EQ(picker.items(), (std::vector<std::wstring>{L"一键全部还原"}));
  EXPECT_EQ(restored, 1);
}

TEST_F(WindowMenusWin32, ScannerListsShowTheirOwnPopUps) {
  std::vector<std::string> chosen;
  for (const MenuCommand& c : ScannerMenuTree().Commands()) {
    menus_.scannerCommands().Register(c.key, [&chosen, c] { chosen.push_back(c.key.path); });
  }
  ASSERT_TRUE(ui_.OpenWindow(kScanner));
  {
    test::PopupPicker picker;
    RightClick(kScanner, "超级列表框2", true);
    test::PopupPicker::Drain();
    EXPECT_EQ(picker.items(), (std::vector<std::wstring>{L"更改数值", L"", L"浏览内存区域", L"",
                                                         L"删除选择列表", L"删除全部列表"}));
  }
  {
    test::PopupPicker picker;
    RightClick(kScanner, "超级列表框1", true);
    test::PopupPicker::Drain();
    EXPECT_EQ(picker.items(), (std::vector<std::wstring>{L"删除选中列表", L"", L"拉下全部列表"}));
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"选择框 > 更改数值", "选择框 > 删除选中列表"}));
  // No menu bar on the scanner.
  EXPECT_EQ(GetMenu(ui_.WindowHwnd(kScanner)), nullptr);
}

}  // namespace
}  // namespace menu
