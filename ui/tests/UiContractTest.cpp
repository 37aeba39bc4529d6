// The Ui contract on the headless backend.
#include "ui/testing/HeadlessUi.h"
#include "ui/tests/UiContract.h"

namespace ui::contract {
namespace {

struct Headless {
  static std::unique_ptr<Ui> Make(HandlerRegistry& handlers) { return std::make_unique<HeadlessUi>(handlers); }
  static void Settle(Ui&) {}
};

INSTANTIATE_TYPED_TEST_SUITE_P(Headless, UiContract, Headless);

}  // namespace
}  // namespace ui::contract
