#include <chrono>

#include "common/BuildSettings.h"
#include "launcher/HostLauncher.h"
#include "launcher/LauncherCommands.h"
#include "launcher/Win32HostPlatform_win.h"
#include "online/FetchPage.h"

HostLauncher& RegisterLauncher(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, ui::Ui& ui) {
  static Win32HostPlatform platform;
  static HostLauncher launcher(
      ui, platform, ProgramHostState(), [](std::string_view url) { return FetchPage(url); },
      settings::kGamePageUrl, [] {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
      });
  RegisterLauncherCommands(commands, handlers, launcher);
  return launcher;
}
