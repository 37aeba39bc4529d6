#pragma once
#include <functional>

#include "app/AppServices.h"

namespace common {
class Jobs;
}
namespace launcher {
class HostLauncher;
}
namespace ui {
class Win32Ui;
}

namespace app {

// The real services: the launcher for the game host, WinINet for pages (a page nobody reads
// on a thread of `pageVisits`; the pages start-up waits for on threads of `startUpFetches`,
// 窗口_启动 painting meanwhile), the program's own look, and ExitProcess. All references
// must outlive the program's windows.
AppServices ProgramServices(launcher::HostLauncher& launcher, ui::Win32Ui& windows, common::Jobs& pageVisits,
                            common::Jobs& startUpFetches, std::function<void()> mainWindowOpened);

}  // namespace app
