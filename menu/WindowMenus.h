#pragma once
#include "menu/CommandRegistry.h"
#include "menu/MenuBinding.h"

namespace ui {
class Ui;
class HandlerRegistry;
}  // namespace ui

namespace menu {

// The menus of the helper's windows: 窗口_主's menu bar with its restore pop-up, and the
// two pop-ups of 窗口_扫描器. Modules register their commands in mainCommands() (keys of
// MainMenuTree()) or scannerCommands() (keys of ScannerMenuTree()) at start-up.
class WindowMenus {
 public:
  explicit WindowMenus(ui::Ui& ui);

  CommandRegistry& mainCommands() { return mainCommands_; }
  CommandRegistry& scannerCommands() { return scannerCommands_; }

  // Binds the pop-ups to the right-button events of the definitions: "ShowRestoreMenu"
  // (列表框_还原修改), "ScannerLockMenu" (超级列表框2), "ScannerResultMenu" (超级列表框1).
  void RegisterPopupHandlers(ui::HandlerRegistry& handlers);
  // Puts the menu bar on 窗口_主; call after each opening of the window.
  bool AttachMainMenu() { return main_.Attach(); }

  MenuBinding& main() { return main_; }
  MenuBinding& scanner() { return scanner_; }

 private:
  CommandRegistry mainCommands_;
  CommandRegistry scannerCommands_;
  MenuBinding main_;
  MenuBinding scanner_;
};

}  // namespace menu
