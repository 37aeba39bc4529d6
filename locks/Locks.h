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
  // The same as one text, the parts joined with "、".
  std::string StopForEndedGameText();
  // The program's end: the workers stop and are waited for; nothing more is written.
  void StopWorkers() {
    levelSkip.EndLockPass();
    wantedOrder.StopWorker();
  }
};

// Binds the dungeon band, the character-lock group, the flow of "无限通缉令修改" and the stop
// of restore code 100 to `state`. The context and the state must outlive both registries.
void RegisterLockHandlers(ui::HandlerRegistry& handlers, LockState& state, catalogue::RunnerContext& context);

}  // namespace locks
