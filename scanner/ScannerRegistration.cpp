/*
 * Routes the scanner window's events and pop-up commands to the methods of one Scanner. The
 * handlers hold no state of their own: they keep a pointer to the scanner and pass on at most the
 * row, column or control name of the event. Several operations, such as deleting or pulling
 * results, are bound both as a window action and as a pop-up command, and both ways end in the
 * same method.
 */
#include "scanner/ScannerRegistration.h"

#include <functional>

#include "menu/CommandRegistry.h"
#include "scanner/Scanner.h"
#include "ui/Event.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {

void RegisterScannerHandlers(menu::CommandRegistry& popupCommands, ui::HandlerRegistry& handlers, Scanner& scanner) {
  // The lambdas copy this pointer, so nothing they hold refers to this function's own variables
  // after it returns.
  Scanner* s = &scanner;
  // Captures the registry by reference, which is enough because it is called only within this
  // function; the action itself is moved into the registry.
  const auto on = [&handlers](ui::Action name, std::function<void(ui::EventArgs&)> action) {
    handlers.Register(name, std::move(action));
  };
  on(ui::Action::ScannerCreated, [s](ui::EventArgs&) { s->Opened(); });
  on(ui::Action::ScannerDestroying, [s](ui::EventArgs&) { s->Closing(); });
  on(ui::Action::ScannerFirstSearch, [s](ui::EventArgs&) { s->FirstSearch(); });
  on(ui::Action::ScannerNextSearch, [s](ui::EventArgs&) { s->NextSearch(); });
  on(ui::Action::ScannerCancelSearch, [s](ui::EventArgs&) { s->CancelSearch(); });
  on(ui::Action::ScannerSearchModeSelected, [s](ui::EventArgs&) { s->SearchModeChanged(); });
  // Both number-base buttons raise this one action, so the control's name decides: 单选框1 shows
  // decimal, and any other control shows hexadecimal.
  on(ui::Action::ScannerAddressBase, [s](ui::EventArgs& e) {
    if (e.control == ui::scanner::单选框1)
      s->ShowDecimal();
    else
      s->ShowHex();
  });
  on(ui::Action::ScannerDeleteSelectedResults, [s](ui::EventArgs&) { s->DeleteSelectedResults(); });
  on(ui::Action::ScannerDeleteAllResults, [s](ui::EventArgs&) { s->DeleteAllResults(); });
  on(ui::Action::ScannerPullResult, [s](ui::EventArgs& e) { s->PullResult(e.item); });
  on(ui::Action::ScannerPullSelectedResults, [s](ui::EventArgs&) { s->PullSelectedResults(); });
  on(ui::Action::ScannerPullAllResults, [s](ui::EventArgs&) { s->PullAllResults(); });
  on(ui::Action::ScannerInsertAddress, [s](ui::EventArgs&) { s->InsertAddress(); });
  on(ui::Action::ScannerInsertTypeSelected, [s](ui::EventArgs&) { s->InsertTypeChanged(); });
  on(ui::Action::ScannerLockAll, [s](ui::EventArgs&) { s->LockAll(); });
  on(ui::Action::ScannerLockSelected, [s](ui::EventArgs&) { s->LockSelected(); });
  on(ui::Action::ScannerUnlockAll, [s](ui::EventArgs&) { s->UnlockAll(); });
  // The "Locked" in this action name and the next two means the saved list as a whole: they reach
  // the saved-row methods, whether or not a row is locked.
  on(ui::Action::ScannerDeleteSelectedLocked, [s](ui::EventArgs&) { s->DeleteSelectedSaved(); });
  on(ui::Action::ScannerDeleteAllLocked, [s](ui::EventArgs&) { s->DeleteAllSaved(); });
  on(ui::Action::ScannerEditLockedEntry, [s](ui::EventArgs& e) { s->EditCell(e.item, e.column); });
  // Here the control name is passed on as the list, so one action can serve more than one list.
  on(ui::Action::ScannerShowRoughText, [s](ui::EventArgs& e) { s->ShowRoughText(e.control, e.item); });
  // The button under the saved list opens the browser at the current row, not bare.
  on(ui::Action::OpenMemoryBrowser, [s](ui::EventArgs&) { s->BrowseMemory(); });

  using menu::CommandId;
  // Pop-up commands carry no event arguments, so these methods get no row and have to find their
  // rows themselves. EditValue is reachable only from here.
  popupCommands.Register(CommandId::ScannerEditValue, [s] { s->EditValue(); });
  popupCommands.Register(CommandId::ScannerBrowseMemory, [s] { s->BrowseMemory(); });
  popupCommands.Register(CommandId::ScannerDeleteAllSaved, [s] { s->DeleteAllSaved(); });
  popupCommands.Register(CommandId::ScannerDeleteSelectedResults, [s] { s->DeleteSelectedResults(); });
  popupCommands.Register(CommandId::ScannerDeleteSelectedSaved, [s] { s->DeleteSelectedSaved(); });
  popupCommands.Register(CommandId::ScannerPullAllResults, [s] { s->PullAllResults(); });
}

}  // namespace scanner
