#pragma once
#include "catalogue/Runner.h"
#include "ui/Ui.h"

namespace catalogue {

// Undo of applied catalogue entries: an item of the restore list names, by its caption and
// code, which earlier texts go back at the addresses the record lists hold.

inline constexpr int kRestoreFailureFlashMs = kStatusFailureFlashMs;
inline constexpr int kRestoreAllPauseMs = 200;

// The double-click on an item of the restore list (`item`; -1 takes the selected one):
// writes back where the replacement is still there, reports, and removes the item whether
// the restore succeeded or not. When the host cannot be opened it reports that and keeps
// the item, to be retried after 句柄重拾; the result is then false. No item does nothing.
// `putBack`, when given, tells whether the item's restore was done in full or in part.
bool RestoreSelected(const RunnerContext& context, int item = -1, bool* putBack = nullptr);

// "一键全部还原": restores the first item as many times as the list had items, then reports:
// the success only when each of them put something back, else how many did of how many, as
// a failure; stops at the first item that has to stay (no host).
void RestoreAll(const RunnerContext& context);

}  // namespace catalogue
