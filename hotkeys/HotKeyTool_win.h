#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/CommandKey.h"
#include "hotkeys/HotKeys.h"

namespace menu {
class WindowMenus;
}
namespace ui {
class Ui;
}

namespace hotkeys {

// The hot keys of the helper: the bindings kept in the user's settings file, the keys
// registered while 窗口_主 (or the game embedded in it) is the foreground window, and the
// window "快捷键设置" opened by the menu command of that name or for one command from the
// command finder. Made and destroyed on the window thread; the menus and the windows must
// outlive it.
class HotKeyTool {
 public:
  // `settingsFolder`: where the settings file lives (empty: the user's application data
  // folder, in a folder named after the program; where the system names none, the bindings
  // hold for the run only); `hostWindow` gives the game host embedded
  // in 窗口_主 (0: none); `suggested`: the fixed keys of the suggested set.
  HotKeyTool(menu::WindowMenus& menus, ui::Ui& windows, std::function<std::uint64_t()> hostWindow,
             std::wstring settingsFolder = {}, std::vector<SuggestedKey> suggested = {});
  ~HotKeyTool();
  HotKeyTool(const HotKeyTool&) = delete;
  HotKeyTool& operator=(const HotKeyTool&) = delete;

  // Opens "快捷键设置" over 窗口_主, with `command` chosen when given.
  void Open(const std::optional<common::CommandKey>& command = std::nullopt);
  HotKeys& hotKeys();
  // Looks at the foreground window now (the watcher does so several times a second).
  void CheckForeground();

 private:
  class Program;
  std::unique_ptr<Program> program_;
};

// The window "快捷键设置" when it is open, else nullptr (tests and screenshots).
HWND HotKeyWindow();

// The controls of that window by their ids (GetDlgItem).
enum HotKeyWindowControl : int {
  kCommandText = 10,  // the chosen command
  kKeyControl,        // the system's hot key control
  kSetButton,         // "设置"
  kClearButton,       // "清除"
  kBindingList,       // every binding: command path, key
  kMessageText,       // what the last button did, or why it did nothing
  kSuggestButton,     // "推荐设置"
  kClearAllButton,    // "全部清除"
  kCloseButton,       // "关闭"
};

}  // namespace hotkeys
