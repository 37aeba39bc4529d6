#include "scanner/ScannerDialogs.h"

#include <memory>

#include "engine/SystemTarget.h"
#include "scanner/EditDialog.h"
#include "scanner/MemoryBrowser.h"
#include "ui/Event.h"
#include "ui/Ui.h"

namespace scanner {
namespace {

struct Dialogs {
  Dialogs(DialogTarget target, ui::Ui& ui) : edit(target), browser(target, ui) {}
  EditDialog edit;
  MemoryBrowser browser;
};

// The scanner window reaches the dialogs through the two Open functions, which carry no
// context of their own: the registered dialogs live here.
std::shared_ptr<Dialogs>& Registered() {
  static std::shared_ptr<Dialogs> dialogs;
  return dialogs;
}

}  // namespace

void OpenEditDialog(ui::Ui& ui, int row, EditMode mode) {
  if (std::shared_ptr<Dialogs> d = Registered()) d->edit.Open(ui, row, mode);
}

void OpenMemoryBrowser(ui::Ui& ui, int row) {
  if (std::shared_ptr<Dialogs> d = Registered()) d->browser.Open(ui, row);
}

void RegisterScannerDialogs(ui::HandlerRegistry& handlers, ui::Ui& ui) {
  RegisterScannerDialogs(handlers, ui, {&engine::SystemTargetMemory(), {}});
}

void RegisterScannerDialogs(ui::HandlerRegistry& handlers, ui::Ui& ui, DialogTarget target) {
  auto d = std::make_shared<Dialogs>(std::move(target), ui);
  Registered() = d;
  handlers.Register("EditDialogCreated", [d](ui::EventArgs& e) { d->edit.Created(e.ui); });
  handlers.Register("EditDialogOk", [d](ui::EventArgs& e) { d->edit.Ok(e.ui); });
  handlers.Register("EditDialogCancel", [d](ui::EventArgs& e) { d->edit.Cancel(e.ui); });
  handlers.Register("MemoryBrowserCreated", [d](ui::EventArgs& e) { d->browser.Created(e.ui); });
  handlers.Register("MemoryBrowserEditCell", [d](ui::EventArgs& e) { d->browser.EditCell(e.ui, e.item, e.column); });
  handlers.Register("MemoryBrowserEditDone", [d](ui::EventArgs& e) { d->browser.EditDone(e.ui); });
  handlers.Register("MemoryBrowserEditKeyUp", [d](ui::EventArgs& e) { d->browser.EditKeyUp(e.ui, e.key); });
  handlers.Register("MemoryBrowserDestroying", [d](ui::EventArgs& e) { d->browser.Destroying(e.ui); });
}

}  // namespace scanner
