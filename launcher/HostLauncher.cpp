#include "launcher/HostLauncher.h"

#include "ui/StatusBox.h"
#include "engine/Gbk.h"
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
      ticks_(std::move(ticks)) {}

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

void HostLauncher::SetTargetProcess(std::uint32_t id) {
  platform_.PinHostIdentity(id);
  // A host found again (句柄重拾, a restart, the embedding) may have reloaded its page
  // meanwhile: whatever was found before is not trusted in it.
  state_.games.BeginHost(id);
  GameEnded();
}

void HostLauncher::PageReloaded(host::HostReply reply) {
  if (reply != host::HostReply::Recognised && reply != host::HostReply::TimedOut) return;
  state_.games.NextPageLoad();
  GameEnded();
}

void HostLauncher::GameEnded() {
  // What stops runs on the window thread (timers, hot keys, the windows' own workers); the
  // embedding worker gets here too.
  std::vector<std::string> stopped;
  bool restorable = false;
  ui_.RunOnWindowThread([&] {
    stopped = state_.games.StopForEndedGame();
    restorable = ui_.ItemCount(ui::kMainWindow, ui::kRestoreList) > 0;
    ui::ClearRecordsAndRestoreList(ui_);
  });
  if (stopped.empty() && !restorable) return;
  std::string note = "游戏已重新载入";
  for (std::size_t i = 0; i < stopped.size(); ++i) note += (i == 0 ? "，已停止：" : "、") + stopped[i];
  if (restorable) note += stopped.empty() ? "，还原列表已清空" : "；还原列表已清空";
  ui::ShowStatus(ui_, note);
  const std::lock_guard lock(noteMutex_);
  gameNote_ = std::move(note);
}

std::uintptr_t HostLauncher::MainWindow() const {
  if (mainWindow_) return mainWindow_();
  return static_cast<std::uintptr_t>(ui_.Handle(ui::kMainWindow));
}

void HostLauncher::KillHostByName() {
  platform_.KillProcess(platform_.FindProcessByName(kHostFileName, true));
}

void HostLauncher::LaunchHost() {
  KillHostByName();
  platform_.WriteHostFile();  // a file still in use stays; it is started as it is
  StartHostFile();
}

void HostLauncher::StartHostFile() { platform_.StartHostFile(); }

namespace {
constexpr int kHostPollMs = 50;
constexpr int kHostPatienceMs = 5000;
}  // namespace

void HostLauncher::StartHostForHandover() {
  // A new top-level window comes first in z-order. Until the new host has made its window,
  // a lookup by title finds the older host's, which is about to go away; discovering then
  // would send the game address and every later command to a dead window.
  const HostPlatform::Window older = platform_.FindWindowByTitle(kHostTitle);
  StartHostFile();
  for (int waited = 0; waited < kHostPatienceMs; waited += kHostPollMs) {
    const HostPlatform::Window found = platform_.FindWindowByTitle(kHostTitle);
    if (found != 0 && found != older) return;
    platform_.WaitPumping(kHostPollMs);
  }
}

void HostLauncher::DiscoverHost() {
  SetTargetProcess(platform_.FindProcessByName(kHostFileName, true));
  state_.embedPending = 1;
  state_.commandWindow = platform_.FindWindowByTitle(kHostTitle);
  platform_.StartThread([this] { EmbedHost(); });
  platform_.StartThread([this] { platform_.TrimOwnWorkingSet(); });
}

void HostLauncher::EmbedHost() {
  if (Stopping()) return;
  const std::uint64_t start = ticks_();
  state_.embeddedWindow = 0;
  if (state_.embedPending == 1) {
    const std::uintptr_t main = MainWindow();
    const HostPlatform::Window host = platform_.FindWindowByTitlePart(kHostTitle);
    platform_.SetParent(host, main);
    platform_.MoveWindow(host, kEmbeddedLeft, kEmbeddedTop, kEmbeddedWidth, kEmbeddedHeight);
    platform_.WaitPumping(20);
    platform_.SendHostCommand(host, "可视真", engine::GbkText("可视真"));
    platform_.SendHostCommand(host, "去掉边框", engine::GbkText("去掉边框"));
    NavigateHostToGame();
    if (Stopping()) return;  // the program is ending: its windows are about to go
    ui_.SendFrameActive(main);

    // The process of the window just embedded: a lookup by name could still find the older
    // host that the hand-over is replacing.
    SetTargetProcess(host ? platform_.WindowProcess(host) : platform_.FindProcessByName(kHostFileName, true));
    state_.embeddedWindow = host;
    ui_.SendFrameActive(main);
    ui_.SendFrameActive(host);

    if (state_.TargetProcess() == 0 || host == 0) {
      ShowStatus(kEmbedFailedText);
    } else {
      ShowStatus("进程嵌入成功 欢迎使用岚澈辅助 耗时：" + ui::ElapsedText(start, ticks_()) + "秒");
    }
    state_.embedPending = 0;  // also after a failure: the next try needs a restart or a detach
  }
  platform_.ShowWindow(MainWindow());
  platform_.EnableDebugPrivilege(state_.TargetProcess());
  platform_.EnableDebugPrivilege(platform_.CurrentProcessId());
}

std::string HostLauncher::FetchGameAddress() {
  if (!fetch_) return {};
  // The page may take long or never come; the program's end does not wait for it.
  return GameSwfAddress(FetchUnlessStopped(fetch_, gamePageUrl_, stopping_).value_or(std::string()));
}

void HostLauncher::NavigateHostToGame() {
  const std::string address = FetchGameAddress();
  if (Stopping()) return;
  PageReloaded(platform_.SendHostCommand(state_.commandWindow, "跳转", engine::ByteString(address.begin(), address.end())));
}

void HostLauncher::DetachHost() {
  const HostPlatform::Window host = state_.embeddedWindow;
  const HostPlatform::Window previous = platform_.SetParent(host, 0);
  SendNamedCommand("加上边框");
  if (previous == 0) {
    ShowStatus("进程脱离 失败");
    return;
  }
  ShowStatus("进程脱离 成功");
  state_.embedPending = 1;
  const auto frame = platform_.WindowRect(MainWindow()).value_or(HostPlatform::Rect{});
  platform_.MoveWindow(host, frame.left + kDetachedOffset, frame.top + kDetachedOffset, kDetachedWidth,
                       kDetachedHeight);
}

namespace {
constexpr int kRestartSettleMs = 200;
}  // namespace

void HostLauncher::RestartHost() {
  state_.embedPending = 1;
  state_.embeddedWindow = 0;
  KillHostByName();
  platform_.WaitPumping(500);
  StartHostFile();
  platform_.WaitPumping(kRestartSettleMs);
  // A slow machine may need longer than that to show the new host's window; discovering
  // before it exists would leave the menu commands and the embedding without a host.
  for (int waited = kRestartSettleMs;
       waited < kHostPatienceMs && platform_.FindWindowByTitle(kHostTitle) == 0;
       waited += kHostPollMs) {
    platform_.WaitPumping(kHostPollMs);
  }
  DiscoverHost();
  for (int i = 0; i < 100 && state_.embeddedWindow == 0; ++i) {
    state_.embeddedWindow = platform_.FindWindowByTitle(kHostTitle);
  }
}

void HostLauncher::ReacquireHost() {
  SetTargetProcess(platform_.FindProcessByName(kHostFileName, true));
  platform_.EnableDebugPrivilege(state_.TargetProcess());
  if (state_.TargetProcess() == 0) {
    ShowStatus("进程句柄重拾失败，请检查内嵌窗口是否存在");
  } else {
    ShowStatus("进程句柄重拾成功，进程句柄：" + std::to_string(state_.TargetProcess()));
  }
}

host::HostReply HostLauncher::SendNamedCommand(std::string_view name) {
  return platform_.SendHostCommand(state_.commandWindow, name, engine::GbkText(name));
}

void HostLauncher::RunManagementCommand(std::string_view name, std::string_view doneText) {
  const host::HostReply reply = SendNamedCommand(name);
  if (name == "刷新游戏") PageReloaded(reply);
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
  }
}

void HostLauncher::FetchLatestAddress() {
  ui_.SetText(ui::kMainWindow, kAddressBox, "正在获取中……");
  platform_.StartThread([this] {
    const std::string address = FetchGameAddress();
    if (!Stopping()) ui_.SetText(ui::kMainWindow, kAddressBox, engine::GbkToUtf8(address));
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
      platform_.SendHostCommand(state_.commandWindow, "跳转", engine::GbkText(ui_.Text(ui::kMainWindow, kAddressBox)));
  PageReloaded(reply);
  if (reply == host::HostReply::TimedOut) ShowFailure(std::string("跳转") + std::string(kHostHungReason));
  if (reply == host::HostReply::NoWindow || reply == host::HostReply::NotRecognised)
    ShowFailure(std::string("跳转") + std::string(kNoHostWindowReason));
}

}  // namespace launcher
