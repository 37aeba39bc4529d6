#include "scanner/ScannerDialogs.h"

#include "ui/Ui.h"

namespace scanner {

// Placeholders until the dialogs exist: they open nothing.
void OpenEditDialog(ui::Ui&, int, EditMode) {}
void OpenMemoryBrowser(ui::Ui&, int) {}

}  // namespace scanner
