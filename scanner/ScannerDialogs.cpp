/*
 * Keeps the scanner window's two dialogs together and routes calls to them. Each ScannerDialogs
 * enters itself in a list when built and leaves it when destroyed. The free Open functions take
 * the last entry, so a newer instance answers until it dies and the one before it then answers
 * again; with an empty list they do nothing. The registered handlers skip the list and go straight
 * to the instance they were given.
 */
#include "scanner/ScannerDialogs.h"

#include <memory>
#include <vector>

#include "scanner/EditDialog.h"
#include "scanner/MemoryBrowser.h"
#include "ui/Event.h"
#include "ui/Ui.h"

namespace scanner {
namespace {

// The scanner window reaches the dialogs through the two Open functions, which carry no
// context of their own.
std::vector<ScannerDialogs*> live;

}  // namespace

ScannerDialogs::ScannerDialogs(DialogTarget target, ui::Ui& ui)
    : ui_(ui), edit_(std::make_unique<EditDialog>(target)), browser_(std::make_unique<MemoryBrowser>(target, ui)) {
  // Listed only once both dialogs exist, so the Open functions cannot reach a half-built instance.
  live.push_back(this);
}

// Removal is by value, not from the end, so instances may die in any order.
ScannerDialogs::~ScannerDialogs() { std::erase(live, this); }

// Takes the same path as the MemoryBrowserDestroying handler, with the stored ui_ because no event
// supplies one here.
void ScannerDialogs::StopWorkers() { browser_->Destroying(ui_); }

void OpenEditDialog(ui::Ui& ui, int row, EditMode mode, SavedRowOwner* owner) {
  if (!live.empty()) live.back()->edit().Open(ui, row, mode, owner);
}

void OpenMemoryBrowser(ui::Ui& ui, int row, const SavedRowOwner* owner) {
  if (!live.empty()) live.back()->browser().Open(ui, row, owner);
}

void RegisterScannerDialogs(ui::HandlerRegistry& handlers, ScannerDialogs& dialogs) {
  ScannerDialogs* d = &dialogs;
  handlers.Register(ui::Action::EditDialogCreated, [d](ui::EventArgs& e) { d->edit().Created(e.ui); });
  handlers.Register(ui::Action::EditDialogOk, [d](ui::EventArgs& e) { d->edit().Ok(e.ui); });
  handlers.Register(ui::Action::EditDialogCancel, [d](ui::EventArgs& e) { d->edit().Cancel(e.ui); });
  handlers.Register(ui::Action::MemoryBrowserCreated, [d](ui::EventArgs& e) { d->browser().Created(e.ui); });
  handlers.Register(ui::Action::MemoryBrowserEditCell,
                    [d](ui::EventArgs& e) { d->browser().EditCell(e.ui, e.item, e.column); });
  handlers.Register(ui::Action::MemoryBrowserEditDone, [d](ui::EventArgs& e) { d->browser().EditDone(e.ui); });
  handlers.Register(ui::Action::MemoryBrowserEditKeyUp, [d](ui::EventArgs& e) { d->browser().EditKeyUp(e.ui, e.key); });
  handlers.Register(ui::Action::MemoryBrowserDestroying, [d](ui::EventArgs& e) { d->browser().Destroying(e.ui); });
}

}  // namespace scanner
