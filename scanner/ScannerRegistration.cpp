#include "scanner/ScannerRegistration.h"

#include <memory>
#include <vector>

#include "engine/SystemTarget.h"
#include "menu/CommandRegistry.h"
#include "scanner/Scanner.h"
#include "ui/Event.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {

void RegisterScannerHandlers(Scanner& scanner, ui::HandlerRegistry& handlers, menu::CommandRegistry& popupCommands) {
  Scanner* s = &scanner;
  const auto on = [&handlers](const char* name, std::function<void(ui::EventArgs&)> action) {
    handlers.Register(name, std::move(action));
  };
  on("ScannerCreated", [s](ui::EventArgs&) { s->Opened(); });
  on("ScannerDestroying", [s](ui::EventArgs&) { s->Closing(); });
  on("ScannerFirstSearch", [s](ui::EventArgs&) { s->FirstSearch(); });
  on("ScannerNextSearch", [s](ui::EventArgs&) { s->NextSearch(); });
  on("ScannerCancelSearch", [s](ui::EventArgs&) { s->CancelSearch(); });
  on("ScannerSearchModeSelected", [s](ui::EventArgs&) { s->SearchModeChanged(); });
  on("ScannerAddressBase", [s](ui::EventArgs& e) {
    if (e.control == ui::scanner::单选框1)
      s->ShowDecimal();
    else
      s->ShowHex();
  });
  on("ScannerDeleteSelectedResults", [s](ui::EventArgs&) { s->DeleteSelectedResults(); });
  on("ScannerDeleteAllResults", [s](ui::EventArgs&) { s->DeleteAllResults(); });
  on("ScannerPullResult", [s](ui::EventArgs& e) { s->PullResult(e.item); });
  on("ScannerPullSelectedResults", [s](ui::EventArgs&) { s->PullSelectedResults(); });
  on("ScannerPullAllResults", [s](ui::EventArgs&) { s->PullAllResults(); });
  on("ScannerInsertAddress", [s](ui::EventArgs&) { s->InsertAddress(); });
  on("ScannerInsertTypeSelected", [s](ui::EventArgs&) { s->InsertTypeChanged(); });
  on("ScannerLockAll", [s](ui::EventArgs&) { s->LockAll(); });
  on("ScannerLockSelected", [s](ui::EventArgs&) { s->LockSelected(); });
  on("ScannerUnlockAll", [s](ui::EventArgs&) { s->UnlockAll(); });
  on("ScannerDeleteSelectedLocked", [s](ui::EventArgs&) { s->DeleteSelectedSaved(); });
  on("ScannerDeleteAllLocked", [s](ui::EventArgs&) { s->DeleteAllSaved(); });
  on("ScannerEditLockedEntry", [s](ui::EventArgs& e) { s->EditCell(e.item, e.column); });
  on("ScannerShowRoughText", [s](ui::EventArgs& e) { s->ShowRoughText(e.control, e.item); });
  // The button under the saved list opens the browser at the current row, not bare.
  on("OpenMemoryBrowser", [s](ui::EventArgs&) { s->BrowseMemory(); });

  using menu::CommandId;
  popupCommands.Register(CommandId::ScannerEditValue, [s] { s->EditValue(); });
  popupCommands.Register(CommandId::ScannerBrowseMemory, [s] { s->BrowseMemory(); });
  popupCommands.Register(CommandId::ScannerDeleteAllSaved, [s] { s->DeleteAllSaved(); });
  popupCommands.Register(CommandId::ScannerDeleteSelectedResults, [s] { s->DeleteSelectedResults(); });
  popupCommands.Register(CommandId::ScannerDeleteSelectedSaved, [s] { s->DeleteSelectedSaved(); });
  popupCommands.Register(CommandId::ScannerPullAllResults, [s] { s->PullAllResults(); });
}

Scanner& RegisterScanner(ui::HandlerRegistry& handlers, menu::CommandRegistry& popupCommands, ui::Ui& ui,
                         engine::GameTracker& games) {
  // Handlers keep pointers to it for the rest of the program.
  static std::vector<std::unique_ptr<Scanner>> scanners;
  scanners.push_back(std::make_unique<Scanner>(ui, engine::SystemTargetMemory()));
  Scanner* scanner = scanners.back().get();
  RegisterScannerHandlers(*scanner, handlers, popupCommands);
  games.OnGameEnd([scanner] { return scanner->StopForEndedGame(); });
  return *scanner;
}

}  // namespace scanner
