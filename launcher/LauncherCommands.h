#pragma once
#include <string>


namespace menu {
class CommandRegistry;
}
namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

namespace launcher {

class HostLauncher;

// Hooks the host management of 窗口_主 to the launcher: the "辅助管理" menu commands, the
// buttons of the group "网页跳转" ("JumpToAddress", "FetchLatestGameAddress") and the
// window's "MainWindowCreated" event (DiscoverHost). The launcher must outlive both.
void RegisterLauncherCommands(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers,
                              HostLauncher& launcher);

}  // namespace launcher
