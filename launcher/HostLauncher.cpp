#include "launcher/HostLauncher.h"

#include <utility>

#include "ui/StatusBox.h"
#include "engine/Gbk.h"
#include "host/channel/HostCommandNames.h"
#include "host/channel/HostWindowClass.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "launcher/GameAddress.h"
#include "launcher/HostNames.h"
#include "launcher/StoppableFetch.h"

namespace launcher {

HostLauncher::HostLauncher(ui::Ui& ui, HostPlatform& platform, HostState& state, online::PageFetcher fetch,
                           std::string gamePageUrl, std::function<std::uint64_t()> ticks)
    : ui_(ui),
      platform_(platform),
      state_(state),
      fetch_(std::move(fetch)),
      gamePageUrl_(std::move(gamePageUrl)),
      ticks_(std::move(ticks)) {
  platform_.OnHostPageLoad([this](const HostProcess& host) { HostPageLoaded(host); });
}

HostLauncher::~HostLauncher() {
  StopWorkers();
  // Every step of a worker is bounded and the stop reaches each wait: none may outlive the
  // launcher it runs for.
  platform_.JoinThreads(HostPlatform::kNoBound);
  platform_.OnHostPageLoad(nullptr);
}

void HostLauncher::HostPageLoaded(const HostProcess& host) {
  if (Stopping()) return;
  {
    const std::lock_guard lock(applyMutex_);
    const engine::Game game = state_.games.Current();
    if (!game || game.process != host.id || game.started != host.started) return;
    state_.games.NextPageLoad();
  }
  GameEnded();
}

void HostLauncher::ShowStatus(std::string_view text) {
  std::string note;
  {
    const std::lock_guard lock(noteMutex_);
    note.swap(gameNote_);
  }
  // The note of an ended game stays below the text that follows it, unless something else
  // has taken the status box since.
  if (!note.empty() && ui_.Text(ui::kMainWindow, ui::kStatusBox) == note) {
    ui::ShowStatus(ui_, std::string(text) + "\r\n" + note);
  } else {
    ui::ShowStatus(ui_, text);
  }
}

void HostLauncher::ShowFailure(std::string_view text) {
  ShowStatus(text);
  ui_.SetTextColour(ui::kMainWindow, ui::kStatusBox, ui::kStatusFailureColour);
  platform_.WaitPumping(ui::kStatusFailureFlashMs);
  ui_.SetTextColour(ui::kMainWindow, ui::kStatusBox, ui::kStatusNormalColour);
}

void HostLauncher::BeginGame(const HostProcess& host) {
  platform_.PinHostIdentity(host);
  // A host found again (句柄重拾, a restart, the embedding) may have reloaded its page
  // meanwhile: whatever was found before is not trusted in it.
  state_.games.BeginHost(host.id, host.started);
}

void HostLauncher::SetTargetProcess(const HostProcess& host) {
  {
    const std::lock_guard lock(applyMutex_);
    BeginGame(host);
  }
  GameEnded();
}

void HostLauncher::PageReloaded(host::HostReply reply) {
  if (reply != host::HostReply::Recognised && reply != host::HostReply::TimedOut) return;
  state_.games.NextPageLoad();
  GameEnded();
}

HostLauncher::EndedGame HostLauncher::StopEndedGame() {
  // What stops runs on the window thread (timers, hot keys, the windows' own workers); the
  // embedding worker and the host's watcher get here too.
  EndedGame ended;
  ui_.RunOnWindowThread([&] {
    ended.stopped = state_.games.StopForEndedGame();
    ended.restorable = ui_.ItemCount(ui::kMainWindow, ui::kRestoreList) > 0;
    ui::ClearRecordsAndRestoreList(ui_);
    if (gameEndedNote_) ended.note = gameEndedNote_();
  });
  return ended;
}

void HostLauncher::GameEnded() {
  const auto [stopped, restorable, endNote] = StopEndedGame();
  if (stopped.empty() && !restorable && endNote.empty()) return;
  std::string note = "游戏已重新载入";
  for (std::size_t i = 0; i < stopped.size(); ++i) note += (i == 0 ? "，已停止：" : "、") + stopped[i];
  if (restorable) note += stopped.empty() ? "，还原列表已清空" : "；还原列表已清空";
  if (!endNote.empty()) note += "\r\n" + endNote;
  ui::ShowStatus(ui_, note);
  const std::lock_guard lock(noteMutex_);
  gameNote_ = std::move(note);
}

std::uintptr_t HostLauncher::MainWindow() const {
  if (mainWindow_) return mainWindow_();
  return static_cast<std::uintptr_t>(ui_.Handle(ui::kMainWindow));
}

namespace {
constexpr int kHostPollMs = 50;
constexpr int kHostPatienceMs = 5000;
// A terminated process ends at once unless the system is very busy.
constexpr int kHostEndPatienceMs = 5000;
}  // namespace

std::optional<HostProcess> HostLauncher::CurrentHost() const {
  const std::lock_guard lock(hostsMutex_);
  // One that has ended is no host, even before its watcher has said so.
  if (hosts_.empty() || !platform_.HostRunning(hosts_.back())) return std::nullopt;
  return hosts_.back();
}

bool HostLauncher::StillNewest(const std::optional<HostProcess>& host) const { return CurrentHost() == host; }

void HostLauncher::Track(const HostProcess& host) {
  {
    const std::lock_guard lock(hostsMutex_);
    std::erase(hosts_, host);
    hosts_.push_back(host);
    if (std::find(watched_.begin(), watched_.end(), host) != watched_.end()) return;
    watched_.push_back(host);
  }
  platform_.WatchHost(host, [this, host] { HostEnded(host); });
}

void HostLauncher::HostEnded(const HostProcess& host) {
  {
    const std::lock_guard lock(hostsMutex_);
    std::erase(watched_, host);
    std::erase(hosts_, host);
    const auto here = std::find(endedHere_.begin(), endedHere_.end(), host);
    if (here != endedHere_.end()) {
      endedHere_.erase(here);
      return;
    }
  }
  if (Stopping()) return;
  {
    const std::lock_guard report(reportMutex_);
    const std::lock_guard lock(applyMutex_);
    // An older host of the hand-over, or one found again and since replaced, ended no game.
    if (!state_.games.EndHostGame(host.id, host.started)) return;
    state_.commandWindow = 0;
    state_.embeddedWindow = 0;
  }
  const std::string endNote = StopEndedGame().note;
  {
    const std::lock_guard lock(noteMutex_);
    gameNote_.clear();
  }
  if (hostEnded_) ui_.RunOnWindowThread([this] { hostEnded_(); });
  ui::ShowStatus(ui_, std::string(kHostClosedText) + (endNote.empty() ? "" : "\r\n" + endNote));
}

void HostLauncher::Forget(const HostProcess& host) {
  const std::lock_guard lock(hostsMutex_);
  std::erase(hosts_, host);
}

bool HostLauncher::IsHostWindow(const HostPlatform::WindowFacts& window, std::uint32_t process) const {
  return process != 0 && window.window != 0 && window.process == process &&
         window.className == host::kHostWindowClass && window.title == kHostTitle;
}

HostPlatform::Window HostLauncher::HostWindowOf(const HostProcess& host) {
  for (const HostPlatform::WindowFacts& w : platform_.TopLevelWindows())
    if (IsHostWindow(w, host.id)) return w.window;
  // A pass before (one superseded, say) may have embedded it already.
  if (const std::uintptr_t main = MainWindow())
    for (const HostPlatform::WindowFacts& w : platform_.ChildWindows(main))
      if (IsHostWindow(w, host.id)) return w.window;
  return 0;
}

bool HostLauncher::EndHosts(const std::vector<HostProcess>& hosts) {
  bool all = true;
  for (const HostProcess& host : hosts) {
    {
      const std::lock_guard lock(hostsMutex_);
      if (std::find(watched_.begin(), watched_.end(), host) != watched_.end()) endedHere_.push_back(host);
    }
    if (platform_.EndHost(host, kHostEndPatienceMs)) {
      Forget(host);
    } else {
      all = false;
      // Still running: should it end later by itself, that is news.
      const std::lock_guard lock(hostsMutex_);
      const auto here = std::find(endedHere_.begin(), endedHere_.end(), host);
      if (here != endedHere_.end()) endedHere_.erase(here);
    }
  }
  return all;
}

bool HostLauncher::WriteHostFile() {
  if (hostFileWritten_) return true;
  const bool written = platform_.WriteHostFile();
  hostFileWritten_ = written;
  hostFileFailed_ = !written;
  return written;
}

void HostLauncher::LaunchHost() {
  // A host an earlier run left behind; this run's own hosts are known by their handles.
  const std::uint32_t left = platform_.FindProcessByName(kHostFileName, true);
  bool ours = false;
  {
    const std::lock_guard lock(hostsMutex_);
    for (const HostProcess& h : hosts_) ours = ours || h.id == left;
  }
  if (left != 0 && !ours) platform_.KillProcess(left);
  StartHost();
}

std::optional<HostProcess> HostLauncher::StartHostProcess() {
  if (!hostFileWritten_) return std::nullopt;
  const std::optional<HostProcess> started = platform_.StartHostFile();
  if (started) Track(*started);
  return started;
}

bool HostLauncher::StartHost() { return StartHostProcess().has_value(); }

void HostLauncher::StartHostForHandover() {
  // Until the new host has made its window, 窗口_主 would find none to send commands to.
  const std::optional<HostProcess> newest = StartHostProcess();
  if (!newest) return;
  const HostProcess started = *newest;
  for (int waited = 0; waited < kHostPatienceMs && HostWindowOf(started) == 0; waited += kHostPollMs)
    platform_.WaitPumping(kHostPollMs);
}

void HostLauncher::EndOlderHosts() {
  std::vector<HostProcess> older;
  {
    const std::lock_guard lock(hostsMutex_);
    if (hosts_.size() > 1) older.assign(hosts_.begin(), hosts_.end() - 1);
  }
  EndHosts(older);
}

void HostLauncher::EndRun() {
  std::vector<HostProcess> all;
  {
    const std::lock_guard lock(hostsMutex_);
    all = hosts_;
  }
  // A host runs from the file in the folder: the folder can only go once the host has.
  EndHosts(all);
  platform_.RemoveHostFile();
}

void HostLauncher::DiscoverHost() {
  std::optional<HostProcess> host;
  {
    const std::lock_guard lock(applyMutex_);
    host = CurrentHost();
    BeginGame(host.value_or(HostProcess{}));
  }
  GameEnded();
  state_.commandWindow = host ? HostWindowOf(*host) : 0;
  if (hostStarted_) hostStarted_();
  platform_.StartThread([this] { platform_.TrimOwnWorkingSet(); });
  // With the pass's number: an older pass still running can no longer clear it.
  passes_.Ask([this] { state_.embedPending = 1; });
}

void HostLauncher::StartEmbedding() { passes_.Ask(); }

void HostLauncher::EmbedPass(std::uint64_t pass) {
  // The program's end, or a newer pass: that one does all that is left to do.
  const auto superseded = [this, pass] { return Stopping() || !passes_.IsNewest(pass); };
  if (superseded()) return;
  const std::uint64_t start = ticks_();
  state_.embeddedWindow = 0;
  if (state_.embedPending == 1) {
    const std::uintptr_t main = MainWindow();
    const std::optional<HostProcess> known = CurrentHost();
    const HostPlatform::Window host = known ? HostWindowOf(*known) : 0;
    if (host != 0) {
      platform_.SetParent(host, main);
      platform_.MoveWindow(host, kEmbeddedLeft, kEmbeddedTop, kEmbeddedWidth, kEmbeddedHeight);
    }
    platform_.WaitPumping(20);
    if (superseded()) return;
    platform_.SendHostCommand(host, "可视真", engine::GbkText("可视真"));
    platform_.SendHostCommand(host, "去掉边框", engine::GbkText("去掉边框"));
    const std::string address = FetchGameAddress(superseded);
    // The program is ending (its windows are about to go), or a newer pass opens the game.
    if (superseded()) return;
    // The host's end came while the page was fetched: the one text of that end stands.
    if (!StillNewest(known)) return;
    PageReloaded(platform_.SendHostCommand(state_.commandWindow, host::kJumpCommand,
                                           engine::ByteString(address.begin(), address.end())));
    ui_.SendFrameActive(main);

    // The process of the window just embedded, as its start returned it: never one found by
    // name, which could be another program's or the older host the hand-over is replacing.
    {
      const std::lock_guard lock(applyMutex_);
      if (!passes_.IsNewest(pass) || !StillNewest(known)) return;
      BeginGame(host != 0 ? *known : HostProcess{});
      state_.embeddedWindow = host;
    }
    GameEnded();
    ui_.SendFrameActive(main);
    ui_.SendFrameActive(host);

    if (host == 0) {
      ReportEmbedding(pass, std::nullopt,
                      std::string(hostFileFailed_ ? kHostFileFailedText : kEmbedFailedText));
    } else {
      std::string text = "进程嵌入成功 欢迎使用岚澈辅助 耗时：" + ui::ElapsedText(start, ticks_()) + "秒";
      // The host looked at its start; without the player the game area stays blank.
      if (!flashPlayerMissingSaid_ && platform_.HostHasFlashPlayer(host) == false) {
        flashPlayerMissingSaid_ = true;
        text += "\r\n" + std::string(kFlashPlayerMissingText);
      }
      ReportEmbedding(pass, known, text);
    }
    // Also after a failure: the next try needs a restart or a detach. A newer pass (a
    // restart's) has set it for itself.
    passes_.IfNewest(pass, [this] { state_.embedPending = 0; });
  }
  platform_.ShowWindow(MainWindow());
}

void HostLauncher::ReportEmbedding(std::uint64_t pass, const std::optional<HostProcess>& host,
                                   const std::string& text) {
  const std::lock_guard lock(reportMutex_);
  if (!passes_.IsNewest(pass)) return;
  if (host) {
    const engine::Game game = state_.games.Current();
    if (game.process != host->id || game.started != host->started) return;
  }
  ShowStatus(text + TakeNotesBelowEmbedding());
}

void HostLauncher::NoteBelowEmbedding(std::string note) {
  {
    const std::lock_guard lock(notesMutex_);
    if (!embeddingSaid_) {
      notesBelowEmbedding_ += "\r\n" + note;
      return;
    }
  }
  ShowStatus(note);
}

std::string HostLauncher::TakeNotesBelowEmbedding() {
  const std::lock_guard lock(notesMutex_);
  embeddingSaid_ = true;
  return std::exchange(notesBelowEmbedding_, {});
}

std::string HostLauncher::FetchGameAddress(const std::function<bool()>& stopped) {
  if (!fetch_) return {};
  // The page may take long or never come; the program's end does not wait for it.
  return GameSwfAddress(FetchUnlessStopped([this](std::function<void()> request) {
                          return platform_.StartRequest(std::move(request));
                        },
                        fetch_, gamePageUrl_, stopped ? stopped : std::function<bool()>([this] { return Stopping(); }))
                            .value_or(std::string()));
}

void HostLauncher::DetachHost() {
  const HostPlatform::Window host = state_.embeddedWindow;
  const HostPlatform::Window previous = platform_.SetParent(host, 0);
  SendNamedCommand(host::kAddBorderCommand);
  if (previous == 0) {
    ShowStatus("进程脱离 失败");
    return;
  }
  ShowStatus("进程脱离 成功");
  // A pass still under way (a restart's, fetching the page) would put its success over this
  // text and clear the pending embedding that 窗口嵌入 needs to take the host back.
  passes_.Supersede([this] { state_.embedPending = 1; });
  const auto frame = platform_.WindowRect(MainWindow()).value_or(HostPlatform::Rect{});
  platform_.MoveWindow(host, frame.left + kDetachedOffset, frame.top + kDetachedOffset, kDetachedWidth,
                       kDetachedHeight);
}

namespace {
constexpr int kRestartSettleMs = 200;
}  // namespace

void HostLauncher::RestartHost() {
  if (!hostFileWritten_) {
    ShowFailure(kHostFileFailedText);
    return;
  }
  std::vector<HostProcess> running;
  {
    const std::lock_guard lock(hostsMutex_);
    running = hosts_;
  }
  // A second host beside one that would not end would leave two games, one of them hidden;
  // the one still there stays as it is, embedded or not.
  if (!EndHosts(running)) {
    ShowFailure(kOldHostStuckText);
    return;
  }
  // A restart still waiting for its host (its waits handle the window's messages, so this
  // one can come in between) has just lost that host: it gives way to this one.
  const std::uint64_t restart = ++restarts_;
  state_.embedPending = 1;
  state_.embeddedWindow = 0;
  const std::optional<HostProcess> newest = StartHostProcess();
  if (!newest) {
    SetTargetProcess(HostProcess{});  // the ended host's game is over all the same
    ShowFailure(kHostStartFailedText);
    return;
  }
  const HostProcess started = *newest;
  const auto superseded = [this, restart] { return restarts_ != restart; };
  platform_.WaitPumping(kRestartSettleMs);
  // A slow machine may need longer than that to show the new host's window; discovering
  // before it exists would leave the menu commands and the embedding without a host.
  for (int waited = kRestartSettleMs; waited < kHostPatienceMs && !superseded() && HostWindowOf(started) == 0;
       waited += kHostPollMs) {
    platform_.WaitPumping(kHostPollMs);
  }
  // 窗口重启 again during the waits (they handle the window's messages): that one ended this
  // one's host and brings its own.
  if (superseded()) return;
  DiscoverHost();
  if (state_.embeddedWindow == 0) state_.embeddedWindow = HostWindowOf(started);
}

void HostLauncher::ReacquireHost() {
  // A running host of this run's file with the host's own window: one this run started,
  // or one started from the file some other way. Its window may be embedded already.
  const HostPlatform::Window embedded = state_.embeddedWindow;
  const std::optional<HostPlatform::WindowFacts> inside =
      embedded ? platform_.DescribeWindow(embedded) : std::nullopt;
  const std::vector<HostPlatform::WindowFacts> windows = platform_.TopLevelWindows();
  HostProcess found{};
  for (const HostProcess& candidate : platform_.RunningHostsOfFile()) {
    bool hasWindow = inside && IsHostWindow(*inside, candidate.id);
    for (const HostPlatform::WindowFacts& w : windows) hasWindow = hasWindow || IsHostWindow(w, candidate.id);
    if (hasWindow) {
      found = candidate;
      break;
    }
  }
  if (found.id != 0) Track(found);  // the one every later step addresses
  SetTargetProcess(found);
  if (state_.TargetProcess() == 0) {
    ShowStatus("进程句柄重拾失败，请检查内嵌窗口是否存在");
  } else {
    ShowStatus("进程句柄重拾成功，进程句柄：" + std::to_string(state_.TargetProcess()));
  }
}

host::HostReply HostLauncher::SendNamedCommand(std::string_view name) {
  return SendCommand(name, engine::GbkText(name));
}

host::HostReply HostLauncher::SendCommand(std::string_view name, const engine::ByteString& payload) {
  return platform_.SendHostCommand(state_.commandWindow, name, payload);
}

void HostLauncher::RunManagementCommand(std::string_view name, std::string_view doneText) {
  const host::HostReply reply = SendNamedCommand(name);
  if (name == host::kRefreshGameCommand) PageReloaded(reply);
  switch (reply) {
    case host::HostReply::Recognised:
      if (!doneText.empty()) ShowStatus(doneText);
      return;
    case host::HostReply::TimedOut:
      ShowFailure(std::string(name) + std::string(kHostHungReason));
      return;
    case host::HostReply::NoWindow:
    case host::HostReply::NotRecognised:
      ShowFailure(std::string(name) + std::string(kNoHostWindowReason));
      return;
    case host::HostReply::Refused:
    case host::HostReply::Unavailable:
      ShowFailure(std::string(name) + std::string(kHostDeclinedReason));
      return;
  }
}

void HostLauncher::FetchLatestAddress() {
  // Clicks come on the window thread: the newest one's fetch fills the box, an older one
  // that ends later gives way (and stops waiting for its page).
  const std::uint64_t click = ++addressClicks_;
  ui_.SetText(ui::kMainWindow, kAddressBox, "正在获取中……");
  platform_.StartThread([this, click] {
    const auto superseded = [this, click] { return Stopping() || addressClicks_ != click; };
    const std::string address = FetchGameAddress(superseded);
    if (superseded()) return;
    // On the window thread, so that no click comes between the check and the text.
    ui_.RunOnWindowThread([&] {
      if (!superseded()) ui_.SetText(ui::kMainWindow, kAddressBox, engine::GbkToUtf8(address));
    });
  });
}

namespace {
// Every step of a worker is bounded (a host that does not answer in a few seconds is given
// up); this covers a few of them in a row.
constexpr int kWorkerStopPatienceMs = 10000;
}  // namespace

void HostLauncher::StopWorkers() {
  stopping_ = true;
  platform_.JoinThreads(kWorkerStopPatienceMs);
}

void HostLauncher::JumpToAddress() {
  const host::HostReply reply =
      platform_.SendHostCommand(state_.commandWindow, host::kJumpCommand, engine::GbkText(ui_.Text(ui::kMainWindow, kAddressBox)));
  PageReloaded(reply);
  if (reply == host::HostReply::TimedOut) ShowFailure(std::string(host::kJumpCommand) + std::string(kHostHungReason));
  if (reply == host::HostReply::NoWindow || reply == host::HostReply::NotRecognised)
    ShowFailure(std::string(host::kJumpCommand) + std::string(kNoHostWindowReason));
  if (reply == host::HostReply::Refused || reply == host::HostReply::Unavailable)
    ShowFailure(std::string(host::kJumpCommand) + std::string(kHostDeclinedReason));
}

}  // namespace launcher
