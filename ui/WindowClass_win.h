#pragma once
#include <windows.h>

namespace ui {

// Registers the class unless the module has it already (from an earlier window set, say).
inline void RegisterClassOnce(const WNDCLASSEXW& wc) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (!GetClassInfoExW(wc.hInstance, wc.lpszClassName, &known)) RegisterClassExW(&wc);
}

}  // namespace ui
