#include "hotkeys/SystemKeys_win.h"

#include "common/Trace.h"
#include "ui/WindowClass_win.h"

namespace hotkeys {
namespace {

constexpr wchar_t kClass[] = L"LancheHotKeys";
constexpr UINT_PTR kWatchTimer = 1;
constexpr UINT kWatchPeriodMs = 150;
// Held down, a key fires once, not at the keyboard's repeat rate.
constexpr UINT kNoRepeat = 0x4000;

}  // namespace

SystemKeys::SystemKeys() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  ui::RegisterClassOnce(wc);
  window_.Reset(CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr));
  if (window_) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

SystemKeys::~SystemKeys() {
  if (!window_) return;
  KillTimer(window_.Get(), kWatchTimer);
  SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

bool SystemKeys::Register(int id, const KeyCombination& keys) {
  return window_ && ::RegisterHotKey(window_.Get(), id, (keys.modifiers & kModifierMask) | kNoRepeat, keys.key);
}

void SystemKeys::Unregister(int id) {
  if (window_) ::UnregisterHotKey(window_.Get(), id);
}

void SystemKeys::Watch(std::function<bool(HWND)> ours, std::function<void(bool)> changed,
                       std::function<void(int)> pressed) {
  ours_ = std::move(ours);
  changed_ = std::move(changed);
  pressed_ = std::move(pressed);
  known_ = -1;
  if (window_) SetTimer(window_.Get(), kWatchTimer, kWatchPeriodMs, nullptr);
  Check();
}

void SystemKeys::Check() {
  if (!ours_) return;
  const int now = ours_(GetForegroundWindow()) ? 1 : 0;
  if (now == known_) return;
  known_ = now;
  if (changed_) changed_(now == 1);
}

LRESULT CALLBACK SystemKeys::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<SystemKeys*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    switch (message) {
      case WM_TIMER:
        if (wParam == kWatchTimer) self->Check();
        return 0;
      case WM_HOTKEY:
        // The player may have switched away since the last look: a key another program
        // should have had is not used.
        self->Check();
        if (self->known_ == 1 && self->pressed_) self->pressed_(static_cast<int>(wParam));
        return 0;
    }
  } catch (...) {
    trace::CurrentException("the hot key window");
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace hotkeys
