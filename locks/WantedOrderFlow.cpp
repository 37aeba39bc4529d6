/*
 * Runs one catalogue entry from its question to its done text and starts the wanted-order lock in
 * between; an early return leaves no restore item behind.
 */
#include "locks/WantedOrderFlow.h"


namespace locks {

namespace {

constexpr std::string_view kNoWantedOrderText = "修改失败[未找到通缉令数据，请先接受通缉令]";

}  // namespace

void RunWantedOrderFlow(const catalogue::RunnerContext& context, WantedOrderLock& lock, const catalogue::PatchEntry& entry) {
  if (entry.confirmText && !catalogue::AskToGoOn(context.ui, *entry.confirmText)) return;
  // Taken after the question, so the time the player needs to answer is not counted.
  const std::uint64_t start = context.Now();
  ui::ShowStatus(context.ui, entry.runningText);
  if (!catalogue::RequireTarget(context)) return;
  lock.StartWantedOrderLock(context.Game(), context.PassYield());
  // No record: nothing is held, and an item would restore nothing.
  if (lock.LockAddresses().empty()) {
    catalogue::ShowFailure(context, kNoWantedOrderText);
    return;
  }
  // An entry with a caption but no code gets -1.
  if (entry.restoreCaption) ui::AddRestoreItem(context.ui, *entry.restoreCaption, entry.restoreCode.value_or(-1));
  catalogue::ShowDoneWithSeconds(context, entry.doneText, start);
}

}  // namespace locks
