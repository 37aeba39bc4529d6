#include "locks/WantedOrderFlow.h"


namespace locks {

void RunWantedOrderFlow(const RunnerContext& context, WantedOrderLock& lock, const PatchEntry& entry) {
  if (entry.confirmText && !AskToGoOn(context.ui, *entry.confirmText)) return;
  const std::uint64_t start = context.Now();
  ShowStatus(context.ui, entry.runningText);
  if (!RequireTarget(context)) return;
  const std::uint32_t target = context.TargetId();
  lock.StartWantedOrderLock(target, context.PassYield());
  if (entry.restoreCaption) AddRestoreItem(context.ui, *entry.restoreCaption, entry.restoreCode.value_or(-1));
  ShowDoneWithSeconds(context, entry.doneText, start);
}

}  // namespace locks
