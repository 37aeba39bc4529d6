#include "common/Clock.h"
#include "launcher/HostLauncher.h"
#include "launcher/LauncherCommands.h"
#include "launcher/Win32HostPlatform_win.h"
#include "online/FetchPage.h"

HostLauncher& RegisterLauncher(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, ui::Ui& ui,
                               const std::string& gamePageUrl) {
  static Win32HostPlatform platform;
  static HostLauncher launcher(
      ui, platform, ProgramHostState(), [](std::string_view url) { return FetchPage(url); },
      gamePageUrl, MonotonicTicks);
  RegisterLauncherCommands(commands, handlers, launcher);
  return launcher;
}
