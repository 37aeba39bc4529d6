/*
 * Tests whether the host process can be opened and, if not, shows a timed failure before refusing
 * the flow.
 */
#include "flows/TargetCheck.h"

#include "catalogue/Restore.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"

namespace flows {

bool TargetOpens(const RunnerContext& context) {
  const std::uint32_t id = context.TargetId();
  if (id == 0) return false;
  // The handle is a temporary, gone when the statement ends; only its success is returned.
  return static_cast<bool>(ScopedProcessHandle(context.memory, id));
}

void ShowNoTarget(const RunnerContext& context) {
  ShowStatus(context.ui, kNoTargetText);
  context.ui.SetTextColour(ui::kMainWindow, kStatusBox, kStatusFailureColour);
  // The caller is held here until the colour is set back.
  context.Wait(kRestoreFailureFlashMs);
  context.ui.SetTextColour(ui::kMainWindow, kStatusBox, kStatusNormalColour);
}

bool CheckTarget(const RunnerContext& context) {
  if (TargetOpens(context)) return true;
  ShowNoTarget(context);
  return false;
}

}  // namespace flows
