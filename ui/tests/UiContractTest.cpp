// The Ui contract on the headless backend.
#include "ui/testing/HeadlessUi.h"
#include "ui/tests/UiContract.h"

namespace ui::contract {

std::unique_ptr<Ui> MakeContractUi(HandlerRegistry& handlers) { return std::make_unique<HeadlessUi>(handlers); }
void Settle(Ui&) {}

}  // namespace ui::contract
