/*
 * Builds the handler registry, the windows and the menus as locals of wWinMain, wires the command
 * and event handlers into them, then opens one window and runs the message loop. The order
 * matters: the windows take the registry at construction, and the app handlers take the launcher
 * that RegisterLauncher returns. Callbacks hold references to these locals, which live until the
 * loop has ended.
 */
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "catalogue/CatalogueCommands.h"
#include "helper/app/AppHandlers.h"
#include "helper/app/MainAddresses.h"
#include "helper/app/ProgramServices_win.h"
#include "helper/menu/MenuActions.h"
#include "helper/menu/WindowMenus.h"
#include "helper/ui/Definitions.h"
#include "helper/ui/Event.h"
#include "helper/ui/ShellHandlers.h"
#include "helper/ui/WideText_win.h"
#include "helper/ui/Win32Ui_win.h"
#include "launcher/HostState.h"
#include "launcher/LauncherCommands.h"

namespace {

// "--show <window>" opens that window alone (for screenshots); otherwise 窗口_启动, whose
// start-up sequence leads on to 窗口_主.
std::string WindowToShow() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::string window(ui::kStartWindow);
  // A trailing "--show" without a name is ignored, and when the option is repeated the last name
  // wins.
  for (int i = 1; argv && i + 1 < argc; ++i)
    if (std::wstring(argv[i]) == L"--show") window = ui::Narrow(argv[i + 1]);
  if (argv) LocalFree(argv);
  return window;
}

}  // namespace

// Entry point of the helper.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  ui::HandlerRegistry handlers;
  ui::RegisterShellHandlers(handlers, {.hostWindow = [] { return ProgramHostState().embeddedWindow.load(); }});
  ui::Win32Ui windows(handlers, instance);

  menu::WindowMenus menus(windows);
  menus.RegisterPopupHandlers(handlers);
  menu::RegisterMenuActions(menus.mainCommands(), windows);
  RegisterCatalogue(menus.mainCommands(), handlers, windows);
  HostLauncher& launcher = RegisterLauncher(menus.mainCommands(), handlers, windows);
  app::RegisterAppHandlers(handlers,
                           app::ProgramServices(launcher, windows, [&menus] { menus.AttachMainMenu(); }),
                           app::ProgramAddresses());

  const std::string window = WindowToShow();
  if (!ui::FindWindowDef(window) || !windows.OpenWindow(window)) return 1;
  // Opened directly, the main window gets its menu here; otherwise the callback given to
  // ProgramServices attaches it.
  if (window == ui::kMainWindow) menus.AttachMainMenu();
  return windows.RunMessageLoop();
}
