#include "launcher/LauncherCommands.h"

#include <string>

#include "menu/CommandRegistry.h"
#include "ui/Event.h"
#include "launcher/HostLauncher.h"

namespace {

CommandKey ManagementItem(std::string_view caption) {
  std::string path = "辅助管理";
  path += kPathSeparator;
  path += caption;
  return CommandKey{std::move(path)};
}

}  // namespace

void RegisterLauncherCommands(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers,
                              HostLauncher& launcher) {
  struct Send {
    const char* caption;  // the menu item
    const char* command;  // what goes to the host
    const char* status;   // shown when the host took it; null: none
  };
  static constexpr Send kSends[] = {
      {"刷新游戏 ", "刷新游戏", "刷新游戏成功！"},
      {"清理缓存", "内存优化", "内存优化成功！"},
      {"清理白屏", "清除白屏", "清除白屏成功！"},
      {"关闭声音", "关闭声音", nullptr},
      {"打开声音", "开启声音", nullptr},
  };
  for (const Send& send : kSends) {
    commands.Register(ManagementItem(send.caption), [&launcher, send] {
      launcher.RunManagementCommand(send.command, send.status ? send.status : "");
    });
  }
  commands.Register(ManagementItem("窗口嵌入"), [&launcher] { launcher.EmbedHost(); });
  commands.Register(ManagementItem("窗口脱离"), [&launcher] { launcher.DetachHost(); });
  commands.Register(ManagementItem("窗口重启"), [&launcher] { launcher.RestartHost(); });
  commands.Register(ManagementItem("句柄重拾"), [&launcher] { launcher.ReacquireHost(); });

  handlers.Register("JumpToAddress", [&launcher](ui::EventArgs&) { launcher.JumpToAddress(); });
  handlers.Register("FetchLatestGameAddress", [&launcher](ui::EventArgs&) { launcher.FetchLatestAddress(); });
  handlers.Register("MainWindowCreated", [&launcher](ui::EventArgs&) { launcher.DiscoverHost(); });
}
