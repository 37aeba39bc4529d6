#pragma once
#include <windows.h>

#include <functional>
#include <string_view>

namespace ui {
class Ui;
}

namespace skin {

// The real window of a control, nullptr when there is none.
using ControlWindowLookup = std::function<HWND(std::string_view window, std::string_view control)>;

// Puts the program's look on every window of the program made on this thread: those open
// now and, through a thread-local creation hook, every one opened later. Only the first
// call attaches; nothing is written to disk and no library is loaded. `ui` and `controls`
// must outlive the windows.
void AttachLook(ui::Ui& ui, ControlWindowLookup controls);

}  // namespace skin
