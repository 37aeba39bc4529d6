#pragma once
#include <functional>


namespace menu {
class WindowMenus;
}
namespace ui {
class HandlerRegistry;
class Win32Ui;
}  // namespace ui

namespace app {

// Connects every feature of the helper to the windows: the handlers named in the window
// definitions and the commands of both menus. The one place where the modules meet; the
// registries, menus and windows must outlive the program's message loop. Returns the call
// that stops the workers acting on the windows (the embedding, the game page loads), waits
// for them and then ends the run's hosts and removes their file: made once the message
// loop is over, before the windows go.
std::function<void()> WireHelper(ui::HandlerRegistry& handlers, menu::WindowMenus& menus, ui::Win32Ui& windows);

}  // namespace app
