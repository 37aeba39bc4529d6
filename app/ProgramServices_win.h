#pragma once
#include <functional>

#include "app/AppServices.h"

namespace launcher {
class HostLauncher;
}
namespace ui {
class Win32Ui;
}

namespace app {

// The real services: the launcher for the game host, WinINet for pages, the program's own
// look, and ExitProcess. All references must outlive the program's windows.
AppServices ProgramServices(launcher::HostLauncher& launcher, ui::Win32Ui& windows, std::function<void()> mainWindowOpened);

}  // namespace app
