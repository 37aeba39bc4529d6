/*
 * Connects window actions to the locks held in the shared state and to the character lock, and
 * gathers the names of what stopped when a game ends. The handlers capture plain pointers, so they
 * act on the live state and not on copies. The wanted-order lock is reached through the context
 * instead: a guided flow starts it and a callback stops it.
 */
#include "locks/Locks.h"

#include <string>
#include <vector>

#include "locks/CharacterLock.h"
#include "locks/WantedOrderFlow.h"
#include "ui/Event.h"

namespace locks {

void RegisterLockHandlers(ui::HandlerRegistry& handlers, LockState& state, catalogue::RunnerContext& context) {
  LevelSkip* skip = &state.levelSkip;
  WantedOrderLock* wanted = &state.wantedOrder;
  const catalogue::RunnerContext* c = &context;

  handlers.Register(ui::Action::LevelSkipSearch, [skip](ui::EventArgs&) { skip->DungeonSearch(); });
  handlers.Register(ui::Action::ToggleLevelSkipLock, [skip](ui::EventArgs&) { skip->ToggleDungeonLock(); });
  handlers.Register(ui::Action::LevelSkipLockTick, [skip](ui::EventArgs&) { skip->DungeonLockTick(); });
  handlers.Register(ui::Action::RestartLevelSkipSearch, [skip](ui::EventArgs&) { skip->Restart(); });
  handlers.Register(ui::Action::LeaveLevelSkip, [skip](ui::EventArgs&) { skip->Leave(); });

  handlers.Register(ui::Action::CharacterLock, [c](ui::EventArgs&) { CharacterLock(*c); });
  handlers.Register(ui::Action::CharacterLockRestore, [](ui::EventArgs& args) { RelabelCharacterLock(args.ui); });
  // The windows keep the radio pair exclusive; the lock reads it when it runs.
  handlers.Register(ui::Action::CharacterLockPlayer, [](ui::EventArgs&) {});

  context.guidedFlows[std::string(kWantedOrderCommand)] = [c, wanted](const catalogue::PatchEntry& entry) {
    RunWantedOrderFlow(*c, *wanted, entry);
  };
  context.stopWantedOrderLock = [wanted] { wanted->StopWantedOrderLock(); };
}

std::vector<std::string> LockState::StopForEndedGame() {
  std::vector<std::string> stopped;
  // Both calls run while the braced list is built, level skip first, so the second lock is stopped
  // whatever the first one returns.
  for (std::string what : {levelSkip.StopForEndedGame(), wantedOrder.StopForEndedGame()})
    if (!what.empty()) stopped.push_back(std::move(what));
  return stopped;
}

std::string LockState::StopForEndedGameText() {
  std::string text;
  // The separator goes before every name but the first: two stopped locks give 跳关锁定、无限通缉令, none
  // gives an empty text.
  for (const std::string& what : StopForEndedGame()) text += (text.empty() ? "" : "、") + what;
  return text;
}

}  // namespace locks
