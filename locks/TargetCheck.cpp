/*
 * Tests whether a process can be opened by opening it and letting the handle go at once, and
 * flashes a failure text in the status box.
 */
#include "locks/TargetCheck.h"

#include "catalogue/Restore.h"
#include "ui/Definitions.h"

namespace locks {

bool TargetOpens(TargetMemory& memory, std::uint32_t targetId) {
  if (targetId == 0) return false;
  const ScopedProcessHandle process(memory, targetId);
  return static_cast<bool>(process);
}

void ShowTargetMissing(const RunnerContext& context) {
  ui::Ui& ui = context.ui;
  ShowStatus(ui, kTargetMissingText);
  ui.SetTextColour(ui::kMainWindow, kStatusBox, kStatusFailureColour);
  context.Wait(kRestoreFailureFlashMs);
  // Only the colour is put back; the failure text stays.
  ui.SetTextColour(ui::kMainWindow, kStatusBox, kStatusNormalColour);
}

}  // namespace locks
