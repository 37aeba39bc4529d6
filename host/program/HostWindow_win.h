#pragma once
#include <windows.h>

namespace host {

// The host's only window: title, place and size fixed, created hidden with the normal
// fixed border (title bar, not resizable). Closing it ends the host.
inline constexpr wchar_t kHostWindowTitle[] = L"岚澈_内嵌窗口";
inline constexpr RECT kHostWindowBounds = {50, 50, 50 + 1043, 50 + 707};
inline constexpr RECT kHostViewBounds = {0, 0, 1040, 680};

HWND CreateHostWindow(HINSTANCE instance);

// Switches between no border (no title bar either) and the normal fixed border, keeping
// the window where it is.
void SetHostBorder(HWND window, bool bordered);

}  // namespace host
