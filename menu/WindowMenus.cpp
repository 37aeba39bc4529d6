/*
 * Pairs the main and scanner menu trees with a command registry and a first id each, and ties
 * three UI actions to their pop-ups.
 */
#include "menu/WindowMenus.h"

#include "ui/Definitions.h"
#include "ui/Event.h"

namespace menu {

WindowMenus::WindowMenus(ui::Ui& ui)
    : main_(ui, std::string(ui::kMainWindow), MainMenuTree(), mainCommands_, kMainMenuFirstId),
      scanner_(ui, std::string(ui::kScannerWindow), ScannerMenuTree(), scannerCommands_,
               kScannerMenuFirstId) {}

// The handlers capture this, so the object must outlive their use.
void WindowMenus::RegisterPopupHandlers(ui::HandlerRegistry& handlers) {
  handlers.Register(ui::Action::ShowRestoreMenu, [this](ui::EventArgs&) { main_.ShowPopup(0); });
  handlers.Register(ui::Action::ScannerLockMenu, [this](ui::EventArgs&) { scanner_.ShowPopup(0); });
  handlers.Register(ui::Action::ScannerResultMenu, [this](ui::EventArgs&) { scanner_.ShowPopup(1); });
}

}  // namespace menu
