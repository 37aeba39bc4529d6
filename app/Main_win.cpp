#include <windows.h>
#include <shellapi.h>

#include <string>

#include "app/SingleInstance_win.h"
#include "app/Wiring_win.h"
#include "common/DllSearch_win.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "common/win/WideText.h"
#include "ui/Win32Ui_win.h"

namespace {

// "--show <window>" opens that window alone (for screenshots); otherwise 窗口_启动, whose
// start-up sequence leads on to 窗口_主.
std::string WindowToShow() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::string window(ui::kStartWindow);
  for (int i = 1; argv && i + 1 < argc; ++i)
    if (std::wstring(argv[i]) == L"--show") window = win::Narrow(argv[i + 1]);
  if (argv) LocalFree(argv);
  return window;
}

}  // namespace

// Entry point of the helper.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  common::HardenDllSearch();
  const std::string window = WindowToShow();
  // A second helper would terminate the first one's game; it shows the first instead. The
  // screenshot mode (--show) opens single windows beside anything.
  const app::SingleInstance singleInstance;
  if (window == ui::kStartWindow && !singleInstance.First()) {
    app::BringOtherHelperToFront();
    return 0;
  }
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows(handlers, instance);
  menu::WindowMenus menus(windows);
  app::WireHelper(handlers, menus, windows);

  if (!ui::FindWindowDef(window) || !windows.OpenWindow(window)) return 1;
  if (window == ui::kMainWindow) menus.AttachMainMenu();
  // Worker threads (the embedding waiting for the game page, the page loads) may still be
  // running and refer to the windows and the launcher. Ending the process here stops them
  // before any of those objects is destroyed; returning would destroy them under the
  // workers' feet.
  ExitProcess(static_cast<UINT>(windows.RunMessageLoop()));
}
