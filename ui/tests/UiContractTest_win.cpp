// The Ui contract on the real windows.
#include <windows.h>

#include "ui/Win32Ui_win.h"
#include "ui/tests/UiContract.h"

namespace ui::contract {
namespace {

struct Win32 {
  static std::unique_ptr<Ui> Make(HandlerRegistry& handlers) {
    return std::make_unique<Win32Ui>(handlers, GetModuleHandleW(nullptr));
  }
  static void Settle(Ui& ui) { ui.PumpMessages(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, UiContract, Win32);

}  // namespace
}  // namespace ui::contract
