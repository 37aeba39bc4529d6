#include "launcher/LauncherCommands.h"

#include <string>

#include "menu/CommandRegistry.h"
#include "ui/Event.h"
#include "launcher/HostLauncher.h"

namespace launcher {

void RegisterLauncherCommands(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers,
                              HostLauncher& launcher) {
  struct Send {
    menu::CommandId item;
    const char* command;  // what goes to the host
    const char* status;   // shown when the host took it; null: none
  };
  static constexpr Send kSends[] = {
      {menu::CommandId::RefreshGame, "刷新游戏", "刷新游戏成功！"},
      {menu::CommandId::ClearCache, "内存优化", "内存优化成功！"},
      {menu::CommandId::ClearWhiteScreen, "清除白屏", "清除白屏成功！"},
      {menu::CommandId::SoundOff, "关闭声音", nullptr},
      {menu::CommandId::SoundOn, "开启声音", nullptr},
  };
  for (const Send& send : kSends) {
    commands.Register(send.item, [&launcher, send] {
      launcher.RunManagementCommand(send.command, send.status ? send.status : "");
    });
  }
  commands.Register(menu::CommandId::EmbedHost, [&launcher] { launcher.EmbedHost(); });
  commands.Register(menu::CommandId::DetachHost, [&launcher] { launcher.DetachHost(); });
  commands.Register(menu::CommandId::RestartHost, [&launcher] { launcher.RestartHost(); });
  commands.Register(menu::CommandId::ReacquireHost, [&launcher] { launcher.ReacquireHost(); });

  handlers.Register("JumpToAddress", [&launcher](ui::EventArgs&) { launcher.JumpToAddress(); });
  handlers.Register("FetchLatestGameAddress", [&launcher](ui::EventArgs&) { launcher.FetchLatestAddress(); });
  handlers.Register("MainWindowCreated", [&launcher](ui::EventArgs&) { launcher.DiscoverHost(); });
}

}  // namespace launcher
