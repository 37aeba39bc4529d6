#pragma once
#include <windows.h>

namespace hotkeys {

// Ctrl+F9 typed on the keyboard, as the system delivers it to whoever is in front (tests only).
inline void TypeControlF9() {
  INPUT input[4]{};
  const WORD keys[4] = {VK_CONTROL, VK_F9, VK_F9, VK_CONTROL};
  for (int i = 0; i < 4; ++i) {
    input[i].type = INPUT_KEYBOARD;
    input[i].ki.wVk = keys[i];
    input[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  SendInput(4, input, sizeof(INPUT));
}

}  // namespace hotkeys
