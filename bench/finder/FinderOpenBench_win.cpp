// Prints how long Ctrl+F takes to show "查找功能" over 窗口_主 (goal: 50 ms): from the key
// reaching the window thread to the filled list on screen, the first time (the window is
// made) and later times (it is shown again), next to creating, showing and painting an empty
// tool window of the same size in the same run. Wall-clock milliseconds, best and median.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "finder/FinderWindow_win.h"
#include "support/Seconds_win.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/StatusBox.h"
#include "ui/Win32Ui_win.h"

namespace {

// The Ctrl+F loop makes one pass more than this, since pass 0 is kept apart as the first opening.
// An odd count gives the median a true middle sample.
constexpr int kRuns = 15;
constexpr double kGoalMs = 50.0;

double NowMs() { return bench::Seconds() * 1000.0; }

// Changes only the calling thread's key table, where the high bit 0x80 means down. A posted
// WM_KEYDOWN does not update that table, so Ctrl has to be set here before 'F' is posted.
void SetControlKey(bool down) {
  BYTE state[256]{};
  GetKeyboardState(state);
  state[VK_CONTROL] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

struct Figures {
  double best;
  double median;
};

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with 15
// values the median is index 7, the eighth smallest.
Figures Summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2]};
}

}  // namespace

int main() {
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows(handlers, GetModuleHandleW(nullptr));
  menu::WindowMenus menus(windows);
  const finder::FinderTool finder(menus, windows);
  if (!windows.OpenWindow(ui::kMainWindow)) return 1;
  menus.AttachMainMenu();
  HWND status = windows.ControlHwnd(ui::kMainWindow, ui::kStatusBox);
  // Lets messages left from start-up run now, so they are not counted in the first opening.
  windows.WaitPumping(300);

  std::vector<double> opening;
  double first = 0;
  for (int i = 0; i <= kRuns; ++i) {
    SetFocus(status);
    SetControlKey(true);
    PostMessageW(status, WM_KEYDOWN, 'F', 1);
    // The wait gives up after 5000 ms, so an opening that fails is recorded as a sample of about
    // that length instead of hanging the run.
    const double start = NowMs();
    while (!finder::FinderWindow() && NowMs() - start < 5000) windows.PumpMessages();
    // Sends any pending WM_PAINT at once, which puts the painting inside the measured time.
    if (HWND w = finder::FinderWindow()) UpdateWindow(w);
    const double ms = NowMs() - start;
    if (i == 0) first = ms;
    else opening.push_back(ms);
    SetControlKey(false);
    // The wait above ends as soon as FinderWindow() returns a window, so each pass closes it
    // before the next key is posted.
    if (HWND w = finder::FinderWindow()) SendMessageW(w, WM_CLOSE, 0, 0);
    windows.WaitPumping(20);
  }

  WNDCLASSEXW wc{sizeof wc};
  // With only default handling, the samples show the system's own cost for a window.
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = L"LancheBareToolWindow";
  RegisterClassExW(&wc);
  std::vector<double> bare;
  for (int i = 0; i < kRuns; ++i) {
    const double start = NowMs();
    HWND w = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100,
                             640, 420, windows.WindowHwnd(ui::kMainWindow), nullptr, wc.hInstance, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    UpdateWindow(w);
    bare.push_back(NowMs() - start);
    DestroyWindow(w);
    windows.WaitPumping(20);
  }

  const Figures open = Summarise(opening);
  const Figures empty = Summarise(bare);
  std::printf("%-44s %9s %9s %9s %9s\n", "", "best ms", "median", "med/goal", "x empty");
  std::printf("%-44s %9.2f %9s %9.3f %9.1f\n", "Ctrl+F, first time (window made)", first, "", first / kGoalMs,
              first / empty.median);
  std::printf("%-44s %9.2f %9.2f %9.3f %9.1f\n", "Ctrl+F, later times (window shown again)", open.best, open.median,
              open.median / kGoalMs, open.median / empty.median);
  std::printf("%-44s %9.2f %9.2f %9.3f %9.1f\n", "an empty tool window of the same size", empty.best, empty.median,
              empty.median / kGoalMs, 1.0);
  windows.CloseWindow(ui::kMainWindow);
  return 0;
}
