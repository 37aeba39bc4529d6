#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "launcher/HostPlatform.h"
#include "launcher/HostState.h"
#include "online/PageFetcher.h"
#include "ui/controls/MainControls.h"
namespace ui {
class Ui;
}

namespace launcher {

// Keeps the game host running and tied to 窗口_主: writes and starts it, finds its process
// and window, embeds and detaches the window and drives the host with its commands.
// Every step's outcome shows in the status box or in the shared state; nothing fails loud.
class HostLauncher {
 public:
  // `ticks` counts milliseconds. All references must outlive the launcher and its workers.
  HostLauncher(ui::Ui& ui, HostPlatform& platform, HostState& state, online::PageFetcher fetch,
               std::string gamePageUrl, std::function<std::uint64_t()> ticks);

  // Start-up: any older host is killed, the file written fresh and started.
  void LaunchHost();
  void StartHostFile();
  // The hand-over's start: the host started at start-up is terminated with 窗口_启动 right
  // after 窗口_主 opens, so wait (bounded) until the new host's window is the one found.
  void StartHostForHandover();
  void KillHostByName();
  // 窗口_主 created: finds the host's process and command window, starts the embedding
  // worker and a working-set trim.
  void DiscoverHost();
  // One embedding pass (the worker's, or "窗口嵌入" on the window thread).
  void EmbedHost();
  // Fetches the game page and sends its swf address with "跳转".
  void NavigateHostToGame();
  void DetachHost();
  void RestartHost();
  void ReacquireHost();

  // The commands of "辅助管理" that only send: `name` with its own bytes as payload.
  host::HostReply SendNamedCommand(std::string_view name);
  // A 辅助管理 command: sends `name`, then shows `doneText` (none when empty) when the host
  // took it, or the failure (no host window, or no answer in time) in the failure colour.
  void RunManagementCommand(std::string_view name, std::string_view doneText);
  // Group "网页跳转": fill the address box from the game page (a worker), and send it.
  void FetchLatestAddress();
  void JumpToAddress();

  // The swf address the game page currently names (GBK bytes); empty on any failure.
  std::string FetchGameAddress();

  // The program's end, once its message loop is over: the workers (the embedding, the game
  // page loads) stop at their next step, none touches the windows again, and they are
  // waited for (bounded) before the windows and this launcher go.
  void StopWorkers();

  // Where 窗口_主's real window comes from; by default the Ui's handle of it.
  void SetMainWindowSource(std::function<std::uintptr_t()> source) { mainWindow_ = std::move(source); }

  // Replaces the status box's content.
  void ShowStatus(std::string_view text);
  // The text in the failure colour for a moment, the window thread's messages running.
  void ShowFailure(std::string_view text);

 private:
  std::uintptr_t MainWindow() const;
  // The host id as found now: a new game begins, and what ran for the one before ends.
  void SetTargetProcess(std::uint32_t id);
  // After a command that reloads the game page (or may have: no answer in time): the same.
  void PageReloaded(host::HostReply reply);
  // The game has ended: every lock, timer and flow of it stops, the record lists and the
  // restore list (their addresses belong to it) are emptied, and the status box says so
  // once; the launcher's next text of the same action keeps that note below it.
  void GameEnded();

  bool Stopping() const { return stopping_.load(); }

  ui::Ui& ui_;
  HostPlatform& platform_;
  HostState& state_;
  online::PageFetcher fetch_;
  std::string gamePageUrl_;
  std::function<std::uint64_t()> ticks_;
  std::function<std::uintptr_t()> mainWindow_;
  std::atomic<bool> stopping_{false};
  std::mutex noteMutex_;
  std::string gameNote_;  // what the last game's end stopped, while the status box shows it
};

inline constexpr std::string_view kAddressBox = ui::main::编辑框1;
inline constexpr std::string_view kNoHostWindowReason = "失败[未找到游戏窗口，请点击窗口重启]";
inline constexpr std::string_view kHostHungReason = "失败[游戏窗口无响应，请稍后再试或点击窗口重启]";
inline constexpr std::string_view kEmbedFailedText =
    "进程嵌入失败，原因：内嵌信息获取失败，请点击[重启]重试\r\n合作辅助：暂无";

}  // namespace launcher
