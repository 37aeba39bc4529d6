/*
 * Builds real Win32 menus from the menu trees and checks them through the Windows API. The first
 * tests need no window: they read the menus back and compare them with the data, look at the bar
 * and the hidden pop-ups, and map ids to keys and back. The fixture then creates a bare window,
 * and the tests on it attach the menu through MenuBinding, send WM_COMMAND messages and open the
 * restore pop-up. The handlers record their calls in local variables, which the tests compare with
 * what was sent.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "menu/CommandRegistry.h"
#include "menu/MenuBinding.h"
#include "menu/MenuExport.h"
#include "menu/MenuTree.h"
#include "menu/Win32MenuSet_win.h"
#include "menu/tests/Win32MenuWalk_win.h"

namespace menu {
namespace {

using test::FindId;
using test::ItemText;

// Adds to a map passed in instead of returning one, because ASSERT_TRUE works only in functions
// that return void. Sub-menus add to the same map.
void CountVisible(HMENU menu, std::map<std::string, int>& counts) {
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoW(menu, i, TRUE, &info));
    if (info.fType & MFT_SEPARATOR) {
      ++counts["separator"];
    } else if (info.hSubMenu) {
      ++counts["menu"];
      CountVisible(info.hSubMenu, counts);
    } else {
      // Inert items are built with id 0, which is the only thing that sets them apart from
      // commands here.
      ++counts[info.wID ? "command" : "inert"];
    }
  }
}

TEST(Win32Menus, ReadBackAgreesWithTheData) {
  for (const MenuTree* tree : {&MainMenuTree(), &ScannerMenuTree()}) {
    // The scanner tree is built with the main menu's first id as well. Export rows contain no ids,
    // so this has no effect on the comparison.
    auto menus = Win32MenuSet::Build(*tree, kMainMenuFirstId);
    ASSERT_TRUE(menus);
    std::vector<MenuExportRow> expected = ExportRows(*tree);
    std::vector<MenuExportRow> actual = ReadBackRows(*menus);
    // Stops here when the sizes differ, since the loop reads both vectors with one index.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(FormatExport({actual[i]}), FormatExport({expected[i]})) << "row " << i;
    }
  }
}

TEST(Win32Menus, BarShowsOnlyTheVisibleItems) {
  auto menus = Win32MenuSet::Build(MainMenuTree(), kMainMenuFirstId);
  ASSERT_TRUE(menus);
  HMENU bar = menus->bar();
  std::vector<std::wstring> top;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) top.push_back(ItemText(bar, i));
  // Ten of the eleven top-level menus: "还原" is hidden and must not leave a gap between "辅助工具" and
  // "客服".
  EXPECT_EQ(top, (std::vector<std::wstring>{L"辅助管理", L"综合修改", L"物品修改", L"副本爆率",
                                            L"炼丹修改", L"宠物修改", L"人物修改", L"辅助工具",
                                            L"客服", L"增强功能"}));
  std::map<std::string, int> counts;
  CountVisible(bar, counts);
  // All but the 29 commands, 5 menus and 9 separators under "反串" and "还原"; and "增强功能".
  EXPECT_EQ(counts, (std::map<std::string, int>{
                        {"command", 1255 + 1}, {"inert", 28}, {"menu", 137 + 1}, {"separator", 309}}));
  // FindId gives 0 when it finds no command, so this shows that the hidden "反串" is missing from
  // its parent menu.
  EXPECT_EQ(FindId(bar, {"物品修改", "反串"}), 0u);
  EXPECT_NE(FindId(bar, {"物品修改", "掉宝", "修改南天门BOSS巨灵神掉宝", "青云剑"}), 0u);
  EXPECT_EQ(ItemText(bar, 0), L"辅助管理");
  EXPECT_EQ(ItemText(GetSubMenu(bar, 0), 0), L"刷新游戏 ");

  // The restore pop-up is the hidden top level, the scanner has two pop-ups and no bar.
  HMENU restore = menus->HiddenTopLevelPopup(0);
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(ItemText(restore, 0), L"一键全部还原");
  EXPECT_EQ(menus->HiddenTopLevelPopup(1), nullptr);
  auto scanner = Win32MenuSet::Build(ScannerMenuTree(), kScannerMenuFirstId);
  ASSERT_TRUE(scanner);
  // Build succeeded, so a null bar is no failure: both top-level menus of the scanner are hidden
  // and there is nothing to put in a bar.
  EXPECT_EQ(scanner->bar(), nullptr);
  EXPECT_EQ(ItemText(scanner->HiddenTopLevelPopup(0), 0), L"更改数值");
  EXPECT_EQ(ItemText(scanner->HiddenTopLevelPopup(1), 0), L"删除选中列表");
}

TEST(Win32Menus, IdsMapBackToTheirKeys) {
  auto menus = Win32MenuSet::Build(MainMenuTree(), kMainMenuFirstId);
  ASSERT_TRUE(menus);
  for (const MenuCommand& c : MainMenuCommands()) {
    // Checks the round trip from key to id to key for each command, with hidden and repeated ones
    // included.
    auto id = menus->IdOf(c.key);
    ASSERT_TRUE(id) << c.key.path;
    ASSERT_EQ(menus->KeyOf(*id), c.key);
  }
  EXPECT_FALSE(menus->KeyOf(kMainMenuFirstId - 1));
  EXPECT_FALSE(menus->KeyOf(kMainMenuFirstId + 1284 + 1));
  // From 0xFF00 there are 256 ids left up to 0xFFFF, far fewer than the commands of the main menu.
  EXPECT_FALSE(Win32MenuSet::Build(MainMenuTree(), 0xFF00));  // ids would pass 16 bits
}

// A bare top-level window to attach menus to.
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MenuTestWindow";
    // The result is not looked at, because from the second test on the class is already registered
    // and the call fails. Whether a window can be created is what counts.
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, L"MenuTestWindow", L"menu test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            100, 100, 949, 718, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd_, nullptr);
  }
  void TearDown() override {
    // A test may have destroyed the window itself, and then there is nothing left to do.
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  std::uint64_t Handle() const { return reinterpret_cast<std::uint64_t>(hwnd_); }

  HWND hwnd_ = nullptr;
};

using MenuBindingWin32 = WindowFixture;

TEST_F(MenuBindingWin32, MenuCommandsReachTheirHandlers) {
  CommandRegistry registry;
  std::vector<std::string> ran;
  const std::string restore = "宠物修改 > 宠物 > 打不开背包恢复";
  for (int i = 0; i < 8; ++i) {
    // Captures `i` by value, so each handler keeps its own number after the loop has moved on.
    registry.Register({restore, i}, [&ran, i] { ran.push_back("restore " + std::to_string(i)); });
  }
  registry.Register({"辅助管理 > 刷新游戏 "}, [&ran] { ran.push_back("refresh"); });
  registry.Register({"宠物修改 > 宠物 > 火猿改丑牛"}, [&ran] { throw 1; });

  MenuBinding binding([this] { return Handle(); }, MainMenuTree(), registry, kMainMenuFirstId);
  ASSERT_TRUE(binding.Attach());
  // Attaching a second time to the same window must succeed as well.
  EXPECT_TRUE(binding.Attach());
  HMENU bar = GetMenu(hwnd_);
  ASSERT_NE(bar, nullptr);

  // The last argument picks among equal captions, counting from 0. The fourth item must therefore
  // run the handler registered with occurrence 3.
  UINT fourth = FindId(bar, {"宠物修改", "宠物", "打不开背包恢复"}, 3);
  UINT refresh = FindId(bar, {"辅助管理", "刷新游戏 "});
  ASSERT_NE(fourth, 0u);
  // SendMessageW returns after the window procedure is done, so `ran` can be checked without a
  // message loop. A high word of 0 and an lParam of 0 mark the message as coming from a menu.
  SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(fourth, 0), 0);
  SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(refresh, 0), 0);
  // A control's notice with the same number is no menu command.
  SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(refresh, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd_));
  // A throwing handler stops at the window procedure.
  SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(FindId(bar, {"宠物修改", "宠物", "火猿改丑牛"}), 0), 0);
  // Four messages were sent but two entries are expected: the control's notice runs nothing, and
  // the throwing handler adds nothing.
  EXPECT_EQ(ran, (std::vector<std::string>{"restore 3", "refresh"}));

  // Inert items send nothing.
  EXPECT_EQ(FindId(bar, {"综合修改", "无限副本", "白骨精"}), 0u);
  EXPECT_TRUE(binding.Choose(FindId(bar, {"宠物修改", "宠物", "打不开背包恢复"}, 7)));
  EXPECT_EQ(ran.back(), "restore 7");
  // Id 0 is what inert items have, so choosing it runs no command.
  EXPECT_FALSE(binding.Choose(0));

  // The window takes the bar down with it; the binding stays usable.
  DestroyWindow(hwnd_);
  EXPECT_FALSE(binding.Attach());
}

TEST_F(MenuBindingWin32, RestorePopupShowsTheHiddenMenuAndRunsItsCommand) {
  CommandRegistry registry;
  int restored = 0;
  registry.Register({"还原 > 一键全部还原"}, [&restored] { ++restored; });
  MenuBinding binding([this] { return Handle(); }, MainMenuTree(), registry, kMainMenuFirstId);
  SetCursorPos(300, 300);
  test::PopupPicker picker;
  ASSERT_TRUE(binding.ShowPopup(0));
  EXPECT_EQ(picker.items(), (std::vector<std::wstring>{L"一键全部还原"}));
  test::PopupPicker::Drain();
  // Read only after Drain, so the test does not depend on the command having run when ShowPopup
  // returns.
  EXPECT_EQ(restored, 1);
  // "还原" is the only hidden top-level menu of this tree, so index 1 has no pop-up to show.
  EXPECT_FALSE(binding.ShowPopup(1));
}

}  // namespace
}  // namespace menu
