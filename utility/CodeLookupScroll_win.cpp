#include <windows.h>

#include "ui/Definitions.h"
#include "ui/Win32Ui_win.h"
#include "ui/controls/CodeLookupControls.h"
#include "utility/CodeLookup.h"

namespace utility {

void ScrollCodeResultToEnd(ui::Ui& ui) {
  auto* windows = dynamic_cast<ui::Win32Ui*>(&ui);
  if (!windows) return;
  HWND box = windows->ControlHwnd(ui::kCodeLookupWindow, ui::code_lookup::编辑框_代码);
  if (!box) return;
  // The caret goes to the character index equal to the number of lines (not to the end).
  // A rich edit scrolls its caret into view, so the caret is placed first and the view
  // scrolled to the bottom after it: the box follows the lines as they come.
  const LRESULT lines = SendMessageW(box, EM_GETLINECOUNT, 0, 0);
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(lines), static_cast<LPARAM>(lines));
  SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
}

}  // namespace utility
