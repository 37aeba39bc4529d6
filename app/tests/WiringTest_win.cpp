#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "app/Wiring_win.h"
#include "menu/MenuTree.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Win32Ui_win.h"

namespace app {
namespace {

// What the program does not do yet: bound handler names and menu commands that the coming
// features will register. Each feature removes its own lines; when the program is whole
// both lists are empty.
const std::set<std::string> kHandlersNotBuilt = {
    // scanner, saved addresses, memory browser, custom modification
    "ScannerAddressBase", "ScannerCancelSearch", "ScannerCreated", "ScannerDeleteAllLocked",
    "ScannerDeleteAllResults", "ScannerDeleteSelectedLocked", "ScannerDeleteSelectedResults",
    "ScannerEditLockedEntry", "ScannerFirstSearch", "ScannerInsertAddress", "ScannerInsertTypeSelected",
    "ScannerLockAll", "ScannerLockSelected", "ScannerNextSearch", "ScannerPullAllResults", "ScannerPullResult",
    "ScannerPullSelectedResults", "ScannerUnlockAll",
    "RunCustomModification", "CustomExtremeTicked", "CustomQuickTicked", "ScannerDestroying",

    // guided flows
    "PlantingHotKey",
};

const std::set<std::string> kCommandsNotBuilt = {
    // the scanner's pop-up menus
    "扫描器 > 选择框 > 删除全部列表", "扫描器 > 选择框 > 删除选中列表", "扫描器 > 选择框 > 更改数值",
    "扫描器 > 选择框 > 浏览内存区域",

    // value locks, dungeon skip, character lock, guided flows
    "综合修改 > 无限药园 > 升级土地庙", "综合修改 > 无限药园 > 无限潜力草", "综合修改 > 无限药园 > 无限经验草",
    "综合修改 > 无限药园 > 无限许愿草", "综合修改 > 消失 > 加成消失", "炼丹修改 > 异次元 > 异次元头衔",
    "炼丹修改 > 异次元 > 异次元道具", "综合修改 > 逆天 > 1级进入高级地图",
};

std::set<std::string> BoundHandlers() {
  std::set<std::string> names;
  for (const ui::WindowDef* window : ui::AllWindows()) {
    for (const ui::Binding& b : window->bindings) names.insert(b.handler);
    for (const ui::ControlDef& control : window->controls)
      for (const ui::Binding& b : control.bindings) names.insert(b.handler);
  }
  names.erase("");
  return names;
}

// A hidden top-level menu is a pop-up that a right click shows; any other hidden item hides
// its branch for good, so nothing has to carry the commands below it.
bool Reachable(const menu::MenuTree& tree, const menu::MenuCommand& command) {
  for (int node = tree.FindCommand(command.key); node >= 0; node = tree.nodes()[node].parent) {
    const menu::MenuNode& n = tree.nodes()[node];
    if (n.hidden && n.parent >= 0) return false;
  }
  return true;
}

struct Wired {
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows{handlers, GetModuleHandleW(nullptr)};
  menu::WindowMenus menus{windows};
  Wired() { WireHelper(handlers, menus, windows); }
};

TEST(Wiring, EveryBoundHandlerIsRegisteredOrListedAsNotBuilt) {
  Wired program;
  std::set<std::string> missing;
  for (const std::string& name : BoundHandlers())
    if (!program.handlers.Has(name)) missing.insert(name);
  for (const std::string& name : missing) EXPECT_TRUE(kHandlersNotBuilt.contains(name)) << "unbound: " << name;
  for (const std::string& name : kHandlersNotBuilt)
    EXPECT_TRUE(missing.contains(name)) << "listed as not built but registered or unused: " << name;
}

TEST(Wiring, EveryMenuCommandIsRegisteredOrListedAsNotBuilt) {
  Wired program;
  std::set<std::string> missing;
  for (const menu::MenuCommand& command : menu::MainMenuTree().Commands())
    if (Reachable(menu::MainMenuTree(), command) && !program.menus.mainCommands().Contains(command.key))
      missing.insert(command.key.path);
  for (const menu::MenuCommand& command : menu::ScannerMenuTree().Commands())
    if (Reachable(menu::ScannerMenuTree(), command) && !program.menus.scannerCommands().Contains(command.key))
      missing.insert("扫描器 > " + command.key.path);
  for (const std::string& path : missing) EXPECT_TRUE(kCommandsNotBuilt.contains(path)) << "unregistered: " << path;
  for (const std::string& path : kCommandsNotBuilt)
    EXPECT_TRUE(missing.contains(path)) << "listed as not built but registered: " << path;
}

}  // namespace
}  // namespace app
