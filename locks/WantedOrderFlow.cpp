#include "locks/WantedOrderFlow.h"

#include <string>


namespace locks {

namespace {

constexpr std::string_view kNoWantedOrderText = "修改失败[未找到通缉令数据，请先接受通缉令]";

}  // namespace

void RunWantedOrderFlow(const catalogue::RunnerContext& context, WantedOrderLock& lock, const catalogue::PatchEntry& entry) {
  if (entry.confirmText && !catalogue::AskToGoOn(context.ui, *entry.confirmText)) return;
  const std::uint64_t start = context.Now();
  ui::ShowStatus(context.ui, entry.runningText);
  if (!catalogue::RequireTarget(context)) return;
  const engine::Game game = context.Game();
  lock.StartWantedOrderLock(game, context.PassYield());
  // No record, or the game ended while the search let messages through: nothing is held (the
  // addresses of an earlier start may still be listed), and an item would restore nothing.
  if (!lock.Running()) {
    if (engine::GameMemory(context.memory, game, context.game).Current())
      catalogue::ShowFailure(context, kNoWantedOrderText);
    else
      catalogue::ShowFailure(context, "修改失败" + std::string(catalogue::GameEndedReason(context)));
    return;
  }
  if (entry.restoreCaption) ui::AddRestoreItem(context.ui, *entry.restoreCaption, entry.restoreCode.value_or(-1));
  catalogue::NoteEntryChanged(context, entry);
  catalogue::ShowDoneWithSeconds(context, entry.doneText, start);
}

}  // namespace locks
