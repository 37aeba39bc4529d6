#pragma once
#include <string>
#include <vector>

#include "catalogue/Runner.h"
#include "locks/LevelSkip.h"
#include "locks/WantedOrderLock.h"

namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

namespace locks {

// What the value locks keep for as long as the program runs.
struct LockState {
  explicit LockState(const catalogue::RunnerContext& context, WantedOrderLock::Pause pause = {})
      : levelSkip(context), wantedOrder(context.memory, std::move(pause), context.game) {}
  LevelSkip levelSkip;
  WantedOrderLock wantedOrder;

  // The game has ended: what runs for it stops without a last write. Names what stopped.
  std::vector<std::string> StopForEndedGame();
};

// Binds the dungeon band, the character-lock group, the flow of "无限通缉令修改" and the stop
// of restore code 100 to `state`. The context and the state must outlive both registries.
void RegisterLockHandlers(ui::HandlerRegistry& handlers, catalogue::RunnerContext& context, LockState& state);

// The same over a state of its own, kept until the program ends; the wanted-order worker is
// stopped and joined then. `ui` is the windows the context works on. Their stop at the end
// of a game is handed to `games`.
void RegisterLocks(ui::HandlerRegistry& handlers, catalogue::RunnerContext& context, ui::Ui& ui,
                   engine::GameTracker& games);

}  // namespace locks
