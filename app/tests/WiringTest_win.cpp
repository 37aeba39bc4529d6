#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "app/Wiring_win.h"
#include "common/Trace.h"
#include "engine/Game.h"
#include "menu/MenuTree.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Win32Ui_win.h"

namespace app {
namespace {

// Bound actions and menu commands that nothing registers, each listed on purpose. Every
// feature is built, so both lists are empty: a new binding or command has to come with the
// code that carries it.
const std::set<ui::Action> kActionsNotBuilt = {
};

const std::set<std::string> kCommandsNotBuilt = {
};

std::set<ui::Action> BoundActions() {
  std::set<ui::Action> actions;
  for (const ui::WindowDef* window : ui::AllWindows()) {
    for (const ui::Binding& b : window->bindings) actions.insert(b.action);
    for (const ui::ControlDef& control : window->controls)
      for (const ui::Binding& b : control.bindings) actions.insert(b.action);
  }
  actions.erase(ui::Action::None);
  return actions;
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

// The traces of the wiring are kept: a second registration of an action shows only there.
struct TraceLines {
  std::vector<std::string> lines;
  TraceLines() {
    trace::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  void End() { trace::SetSink({}); }
};

struct Wired {
  TraceLines traced;
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows{handlers, GetModuleHandleW(nullptr)};
  menu::WindowMenus menus{windows};
  // No hot key settings of the Wine prefix's user: a folder that does not exist.
  HelperProgram program{handlers, menus, windows, L"Z:\\nonexistent\\lanche-no-hot-keys"};
  Wired() { traced.End(); }
};

// Each bound action has exactly one handler: registered, and never registered again.
TEST(Wiring, EveryBoundActionHasOneHandlerOrIsListedAsNotBuilt) {
  Wired program;
  std::set<ui::Action> missing;
  for (ui::Action action : BoundActions())
    if (!program.handlers.Has(action)) missing.insert(action);
  for (ui::Action action : missing)
    EXPECT_TRUE(kActionsNotBuilt.contains(action)) << "unbound: " << ui::ActionName(action);
  for (ui::Action action : kActionsNotBuilt)
    EXPECT_TRUE(missing.contains(action)) << "listed as not built but registered or unused: " << ui::ActionName(action);
  for (const std::string& line : program.traced.lines)
    EXPECT_EQ(line.find("refused"), std::string::npos) << line;
}

// The program's stop steps go with it: a game that ends later stops nothing of it.
TEST(Wiring, TheStopStepsGoWithTheProgram) {
  { Wired program; }
  EXPECT_TRUE(engine::ProgramGames().StopForEndedGame().empty());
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
