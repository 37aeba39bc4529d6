#include "locks/WantedOrderFlow.h"


namespace locks {

void RunWantedOrderFlow(const catalogue::RunnerContext& context, WantedOrderLock& lock, const catalogue::PatchEntry& entry) {
  if (entry.confirmText && !catalogue::AskToGoOn(context.ui, *entry.confirmText)) return;
  const std::uint64_t start = context.Now();
  ui::ShowStatus(context.ui, entry.runningText);
  if (!catalogue::RequireTarget(context)) return;
  lock.StartWantedOrderLock(context.Game(), context.PassYield());
  if (entry.restoreCaption) ui::AddRestoreItem(context.ui, *entry.restoreCaption, entry.restoreCode.value_or(-1));
  catalogue::ShowDoneWithSeconds(context, entry.doneText, start);
}

}  // namespace locks
