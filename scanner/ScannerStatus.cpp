/*
 * Counts and failures share one label, so each function sets the colour as well as the text: a
 * count shown after a failure sheds the failure colour, and neither depends on what was shown
 * before.
 */
#include "scanner/ScannerStatus.h"

#include "ui/Definitions.h"
#include "ui/StatusBox.h"
#include "ui/Ui.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {
namespace {

// A label's own colour: the window's text colour.
constexpr ui::Colour kLineColour = 0;

}  // namespace

void ShowScannerLine(ui::Ui& ui, std::string_view text) {
  ui.SetTextColour(ui::kScannerWindow, ui::scanner::透明标签1, kLineColour);
  ui.SetText(ui::kScannerWindow, ui::scanner::透明标签1, text);
}

void ShowScannerFailure(ui::Ui& ui, std::string_view text) {
  ui.SetTextColour(ui::kScannerWindow, ui::scanner::透明标签1, ui::kStatusFailureColour);
  ui.SetText(ui::kScannerWindow, ui::scanner::透明标签1, text);
}

}  // namespace scanner
