#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/NewestRun.h"
#include "launcher/HostPlatform.h"
#include "launcher/HostState.h"
#include "online/PageFetcher.h"
#include "ui/controls/MainControls.h"
namespace ui {
class Ui;
}

namespace launcher {

// Keeps the game host running and tied to 窗口_主: writes and starts it, knows its process
// by the handle its start returned, finds its window, embeds and detaches the window and
// drives the host with its commands. Only the host file this run wrote is ever started, and
// only the window of the host process this run knows is ever embedded or targeted.
// Every step's outcome shows in the status box or in the shared state; nothing fails loud.
class HostLauncher {
 public:
  // `ticks` counts milliseconds. All references must outlive the launcher and its workers.
  HostLauncher(ui::Ui& ui, HostPlatform& platform, HostState& state, online::PageFetcher fetch,
               std::string gamePageUrl, std::function<std::uint64_t()> ticks);
  // Stops the workers (as StopWorkers) and listens to the hosts no longer.
  ~HostLauncher();
  HostLauncher(const HostLauncher&) = delete;
  HostLauncher& operator=(const HostLauncher&) = delete;

  // Start-up's first step, before anything may start the host: the host program of this
  // run is written and checked. False when it could not be; every start is refused then.
  bool WriteHostFile();
  // Start-up's last step: a host left by an earlier run is terminated, this run's started.
  void LaunchHost();
  // Starts this run's host file; the new host becomes the one embedded and targeted. False
  // (nothing started) when the file was not written or the start failed.
  bool StartHost();
  // The hand-over's start: the host started at start-up is ended right after 窗口_主
  // opens, so wait (bounded) until the new host has made its window.
  void StartHostForHandover();
  // 窗口_启动 closing: every host this run started before the newest one is ended through
  // its handle and waited for (bounded); one that does not end is tried again at the end.
  void EndOlderHosts();
  // The program's end, after StopWorkers: the hosts of this run are ended and the host
  // file's folder removed.
  void EndRun();
  // 窗口_主 created: finds the host's command window, starts a working-set trim and an
  // embedding pass.
  void DiscoverHost();
  // "窗口嵌入": an embedding pass on a worker, so the window thread never waits for the
  // network. The passes run one at a time; a newer one supersedes any still running, which
  // then leaves everything to it.
  void StartEmbedding();
  // "窗口脱离": a detach that took the window out supersedes every pass asked before it, so
  // none takes the window back in or reports an embedding.
  void DetachHost();
  void RestartHost();
  void ReacquireHost();

  // The commands of "辅助管理" that only send: `name` with its own bytes as payload.
  host::HostReply SendNamedCommand(std::string_view name);
  // Any command with its payload, to the current host's command window.
  host::HostReply SendCommand(std::string_view name, const engine::ByteString& payload);
  // Told each time 窗口_主 takes up a host anew (its creation, 窗口重启): a new host
  // process, as it is started, with every setting of its own at its start.
  void SetHostStartedObserver(std::function<void()> observer) { hostStarted_ = std::move(observer); }
  // Told on the window thread when the current host has ended by itself (a crash, or ended
  // from outside): whatever it had set of its own is gone with it.
  void SetHostEndedObserver(std::function<void()> observer) { hostEnded_ = std::move(observer); }
  // Asked on the window thread each time a game has ended, once its stop steps have run: a
  // line for the player below the end's text (empty: none).
  void SetGameEndedNote(std::function<std::string()> note) { gameEndedNote_ = std::move(note); }
  // A 辅助管理 command: sends `name`, then shows `doneText` (none when empty) when the host
  // took it, or the failure (no host window, or no answer in time) in the failure colour.
  void RunManagementCommand(std::string_view name, std::string_view doneText);
  // Group "网页跳转": fill the address box from the game page (a worker; of quick clicks the
  // newest one's page fills it), and send it.
  void FetchLatestAddress();
  void JumpToAddress();

  // The swf address the game page currently names (GBK bytes); empty on any failure, or
  // when `stopped()` came first (by default, the program's end).
  std::string FetchGameAddress(const std::function<bool()>& stopped = {});

  // The program's end, once its message loop is over: the workers (the embedding, the game
  // page loads) stop at their next step, none touches the windows again, and they are
  // waited for (bounded) before the windows and this launcher go.
  void StopWorkers();

  // Where 窗口_主's real window comes from; by default the Ui's handle of it.
  void SetMainWindowSource(std::function<std::uintptr_t()> source) { mainWindow_ = std::move(source); }

  // A note for the player at start (a damaged settings file, say): the first embedding's
  // text would replace it at once, so it goes on the lines below that text; once that text
  // was shown, the note replaces the status box's content like any other.
  void NoteBelowEmbedding(std::string note);

  // Replaces the status box's content.
  void ShowStatus(std::string_view text);
  // The text in the failure colour for a moment, the window thread's messages running.
  void ShowFailure(std::string_view text);

 private:
  std::uintptr_t MainWindow() const;
  // One embedding pass, the `pass`-th asked for: it does nothing more once a newer one was
  // asked for.
  void EmbedPass(std::uint64_t pass);
  // The pass's last word: `text` unless it was superseded, or its host's game ended
  // meanwhile (whose end said so already).
  void ReportEmbedding(std::uint64_t pass, const std::optional<HostProcess>& host, const std::string& text);
  // The notes waiting for the first embedding's text, which is being shown now.
  std::string TakeNotesBelowEmbedding();
  // The host as found now (id 0: none): a new game begins, and what ran for the one before
  // ends.
  void SetTargetProcess(const HostProcess& host);
  // The first half of that: the host becomes the target and its game begins (no window
  // call, so it may run under applyMutex_).
  void BeginGame(const HostProcess& host);
  // A host's process has ended (the watcher of its handle): when it was the game's host, the
  // game ends with it and the status box says how to get it back.
  void HostEnded(const HostProcess& host);
  // A host reports that its view loads a page (whoever asked for it): when it is the game's
  // host, the game moves on before that page runs, and what ran for the page before stops.
  void HostPageLoaded(const HostProcess& host);
  // Holds the host and has its end watched.
  void Track(const HostProcess& host);
  // Starts this run's host file; nothing when it was not written or the start failed.
  std::optional<HostProcess> StartHostProcess();
  // The newest host is still `host` (nothing: still none).
  bool StillNewest(const std::optional<HostProcess>& host) const;
  // After a command that reloads the game page (or may have: no answer in time): the same.
  void PageReloaded(host::HostReply reply);
  // The game has ended: every lock, timer and flow of it stops, the record lists and the
  // restore list (their addresses belong to it) are emptied, and the status box says so
  // once; the launcher's next text of the same action keeps that note below it.
  void GameEnded();
  // What GameEnded stops and empties, on the window thread: what stopped, whether the
  // restore list held anything, and the ended game's note (SetGameEndedNote).
  struct EndedGame {
    std::vector<std::string> stopped;
    bool restorable = false;
    std::string note;
  };
  EndedGame StopEndedGame();

  bool Stopping() const { return stopping_.load(); }
  // The newest host this run started (or took up again); nothing when none runs.
  std::optional<HostProcess> CurrentHost() const;
  // The window of that process with the host's class and exact title, top-level or embedded
  // in 窗口_主 already; 0 when it has none (yet).
  HostPlatform::Window HostWindowOf(const HostProcess& host);
  bool IsHostWindow(const HostPlatform::WindowFacts& window, std::uint32_t process) const;
  // Ends the hosts in `hosts` through their handles; those that do not end stay known.
  bool EndHosts(const std::vector<HostProcess>& hosts);
  void Forget(const HostProcess& host);

  ui::Ui& ui_;
  HostPlatform& platform_;
  HostState& state_;
  online::PageFetcher fetch_;
  std::string gamePageUrl_;
  std::function<std::uint64_t()> ticks_;
  std::function<std::uintptr_t()> mainWindow_;
  std::function<void()> hostStarted_;
  std::function<void()> hostEnded_;
  std::function<std::string()> gameEndedNote_;
  std::atomic<bool> stopping_{false};
  std::mutex noteMutex_;
  std::string gameNote_;  // what the last game's end stopped, while the status box shows it
  std::atomic<bool> hostFileWritten_{false};
  std::atomic<bool> hostFileFailed_{false};
  std::atomic<bool> flashPlayerMissingSaid_{false};
  std::mutex notesMutex_;
  bool embeddingSaid_ = false;
  std::string notesBelowEmbedding_;  // each line with its line break before it
  mutable std::mutex hostsMutex_;
  std::vector<HostProcess> hosts_;  // the hosts this run knows by handle, oldest first
  std::vector<HostProcess> watched_;
  std::vector<HostProcess> endedHere_;  // ended by the launcher itself: their end is no news
  // Choosing the target: an embedding pass's check that its host is still the newest and
  // its setting of the target are one step against a restart's.
  std::mutex applyMutex_;
  // A pass's report that its host is embedded and the end of that host's game are one step
  // against each other: the end's text always comes last. Never taken on the window thread.
  std::mutex reportMutex_;
  std::atomic<std::uint64_t> addressClicks_{0};  // "取最新版本地址" clicks so far: the newest fills the box
  std::atomic<std::uint64_t> restarts_{0};  // 窗口重启 asked for so far: a newer one takes over
  // Last: its runner reaches the members above.
  common::NewestRun passes_{[this](std::function<void()> run) { return platform_.StartThread(std::move(run)); },
                            [this](std::uint64_t pass) { EmbedPass(pass); }};
};

inline constexpr std::string_view kAddressBox = ui::main::编辑框1;
inline constexpr std::string_view kNoHostWindowReason = "失败[未找到游戏窗口，请点击窗口重启]";
inline constexpr std::string_view kHostHungReason = "失败[游戏窗口无响应，请稍后再试或点击窗口重启]";
// A command the host read but did not carry out (none of the nine is ever refused today).
inline constexpr std::string_view kHostDeclinedReason = "失败[游戏窗口未能执行]";
inline constexpr std::string_view kHostFileFailedText = "游戏窗口程序写出失败，请检查临时文件夹后重新打开辅助";
inline constexpr std::string_view kHostStartFailedText = "游戏窗口启动失败，请点击窗口重启";
inline constexpr std::string_view kOldHostStuckText = "窗口重启失败[原游戏窗口未能关闭，请稍后再试]";
inline constexpr std::string_view kHostClosedText = "游戏窗口已关闭，请点击窗口重启重新打开游戏";
// Said once a run, on the line below the embedding's text.
inline constexpr std::string_view kFlashPlayerMissingText = "未检测到Flash播放器(ActiveX)，游戏画面无法显示";
inline constexpr std::string_view kEmbedFailedText =
    "进程嵌入失败，原因：内嵌信息获取失败，请点击[重启]重试\r\n合作辅助：暂无";

}  // namespace launcher
