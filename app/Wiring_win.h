#pragma once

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
// registries, menus and windows must outlive the program's message loop.
void WireHelper(ui::HandlerRegistry& handlers, menu::WindowMenus& menus, ui::Win32Ui& windows);

}  // namespace app
