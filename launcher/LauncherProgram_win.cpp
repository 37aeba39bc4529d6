/*
 * Builds the program's launcher on the Windows platform and registers its commands and handlers.
 */
#include "common/Clock.h"
#include "launcher/HostLauncher.h"
#include "launcher/LauncherCommands.h"
#include "launcher/Win32HostPlatform_win.h"
#include "online/FetchPage.h"

namespace launcher {

HostLauncher& RegisterLauncher(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, ui::Ui& ui,
                               const std::string& gamePageUrl) {
  // Constructed before the launcher and therefore destroyed after it, because the launcher keeps a
  // reference to it.
  static Win32HostPlatform platform;
  static HostLauncher launcher(
      ui, platform, ProgramHostState(), [](std::string_view url) { return online::FetchPage(url); },
      gamePageUrl, common::MonotonicTicks);
  RegisterLauncherCommands(commands, handlers, launcher);
  return launcher;
}

}  // namespace launcher
