/*
 * Tries the clipboard once and turns a refusal into a message box.
 */
#include "ui/Clipboard.h"

namespace ui {

bool CopyToClipboard(Ui& ui, std::string_view window, std::string_view text) {
  if (ui.SetClipboardText(window, text)) return true;
  ui.ShowMessage(kClipboardTakenText);
  return false;
}

}  // namespace ui
