/*
 * Gives chosen boxes their own colours by subclassing the program's top-level windows. AttachLook
 * learns the window class from a window that is open, dresses the windows already there and
 * installs a thread hook that dresses later ones. A dressed window then answers its controls'
 * colour messages in LookProc, which finds the matching entry through LookOf. The callbacks share
 * g_look, which is set before the first of them can run and is never freed.
 */
#include "app/look/Look_win.h"

#include <commctrl.h>

#include <map>

#include "app/look/ControlLooks.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "common/win/Owned.h"

namespace skin {
namespace {

constexpr UINT_PTR kSubclassId = 0x4C4B;  // "LK"

struct LookState {
  ui::Ui* ui = nullptr;
  ControlWindowLookup controls;
  ULONG_PTR windowClass = 0;  // class atom of the program's windows
  HHOOK hook = nullptr;
  std::map<ui::Colour, win::Brush> brushes;  // kept for the life of the process
};

LookState* g_look = nullptr;  // the window thread's only

// Windows does not free a brush returned from a colour message, so one is made per colour on first
// use and kept; a new one at each repaint would leak.
HBRUSH Brush(ui::Colour colour) {
  win::Brush& brush = g_look->brushes[colour];
  if (!brush) brush.Reset(CreateSolidBrush(colour));
  return brush.Get();
}

const ControlLook* LookOf(HWND window, HWND control) {
  for (const ControlLook& look : ControlLooks()) {
    // Handles are asked for at each call, so a window that was closed and opened again still
    // matches under its new handle.
    if (reinterpret_cast<HWND>(static_cast<std::uintptr_t>(g_look->ui->Handle(look.window))) != window) continue;
    if (g_look->controls && g_look->controls(look.window, look.control) == control) return &look;
  }
  return nullptr;
}

LRESULT CALLBACK LookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  switch (message) {
    // Read-only and disabled edit boxes send WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT, so both
    // need the same answer.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      // The window layer sets its text colour first; the look only adds its ground.
      const LRESULT layer = DefSubclassProc(hwnd, message, wParam, lParam);
      const ControlLook* look = LookOf(hwnd, reinterpret_cast<HWND>(lParam));
      if (!look) return layer;
      HDC dc = reinterpret_cast<HDC>(wParam);
      if (look->text) SetTextColor(dc, *look->text);
      SetBkMode(dc, OPAQUE);
      SetBkColor(dc, look->background);
      return reinterpret_cast<LRESULT>(Brush(look->background));
    }
    // A subclass has to be removed before its window is gone; the message still travels on below.
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &LookProc, id);
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool IsProgramWindow(HWND hwnd) {
  return g_look->windowClass != 0 && GetClassLongPtrW(hwnd, GCW_ATOM) == g_look->windowClass;
}

// Setting the same procedure and id again does not stack a second subclass. A window already
// visible was painted without the look, hence the repaint.
void Dress(HWND hwnd) {
  SetWindowSubclass(hwnd, &LookProc, kSubclassId, 0);
  if (IsWindowVisible(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_look) {
    HWND hwnd = reinterpret_cast<HWND>(wParam);
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    // Child windows are left out because their colour messages go to the parent, and that is the
    // window to dress.
    if (!(create->lpcs->style & WS_CHILD) && IsProgramWindow(hwnd)) Dress(hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK DressOpenWindow(HWND hwnd, LPARAM) {
  if (IsProgramWindow(hwnd)) Dress(hwnd);
  return TRUE;
}

}  // namespace

void AttachLook(ui::Ui& ui, ControlWindowLookup controls) {
  if (g_look) return;
  // The class of the program's windows, read from whichever is open now.
  ULONG_PTR windowClass = 0;
  for (const ui::WindowDef* def : ui::AllWindows()) {
    HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(ui.Handle(def->name)));
    if (h && (windowClass = GetClassLongPtrW(h, GCW_ATOM)) != 0) break;
  }
  // g_look is still null here, so a later call can try again once a window is open.
  if (windowClass == 0) return;  // nothing to dress: the system look stays
  g_look = new LookState;  // lives as long as the windows it dresses
  g_look->ui = &ui;
  g_look->controls = std::move(controls);
  g_look->windowClass = windowClass;
  // Both steps run on the thread that makes the windows, so none can be created between them and
  // stay undressed.
  EnumThreadWindows(GetCurrentThreadId(), &DressOpenWindow, 0);
  g_look->hook = SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, GetCurrentThreadId());
}

}  // namespace skin
