#pragma once
#include <cstdint>
#include <vector>

#include "catalogue/Runner.h"
#include "engine/Game.h"
#include "engine/testing/FakeTargetMemory.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"

namespace catalogue {

// A runner context over the headless windows, with the main window open, and a 32-bit fake
// host whose game the test moves on (`target`, `pageLoad`). Waits are recorded, not waited;
// the clock is the test's own (context.ticks).
struct FakeGameContext {
  static constexpr std::uint32_t kTarget = 4242;
  static constexpr engine::TargetAddress kBase = 0x10000;

  ui::HandlerRegistry handlers;
  ui::HeadlessUi ui{handlers};
  engine::FakeTargetMemory memory{32};
  engine::FakeProcess& process = memory.AddProcess(kTarget);
  RunnerContext context{ui, memory};
  std::uint32_t target = kTarget;
  std::uint64_t pageLoad = 0;
  std::vector<int> waits;

  FakeGameContext() {
    ui.OpenWindow(ui::kMainWindow);
    context.game = [this] { return engine::Game{target, 0, pageLoad}; };
    context.wait = [this](int ms) { waits.push_back(ms); };
  }
  FakeGameContext(const FakeGameContext&) = delete;
  FakeGameContext& operator=(const FakeGameContext&) = delete;
};

}  // namespace catalogue
