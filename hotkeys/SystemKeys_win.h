#pragma once
#include <windows.h>

#include <functional>

#include "common/win/Owned.h"
#include "hotkeys/HotKeys.h"

namespace hotkeys {

// The system's hot keys on a message-only window of the window thread, and a look at the
// foreground window several times a second: the keys are ours only while the player works in
// the helper, so the watcher says when that begins and ends.
class SystemKeys final : public KeyRegistrar {
 public:
  SystemKeys();
  ~SystemKeys() override;
  SystemKeys(const SystemKeys&) = delete;
  SystemKeys& operator=(const SystemKeys&) = delete;

  bool Register(int id, const KeyCombination& keys) override;
  void Unregister(int id) override;

  // `ours`: whether the foreground window is one the keys work in; `changed` is told at
  // every change of that answer (and once at the start), `pressed` of every key.
  void Watch(std::function<bool(HWND foreground)> ours, std::function<void(bool)> changed,
             std::function<void(int)> pressed);
  // Looks at the foreground window now, as the watcher's timer does.
  void Check();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  win::Window window_;
  std::function<bool(HWND)> ours_;
  std::function<void(bool)> changed_;
  std::function<void(int)> pressed_;
  int known_ = -1;  // the last answer told: 0, 1, -1 none yet
};

}  // namespace hotkeys
