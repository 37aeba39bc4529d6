#include "app/Wiring_win.h"

#include "app/AppHandlers.h"
#include "app/MainAddresses.h"
#include "app/ProgramServices_win.h"
#include "catalogue/CatalogueCommands.h"
#include "engine/Game.h"
#include "engine/SystemTarget.h"
#include "finder/FinderWindow_win.h"
#include "flows/Flows.h"
#include "launcher/HostLauncher.h"
#include "launcher/HostState.h"
#include "launcher/LauncherCommands.h"
#include "locks/Locks.h"
#include "menu/MenuActions.h"
#include "menu/WindowMenus.h"
#include "scanner/ScannerDialogs.h"
#include "scanner/ScannerRegistration.h"
#include "tools/Clicker.h"
#include "tools/CustomModification.h"
#include "ui/Event.h"
#include "ui/ShellHandlers.h"
#include "ui/Win32Ui_win.h"
#include "utility/Calculator.h"
#include "utility/CodeLookup.h"
#include "utility/Converter.h"

namespace app {

std::function<void()> WireHelper(ui::HandlerRegistry& handlers, menu::WindowMenus& menus, ui::Win32Ui& windows) {
  const WebAddresses addresses = ProgramAddresses();
  ui::RegisterShellHandlers(handlers, {.hostWindow = [] { return launcher::ProgramHostState().embeddedWindow.load(); }});
  menus.RegisterPopupHandlers(handlers);
  menu::RegisterMenuActions(menus.mainCommands(), windows, addresses.chat);
  menu::DisableDeadLinkCommands(menus.main(), addresses.chat);
  catalogue::RunnerContext& catalogue = catalogue::RegisterCatalogue(menus.mainCommands(), handlers, windows);
  engine::GameTracker& games = engine::ProgramGames();
  locks::RegisterLocks(handlers, catalogue, windows, games);
  flows::RegisterFlows(menus.mainCommands(), handlers, catalogue, windows, games);
  launcher::HostLauncher& launcher = launcher::RegisterLauncher(menus.mainCommands(), handlers, windows, addresses.gamePage);
  tools::RegisterClicker(menus.mainCommands(), handlers, windows, [&launcher] { launcher.SendNamedCommand("清除白屏"); },
                         [] { return static_cast<std::uint64_t>(launcher::ProgramHostState().embeddedWindow.load()); });
  utility::RegisterConverter(handlers);
  utility::RegisterCalculator(handlers);
  utility::RegisterCodeLookup(handlers, windows);
  scanner::RegisterScannerDialogs(handlers, windows);
  scanner::RegisterScanner(handlers, menus.scannerCommands(), windows, games);
  tools::RegisterCustomModification(handlers, engine::SystemTargetMemory());
  finder::RegisterFinder(menus, windows);
  RegisterAppHandlers(handlers, ProgramServices(launcher, windows, [&menus] { menus.AttachMainMenu(); }),
                      addresses);
  return [&launcher] {
    launcher.StopWorkers();
    launcher.EndRun();
  };
}

}  // namespace app
