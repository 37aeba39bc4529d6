#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "common/CommandKey.h"

namespace menu {
class CommandRegistry;
class WindowMenus;
}
namespace ui {
class Ui;
}

// The "查找功能" tool window of 窗口_主.
namespace finder {

// Ctrl+F while 窗口_主 (or a control in it) has the focus opens "查找功能": an edit box
// over the list of matching commands. Enter or a double-click runs the selected command
// through the main menu's own dispatch; Esc closes the window. Every command dispatched
// through the main menu's registry goes on the recent list. Made and destroyed on the window
// thread; the menus and the windows must outlive it.
class FinderTool {
 public:
  FinderTool(menu::WindowMenus& menus, ui::Ui& windows);
  ~FinderTool();
  FinderTool(const FinderTool&) = delete;
  FinderTool& operator=(const FinderTool&) = delete;

  // The button "快捷键…" beside the edit box closes the finder and hands the chosen command
  // (greyed ones too) to `bindKey`; without it there is no button.
  void SetBindKey(std::function<void(const common::CommandKey&)> bindKey);

 private:
  class Program;
  menu::CommandRegistry& commands_;
  std::unique_ptr<Program> program_;
  int observer_ = 0;
};

// The finder window when it is open, else nullptr (tests and screenshots).
HWND FinderWindow();

}  // namespace finder
