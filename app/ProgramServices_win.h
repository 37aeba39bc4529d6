#pragma once
#include <functional>

#include "app/AppServices.h"

class HostLauncher;
namespace ui {
class Win32Ui;
}

namespace app {

// The real services: the launcher for the game host, WinINet for pages, the program's own
// look, and ExitProcess. All references must outlive the program's windows.
AppServices ProgramServices(HostLauncher& launcher, ui::Win32Ui& windows, std::function<void()> mainWindowOpened);

}  // namespace app
