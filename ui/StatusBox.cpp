/*
 * Reports to the player through the main window's status box and manages its restore list, so
 * callers need not name the controls.
 */
#include "ui/StatusBox.h"

#include "engine/Text.h"
#include "ui/Definitions.h"
#include "ui/RecordLists.h"

namespace ui {

void ShowStatus(Ui& ui, std::string_view text) { ui.SetText(kMainWindow, kStatusBox, text); }

void ShowStatusFailure(Ui& ui, std::string_view text, const std::function<void(int)>& wait) {
  ShowStatus(ui, text);
  ui.SetTextColour(kMainWindow, kStatusBox, kStatusFailureColour);
  // Either way the call returns only after the wait; text set meanwhile also appears in the
  // failure colour.
  if (wait) wait(kStatusFailureFlashMs);
  else ui.WaitPumping(kStatusFailureFlashMs);
  ui.SetTextColour(kMainWindow, kStatusBox, kStatusNormalColour);
}

void AddRestoreItem(Ui& ui, std::string_view caption, int code) {
  ui.AddItem(kMainWindow, kRestoreList, caption, code);
}

void ClearRecordsAndRestoreList(Ui& ui) {
  for (const std::string& list : RecordListNames()) ui.ClearItems(kMainWindow, list);
  ui.ClearItems(kMainWindow, kRestoreList);
}

std::string ElapsedText(std::uint64_t startMs, std::uint64_t endMs) {
  // Signed, so a clock read out of order gives a small negative figure rather than a huge one.
  const auto elapsed = static_cast<std::int64_t>(endMs - startMs);
  // Start 1500 and end 1234 give -266, so -0.266 is formatted.
  return engine::FormatNumber(static_cast<double>(elapsed) / 1000.0);
}

}  // namespace ui
