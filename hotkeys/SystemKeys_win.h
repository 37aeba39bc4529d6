#pragma once
#include <windows.h>

#include <functional>

#include "common/win/Owned.h"
#include "hotkeys/HotKeys.h"

namespace hotkeys {

// The system's hot keys on a message-only window of the window thread, and the foreground
// window watched: the keys are ours only while the player works in the helper, so the watcher
// says when that begins and ends. The system tells of every change of the foreground window
// (a win event hook); a look now and then stays for the changes it does not tell of (another
// desktop, a system that sends no such notice).
class SystemKeys final : public KeyRegistrar {
 public:
  // How often the foreground window is looked at until the system has told of a change, and after.
  static constexpr unsigned kPollMs = 150;
  static constexpr unsigned kPollAfterNoticeMs = 1000;

  // `poll`: false looks only when the system tells (tests of the notice).
  explicit SystemKeys(bool poll = true);
  ~SystemKeys() override;
  SystemKeys(const SystemKeys&) = delete;
  SystemKeys& operator=(const SystemKeys&) = delete;

  bool Register(int id, const KeyCombination& keys) override;
  void Unregister(int id) override;

  // `ours`: whether the foreground window is one the keys work in; `changed` is told at
  // every change of that answer (and once at the start), `pressed` of every key pressed
  // while it is ours. A key pressed while another window is in front goes on to that window.
  // `looked` is told after each of the periodic looks.
  void Watch(std::function<bool(HWND foreground)> ours, std::function<void(bool)> changed,
             std::function<void(int)> pressed, std::function<void()> looked = {});
  // Looks at the foreground window now, as the watcher does.
  void Check();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void CALLBACK ForegroundChanged(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child,
                                         DWORD thread, DWORD time);
  void Pressed(int id, const KeyCombination& keys);

  win::Window window_;
  win::WinEventHook hook_;
  bool poll_;
  bool noticed_ = false;  // the system has told of a change at least once
  std::function<bool(HWND)> ours_;
  std::function<void(bool)> changed_;
  std::function<void(int)> pressed_;
  std::function<void()> looked_;
  int known_ = -1;  // the last answer told: 0, 1, -1 none yet
};

}  // namespace hotkeys
