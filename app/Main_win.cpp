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

// 窗口_启动, whose start-up sequence leads on to 窗口_主. Test builds only: "--show
// <window>" opens that window alone (for screenshots); the players' program has no such
// switch.
std::string WindowToShow() {
#ifndef LANCHE_DEVELOPER_SWITCHES
  return std::string(ui::kStartWindow);
#else
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::string window(ui::kStartWindow);
  for (int i = 1; argv && i + 1 < argc; ++i)
    if (std::wstring(argv[i]) == L"--show") window = win::Narrow(argv[i + 1]);
  if (argv) LocalFree(argv);
  return window;
#endif
}

bool AnyWindowOpen(const ui::Ui& windows) {
  for (const ui::WindowDef* w : ui::AllWindows())
    if (windows.IsOpen(w->name)) return true;
  return false;
}

}  // namespace

// Entry point of the helper.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  common::HardenDllSearch();
  const std::string window = WindowToShow();
  // A second helper would end the first one's game; it shows the first instead. The
  // screenshot mode (--show, test builds) opens single windows beside anything.
  const app::SingleInstance singleInstance;
  if (window == ui::kStartWindow && !singleInstance.First()) {
    app::BringOtherHelperToFront();
    return 0;
  }
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows(handlers, instance);
  menu::WindowMenus menus(windows);
  app::HelperProgram program(handlers, menus, windows);

  const bool opened = ui::FindWindowDef(window) && windows.OpenWindow(window);
  // A window may be gone by the time it has opened: "开启辅助" clicked during the start-up's
  // pause hands over to 窗口_主 and closes 窗口_启动. The program runs while a window is open.
  int exitCode = 1;
  if (opened || AnyWindowOpen(windows)) {
    if (opened && window == ui::kMainWindow) menus.AttachMainMenu();
    exitCode = windows.RunMessageLoop();
  }
  // Every module's workers stop and are waited for while the windows and the modules still
  // exist, then the run's hosts and their file go. The process then ends at once: no static
  // object is torn down under a thread that a slow system call still holds.
  program.Stop();
  ExitProcess(static_cast<UINT>(exitCode));
}
