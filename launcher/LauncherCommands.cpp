#include "launcher/LauncherCommands.h"

#include <string>
#include <string_view>

#include "host/channel/HostCommandNames.h"
#include "menu/CommandRegistry.h"
#include "ui/Event.h"
#include "launcher/HostLauncher.h"

namespace launcher {

void RegisterLauncherCommands(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers,
                              HostLauncher& launcher) {
  struct Send {
    menu::CommandId item;
    std::string_view command;  // what goes to the host
    const char* status;   // shown when the host took it; null: none
  };
  static constexpr Send kSends[] = {
      {menu::CommandId::RefreshGame, host::kRefreshGameCommand, "刷新游戏成功！"},
      {menu::CommandId::ClearCache, host::kTrimMemoryCommand, "内存优化成功！"},
      {menu::CommandId::ClearWhiteScreen, host::kClearWhiteScreenCommand, "清除白屏成功！"},
      {menu::CommandId::SoundOff, host::kSoundOffCommand, nullptr},
      {menu::CommandId::SoundOn, host::kSoundOnCommand, nullptr},
  };
  for (const Send& send : kSends) {
    commands.Register(send.item, [&launcher, send] {
      launcher.RunManagementCommand(send.command, send.status ? send.status : "");
    });
  }
  commands.Register(menu::CommandId::EmbedHost, [&launcher] { launcher.StartEmbedding(); });
  commands.Register(menu::CommandId::DetachHost, [&launcher] { launcher.DetachHost(); });
  commands.Register(menu::CommandId::RestartHost, [&launcher] { launcher.RestartHost(); });
  commands.Register(menu::CommandId::ReacquireHost, [&launcher] { launcher.ReacquireHost(); });

  handlers.Register(ui::Action::JumpToAddress, [&launcher](ui::EventArgs&) { launcher.JumpToAddress(); });
  handlers.Register(ui::Action::FetchLatestGameAddress, [&launcher](ui::EventArgs&) { launcher.FetchLatestAddress(); });
  handlers.Register(ui::Action::MainWindowCreated, [&launcher](ui::EventArgs&) { launcher.DiscoverHost(); });
}

}  // namespace launcher
