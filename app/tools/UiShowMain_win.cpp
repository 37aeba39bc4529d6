#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "common/BuildSettings.h"
#include "menu/MenuActions.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/ShellHandlers.h"
#include "common/win/WideText.h"
#include "ui/Win32Ui_win.h"

// Developer tool: shows one window from its definition, with its menus, and nothing else
// running behind it (no host, no network). ui_show <window name> [control to click ...]
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::string window = argc > 1 ? win::Narrow(argv[1]) : std::string(ui::kMainWindow);
  std::vector<std::string> clicks;
  for (int i = 2; i < argc; ++i) clicks.push_back(win::Narrow(argv[i]));
  LocalFree(argv);

  ui::HandlerRegistry handlers;
  ui::RegisterShellHandlers(handlers);
  ui::Win32Ui windows(handlers, instance);
  menu::WindowMenus menus(windows);
  menus.RegisterPopupHandlers(handlers);
  menu::RegisterMenuActions(menus.mainCommands(), windows, settings::kChatUrl);
  menu::DisableDeadLinkCommands(menus.main(), settings::kChatUrl);
  if (!ui::FindWindowDef(window) || !windows.OpenWindow(window)) return 1;
  if (window == ui::kMainWindow) menus.AttachMainMenu();
  for (const std::string& control : clicks) windows.Raise(window, control, ui::Event::Clicked);
  return windows.RunMessageLoop();
}
