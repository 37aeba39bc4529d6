/*
 * Builds the helper out of its modules and joins them into one program. The constructor makes the
 * modules, enters their commands and handlers in the registries passed in, and then ties modules
 * to each other with callbacks, so that a menu command or window event reaches its module through
 * a registry. What has to happen when a game ends is gathered as steps in one list, while changes
 * made through the catalogue context are reported to one recorder. Stopping detaches that recorder
 * first, then ends the workers, and the hosts after them.
 */
#include "app/Wiring_win.h"

#include "app/AppHandlers.h"
#include "app/MainAddresses.h"
#include "app/ProgramServices_win.h"
#include "catalogue/CatalogueCommands.h"
#include "common/Clock.h"
#include "engine/SystemTarget.h"
#include "flows/Flows.h"
#include "host/channel/HostCommandNames.h"
#include "launcher/HostState.h"
#include "launcher/LauncherCommands.h"
#include "menu/CommandIds.h"
#include "menu/MenuActions.h"
#include "menu/WindowMenus.h"
#include "online/FetchPage.h"
#include "scanner/ScannerRegistration.h"
#include "tools/CustomModification.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/ShellHandlers.h"
#include "ui/Win32Ui_win.h"
#include "ui/controls/ScannerControls.h"
#include "utility/Calculator.h"
#include "utility/Converter.h"

namespace app {
namespace {

// Handed on as a function and not as a value: each call reads the shared host state again, so its
// users follow a host window that changes during the run.
std::uint64_t EmbeddedHostWindow() {
  return static_cast<std::uint64_t>(launcher::ProgramHostState().embeddedWindow.load());
}

// The suggested set's fixed keys: the speed up, down and back to the real one.
std::vector<hotkeys::SuggestedKey> SpeedKeys() {
  using hotkeys::kControl;
  // A digit's virtual-key code equals its character, so '0' is the zero of the top row, not the
  // one on the numeric keypad.
  return {{menu::KeyOf(menu::CommandId::GameSpeedDouble), {kControl, VK_UP}},
          {menu::KeyOf(menu::CommandId::GameSpeedHalf), {kControl, VK_DOWN}},
          {menu::KeyOf(menu::CommandId::GameSpeedNormal), {kControl, '0'}}};
}

}  // namespace

HelperProgram::HelperProgram(ui::HandlerRegistry& handlers, menu::WindowMenus& menus, ui::Win32Ui& windows,
                             std::wstring hotKeySettings)
    : windows_(windows),
      addresses_(ProgramAddresses()),
      catalogue_(windows, engine::SystemTargetMemory()),
      locks_(catalogue_),
      flows_(catalogue_, windows),
      launcher_(windows, hostPlatform_, launcher::ProgramHostState(),
                [](std::string_view url) { return online::FetchPage(url); }, addresses_.gamePage,
                common::MonotonicTicks),
      gameSpeed_(launcher_, menus.main()),
      clicker_(windows, tools::SystemInput(), [this] { launcher_.SendNamedCommand(host::kClearWhiteScreenCommand); },
               EmbeddedHostWindow),
      codeLookup_(windows),
      scannerDialogs_({&engine::SystemTargetMemory(), {}}, windows),
      scanner_(windows, engine::SystemTargetMemory()),
      finder_(menus, windows),
      hotKeys_(menus, windows, EmbeddedHostWindow, std::move(hotKeySettings), SpeedKeys()),
      reapply_(catalogue_, menus.mainCommands(), menus.main()),
      gameEndSteps_(engine::ProgramGames()) {
  menu::CommandRegistry& commands = menus.mainCommands();
  // The finder is made before the hot keys, so it can't take them in its constructor; the link is
  // set once both exist.
  finder_.SetBindKey([this](const common::CommandKey& key) { hotKeys_.Open(key); });
  hotKeys_.hotKeys().SetNoticeShower([this](const std::string& notice) { launcher_.NoteBelowEmbedding(notice); });
  ui::RegisterShellHandlers(handlers, {.hostWindow = EmbeddedHostWindow});
  menus.RegisterPopupHandlers(handlers);
  menu::RegisterMenuActions(commands, windows, addresses_.chat);
  menu::DisableDeadLinkCommands(menus.main(), addresses_.chat);
  catalogue_.trimWorkingSet = catalogue::TrimOwnWorkingSet;
  catalogue::RegisterCatalogueCommands(commands, handlers, catalogue_);
  locks::RegisterLockHandlers(handlers, locks_, catalogue_);
  gameEndSteps_.Add([this] { return locks_.StopForEndedGameText(); });
  flows::RegisterFlows(commands, handlers, flows_, catalogue_);
  gameEndSteps_.Add([this] { return flows_.garden().StopForEndedGame(); });
  launcher::RegisterLauncherCommands(commands, handlers, launcher_);
  launcher::RegisterGameSpeedCommands(commands, gameSpeed_);
  // The speed control is built on the launcher, so the launcher can only be told of it afterwards,
  // through these two observers.
  launcher_.SetHostStartedObserver([this] { gameSpeed_.HostStarted(); });
  launcher_.SetHostEndedObserver([this] { gameSpeed_.HostEnded(); });
  tools::RegisterClicker(commands, handlers, clicker_);
  utility::RegisterConverter(handlers);
  utility::RegisterCalculator(handlers);
  utility::RegisterCodeLookup(handlers, codeLookup_);
  scanner::RegisterScannerDialogs(handlers, scannerDialogs_);
  scanner::RegisterScannerHandlers(menus.scannerCommands(), handlers, scanner_);
  gameEndSteps_.Add([this] {
    // The saved rows hold addresses of the page that ended: no command finds them again.
    const int rows = windows_.RowCount(ui::kScannerWindow, ui::scanner::超级列表框2);
    // Counted and reported before the scanner is stopped; 3 saved rows give "扫描器保存的3个地址", and an
    // empty list reports nothing.
    if (rows > 0) reapply_.CannotComeBackOfEndingGame("扫描器保存的" + std::to_string(rows) + "个地址");
    return scanner_.StopForEndedGame();
  });
  // The recorder is made from this context and destroyed before it, so the pointer is set late and
  // cleared again in Stop.
  catalogue_.changes = &reapply_;
  launcher_.SetGameEndedNote([this] { return reapply_.GameEnded(); });
  tools::RegisterCustomModification(handlers, engine::SystemTargetMemory());
  // Capturing the menus by reference binds the caller's object, not the parameter, so the callback
  // stays usable after this constructor returns.
  RegisterAppHandlers(handlers, ProgramServices(launcher_, windows, pageVisits_, startUpFetches_, [&menus] { menus.AttachMainMenu(); }), addresses_);
}

// After an earlier Stop the second call returns at once, but windows still open are closed either
// way.
HelperProgram::~HelperProgram() {
  for (const ui::WindowDef* window : ui::AllWindows()) windows_.CloseWindow(window->name);
  Stop();
}

void HelperProgram::Stop() {
  // Set before the work begins, so a call that arrives while windows are being served during the
  // stop does not run the steps twice.
  if (stopped_) return;
  stopped_ = true;
  // Nothing made from here on is offered again.
  catalogue_.changes = nullptr;
  // The reverse of the members' order; the workers that act on the windows are served
  // while they end.
  scanner_.Closing();
  scannerDialogs_.StopWorkers();
  codeLookup_.StopSearch();
  launcher_.StopWorkers();
  flows_.Shutdown();
  locks_.StopWorkers();
  // Follows the stop of the launcher's, flows' and locks' workers, so the hosts are not taken away
  // ahead of them.
  launcher_.EndRun();
  pageVisits_.RequestStop();
}

}  // namespace app
