#pragma once
#include <windows.h>

namespace ui {

// A group box that is a real parent: it paints its own frame and background and passes
// its children's notices on to the top-level window, where the handlers are dispatched.
const wchar_t* RegisterGroupBoxClass(HINSTANCE instance);

}  // namespace ui
