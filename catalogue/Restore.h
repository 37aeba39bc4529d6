#pragma once
#include "catalogue/Runner.h"
#include "ui/Ui.h"

// Undo of applied catalogue entries: an item of the restore list names, by its caption and
// code, which earlier texts go back at the addresses the record lists hold.

inline constexpr ui::Colour kStatusNormalColour = 0x80E000;
inline constexpr ui::Colour kStatusFailureColour = 0x0000FF;
inline constexpr int kRestoreFailureFlashMs = 2000;
inline constexpr int kRestoreAllPauseMs = 200;

// The double-click on an item of the restore list (`item`; -1 takes the selected one):
// writes back, reports, and removes the item whether the restore succeeded or not. No item
// does nothing.
void RestoreSelected(const RunnerContext& context, int item = -1);

// "一键全部还原": restores the first item as many times as the list had items, then reports.
void RestoreAll(const RunnerContext& context);
