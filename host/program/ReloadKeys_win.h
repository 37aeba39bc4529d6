#pragma once
#include <windows.h>

namespace host {

// The keys with which a browser reloads its page: F5 (with any modifier), the keyboard's
// refresh key and Ctrl+R.
inline bool IsReloadKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
  return message.wParam == VK_F5 || message.wParam == VK_BROWSER_REFRESH ||
         (message.wParam == 'R' && GetKeyState(VK_CONTROL) < 0);
}

}  // namespace host
