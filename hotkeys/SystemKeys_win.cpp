#include "hotkeys/SystemKeys_win.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "common/Trace.h"
#include "ui/WindowClass_win.h"

namespace hotkeys {
namespace {

constexpr wchar_t kClass[] = L"LancheHotKeys";
constexpr UINT_PTR kWatchTimer = 1;
// Held down, a key fires once, not at the keyboard's repeat rate.
constexpr UINT kNoRepeat = 0x4000;

// The win event callback carries no pointer of ours: each hook finds its watcher here.
std::mutex watchersLock;
std::vector<std::pair<HWINEVENTHOOK, SystemKeys*>> watchers;

SystemKeys* WatcherOf(HWINEVENTHOOK hook) {
  std::lock_guard lock(watchersLock);
  for (const auto& [known, keys] : watchers)
    if (known == hook) return keys;
  return nullptr;
}

void AddKey(std::vector<INPUT>& input, WORD key, bool up) {
  INPUT one{};
  one.type = INPUT_KEYBOARD;
  one.ki.wVk = key;
  one.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  // The arrows and Num / are extended keys: without the flag they read as the numpad's.
  const bool extended = (key >= VK_LEFT && key <= VK_DOWN) || key == VK_DIVIDE;
  one.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  input.push_back(one);
}

bool Down(WORD key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// A key the system took as our hot key while another window was in front, typed again for
// that window. The system has no way to hand a hot key on, so the registration goes first
// (else the key would come straight back here) and the key is sent again as input
// (SendInput). A modifier the player has let go of meanwhile is pressed around it; the key's
// own release follows unless the player still holds the key (its release is to come then).
// The system drops input meant for a program that runs with higher rights than ours.
void PassOn(HWND window, int id, const KeyCombination& keys) {
  ::UnregisterHotKey(window, id);
  struct Modifier {
    unsigned bit;
    WORD key;
  };
  constexpr Modifier kModifiers[] = {{kControl, VK_CONTROL}, {kShift, VK_SHIFT}, {kAlt, VK_MENU}};
  std::vector<INPUT> input;
  std::vector<WORD> pressedHere;
  for (const Modifier& modifier : kModifiers) {
    if ((keys.modifiers & modifier.bit) && !Down(modifier.key)) {
      AddKey(input, modifier.key, false);
      pressedHere.push_back(modifier.key);
    }
  }
  const auto key = static_cast<WORD>(keys.key);
  const bool held = Down(key);
  AddKey(input, key, false);
  if (!held) AddKey(input, key, true);
  for (auto it = pressedHere.rbegin(); it != pressedHere.rend(); ++it) AddKey(input, *it, true);
  const UINT sent = SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
  if (sent != input.size()) trace::Write("lanche: a hot key could not be passed on to the window in front");
}

}  // namespace

SystemKeys::SystemKeys(bool poll) : poll_(poll) {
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
  if (hook_) {
    const HWINEVENTHOOK hook = hook_.Get();
    hook_.Reset();
    std::lock_guard lock(watchersLock);
    std::erase_if(watchers, [&](const auto& watcher) { return watcher.first == hook; });
  }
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
                       std::function<void(int)> pressed, std::function<void()> looked) {
  ours_ = std::move(ours);
  changed_ = std::move(changed);
  pressed_ = std::move(pressed);
  looked_ = std::move(looked);
  known_ = -1;
  if (!hook_) {
    // Out of context: the notice comes as a message of this (the window) thread, for every
    // process's windows.
    hook_.Reset(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, &ForegroundChanged, 0, 0,
                                WINEVENT_OUTOFCONTEXT));
    if (hook_) {
      std::lock_guard lock(watchersLock);
      watchers.emplace_back(hook_.Get(), this);
    }
  }
  if (window_ && poll_) SetTimer(window_.Get(), kWatchTimer, noticed_ ? kPollAfterNoticeMs : kPollMs, nullptr);
  Check();
}

void SystemKeys::Check() {
  if (!ours_) return;
  const int now = ours_(GetForegroundWindow()) ? 1 : 0;
  if (now == known_) return;
  known_ = now;
  if (changed_) changed_(now == 1);
}

void SystemKeys::Pressed(int id, const KeyCombination& keys) {
  // The player may have switched away since the last notice or look: the keys are given back
  // now and this one goes on to the window in front.
  Check();
  if (known_ == 1) {
    if (pressed_) pressed_(id);
  } else {
    PassOn(window_.Get(), id, keys);
  }
}

void CALLBACK SystemKeys::ForegroundChanged(HWINEVENTHOOK hook, DWORD event, HWND, LONG, LONG, DWORD, DWORD) {
  if (event != EVENT_SYSTEM_FOREGROUND) return;
  SystemKeys* self = WatcherOf(hook);
  if (!self) return;
  try {
    if (!self->noticed_ && self->poll_ && self->window_) {
      // This system tells: the look is only a fallback now.
      self->noticed_ = true;
      SetTimer(self->window_.Get(), kWatchTimer, kPollAfterNoticeMs, nullptr);
    }
    self->Check();
  } catch (...) {
    trace::CurrentException("the foreground notice of the hot keys");
  }
}

LRESULT CALLBACK SystemKeys::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<SystemKeys*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    switch (message) {
      case WM_TIMER:
        if (wParam == kWatchTimer) {
          self->Check();
          if (self->looked_) self->looked_();
        }
        return 0;
      case WM_HOTKEY:
        // lParam: the modifiers in the low word, the virtual key in the high one.
        self->Pressed(static_cast<int>(wParam), {LOWORD(lParam) & kModifierMask, HIWORD(lParam)});
        return 0;
    }
  } catch (...) {
    trace::CurrentException("the hot key window");
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace hotkeys
