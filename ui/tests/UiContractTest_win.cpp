// The Ui contract on the real windows.
#include <windows.h>

#include "ui/Win32Ui_win.h"
#include "ui/tests/UiContract.h"

namespace ui::contract {

std::unique_ptr<Ui> MakeContractUi(HandlerRegistry& handlers) {
  return std::make_unique<Win32Ui>(handlers, GetModuleHandleW(nullptr));
}

void Settle(Ui& ui) { ui.PumpMessages(); }

}  // namespace ui::contract
