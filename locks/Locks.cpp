#include "locks/Locks.h"

#include <memory>
#include <string>
#include <vector>

#include "locks/CharacterLock.h"
#include "locks/WantedOrderFlow.h"
#include "ui/Event.h"

namespace locks {

void RegisterLockHandlers(ui::HandlerRegistry& handlers, catalogue::RunnerContext& context, LockState& state) {
  LevelSkip* skip = &state.levelSkip;
  WantedOrderLock* wanted = &state.wantedOrder;
  const catalogue::RunnerContext* c = &context;

  handlers.Register("LevelSkipSearch", [skip](ui::EventArgs&) { skip->DungeonSearch(); });
  handlers.Register("ToggleLevelSkipLock", [skip](ui::EventArgs&) { skip->ToggleDungeonLock(); });
  handlers.Register("LevelSkipLockTick", [skip](ui::EventArgs&) { skip->DungeonLockTick(); });
  handlers.Register("RestartLevelSkipSearch", [skip](ui::EventArgs&) { skip->Restart(); });
  handlers.Register("LeaveLevelSkip", [skip](ui::EventArgs&) { skip->Leave(); });

  handlers.Register("CharacterLock", [c](ui::EventArgs&) { CharacterLock(*c); });
  handlers.Register("CharacterLockRestore", [](ui::EventArgs& args) { RelabelCharacterLock(args.ui); });
  // The windows keep the radio pair exclusive; the lock reads it when it runs.
  handlers.Register("CharacterLockPlayer", [](ui::EventArgs&) {});

  context.guidedFlows[std::string(kWantedOrderCommand)] = [c, wanted](const catalogue::PatchEntry& entry) {
    RunWantedOrderFlow(*c, *wanted, entry);
  };
  context.stopWantedOrderLock = [wanted] { wanted->StopWantedOrderLock(); };
}

std::vector<std::string> LockState::StopForEndedGame() {
  std::vector<std::string> stopped;
  for (std::string what : {levelSkip.StopForEndedGame(), wantedOrder.StopForEndedGame()})
    if (!what.empty()) stopped.push_back(std::move(what));
  return stopped;
}

void RegisterLocks(ui::HandlerRegistry& handlers, catalogue::RunnerContext& context, ui::Ui& ui,
                   engine::GameTracker& games) {
  (void)ui;  // the handlers reach the windows through the context and their events
  // Destroyed at program end, after the windows: the only worker touches no window and is
  // joined then.
  static std::vector<std::unique_ptr<LockState>> states;
  states.push_back(std::make_unique<LockState>(context));
  LockState* state = states.back().get();
  RegisterLockHandlers(handlers, context, *state);
  games.OnGameEnd([state] {
    std::string text;
    for (const std::string& what : state->StopForEndedGame()) text += (text.empty() ? "" : "、") + what;
    return text;
  });
}

}  // namespace locks
