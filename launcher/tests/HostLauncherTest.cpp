#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "catalogue/Runner.h"
#include "engine/Gbk.h"
#include "engine/testing/FakeTargetMemory.h"
#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "launcher/GameAddress.h"
#include "ui/StatusBox.h"
#include "launcher/HostLauncher.h"
#include "launcher/LauncherCommands.h"
#include "launcher/tests/FakeHostPlatform.h"

namespace launcher {

namespace {

using Sent = FakeHostPlatform::Sent;
constexpr std::string_view kMain = ui::kMainWindow;
const std::string kGamePage =
    "<html><embed width=\"950px;\" height=\"590px;\" style=\"width:950px;\" src=\"http://s.test/zmxy3.swf\" "
    "quality=\"high\"></html>";

engine::ByteString Bytes(std::string_view text) { return engine::ByteString(text.begin(), text.end()); }

class HostLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLauncherCommands(commands, handlers, launcher);
    ASSERT_TRUE(ui.OpenWindow(kMain));  // its Created event discovers the host
    main = static_cast<HostPlatform::Window>(ui.Handle(kMain));
    platform.windows[main] = {"岚澈_造梦西游3辅助", FakeHostPlatform::kSelf, 0, {100, 80, 1049, 798}, true};
  }

  // Opens 窗口_主 anew with a host of this run running, as the hand-over does.
  std::uint32_t StartWithHost() {
    EXPECT_TRUE(launcher.WriteHostFile());
    EXPECT_TRUE(launcher.StartHost());
    const std::uint32_t host = platform.processes.back().id;
    ui.CloseWindow(kMain);
    platform.threads.clear();
    EXPECT_TRUE(ui.OpenWindow(kMain));
    return host;
  }

  bool Dispatch(std::string_view item) {
    return commands.Dispatch({"辅助管理" + std::string(common::kPathSeparator) + std::string(item)});
  }
  std::string Status() const { return ui.Text(kMain, ui::kStatusBox); }

  FakeHostPlatform platform;
  engine::GameTracker games;
  HostState state{games};
  std::uint64_t now = 1000;
  std::uint64_t tickStep = 0;  // how far the clock moves between two readings
  int fetches = 0;
  std::string page = kGamePage;
  std::function<void()> onFetch;  // runs inside each fetch, on the fetch's own thread
  ui::HandlerRegistry handlers;
  menu::CommandRegistry commands;
  ui::HeadlessUi ui{handlers};
  HostLauncher launcher{ui, platform, state,
                        [this](std::string_view url) {
                          EXPECT_EQ(url, "http://game.test/flash/78072.htm");
                          ++fetches;
                          if (onFetch) onFetch();
                          return page;
                        },
                        "http://game.test/flash/78072.htm", [this] { return now += tickStep; }};
  HostPlatform::Window main = 0;
};

}  // namespace

TEST_F(HostLauncherTest, OpeningMainWindowDiscoversAndEmbedsTheHost) {
  const std::uint32_t host = StartWithHost();
  const HostPlatform::Window hostWindow = platform.WindowOf(host);
  EXPECT_EQ(state.TargetProcess(), host);
  EXPECT_EQ(state.commandWindow, hostWindow);
  EXPECT_EQ(state.embedPending, 1u);
  ASSERT_EQ(platform.threads.size(), 2u);  // the embedding worker and the working-set trim

  main = static_cast<HostPlatform::Window>(ui.Handle(kMain));
  tickStep = 1234;  // the worker's pass takes its time
  platform.RunThreads();

  const auto& w = platform.windows.at(hostWindow);
  EXPECT_EQ(w.parent, main);
  EXPECT_EQ(w.rect.left, -1);
  EXPECT_EQ(w.rect.top, -1);
  EXPECT_EQ(w.rect.right - w.rect.left, 950);
  EXPECT_EQ(w.rect.bottom - w.rect.top, 590);
  EXPECT_EQ(platform.sent, (std::vector<Sent>{{hostWindow, "可视真", engine::GbkText("可视真")},
                                              {hostWindow, "去掉边框", engine::GbkText("去掉边框")},
                                              {hostWindow, "跳转", Bytes("http://s.test/zmxy3.swf")}}));
  EXPECT_EQ(platform.waited, 20);
  EXPECT_EQ(ui.FrameActiveSends(), (std::vector<std::uint64_t>{main, main, hostWindow}));
  EXPECT_EQ(state.embeddedWindow, hostWindow);
  EXPECT_EQ(state.embedPending, 0u);
  EXPECT_EQ(Status(), "进程嵌入成功 欢迎使用岚澈辅助 耗时：1.234秒");
  EXPECT_EQ(platform.shownWindows, (std::vector<HostPlatform::Window>{main}));
  EXPECT_EQ(platform.trims, 1);
}

TEST_F(HostLauncherTest, EmbeddingWithoutHostFailsAndLaterPassesOnlyClose) {
  platform.RunThreads();  // SetUp opened 窗口_主 with no host running
  EXPECT_EQ(Status(), kEmbedFailedText);
  EXPECT_EQ(state.embedPending, 0u);
  EXPECT_EQ(state.TargetProcess(), 0u);
  // Nothing to embed into, but the game address still goes to the (absent) command window.
  EXPECT_EQ(platform.sent.back(), (Sent{0, "跳转", Bytes("http://s.test/zmxy3.swf")}));

  platform.AddHost();
  platform.sent.clear();
  ui.SetText(kMain, ui::kStatusBox, "before");
  ASSERT_TRUE(Dispatch("窗口嵌入"));
  platform.RunThreads();
  EXPECT_TRUE(platform.sent.empty());
  EXPECT_EQ(Status(), "before");
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(platform.shownWindows.size(), 2u);  // the closing steps ran twice
}

TEST_F(HostLauncherTest, EmbedWhileEmbeddedForgetsTheWindowSoDetachFails) {
  const std::uint32_t host = StartWithHost();
  platform.RunThreads();
  ASSERT_NE(state.embeddedWindow, 0u);

  ASSERT_TRUE(Dispatch("窗口嵌入"));
  platform.RunThreads();
  EXPECT_EQ(state.embeddedWindow, 0u);
  EXPECT_EQ(platform.windows.at(platform.WindowOf(host)).parent, static_cast<HostPlatform::Window>(ui.Handle(kMain)));

  platform.sent.clear();
  ASSERT_TRUE(Dispatch("窗口脱离"));
  EXPECT_EQ(Status(), "进程脱离 失败");
  EXPECT_EQ(state.embedPending, 0u);
  EXPECT_EQ(platform.sent, (std::vector<Sent>{{platform.WindowOf(host), "加上边框", engine::GbkText("加上边框")}}));
}

TEST_F(HostLauncherTest, DetachMovesHostOutThenEmbedTakesItBackAndReopensTheGame) {
  const std::uint32_t host = StartWithHost();
  platform.RunThreads();
  const HostPlatform::Window hostWindow = platform.WindowOf(host);
  main = static_cast<HostPlatform::Window>(ui.Handle(kMain));
  platform.windows[main] = {"岚澈_造梦西游3辅助", FakeHostPlatform::kSelf, 0, {100, 80, 1049, 798}, true};

  platform.sent.clear();
  ASSERT_TRUE(Dispatch("窗口脱离"));
  EXPECT_EQ(Status(), "进程脱离 成功");
  EXPECT_EQ(state.embedPending, 1u);
  const auto& w = platform.windows.at(hostWindow);
  EXPECT_EQ(w.parent, 0u);
  EXPECT_EQ(w.rect.left, 150);
  EXPECT_EQ(w.rect.top, 130);
  EXPECT_EQ(w.rect.right - w.rect.left, 946);
  EXPECT_EQ(w.rect.bottom - w.rect.top, 622);
  EXPECT_EQ(platform.sent, (std::vector<Sent>{{hostWindow, "加上边框", engine::GbkText("加上边框")}}));

  // The page is fetched on a worker: the window thread goes on with its messages meanwhile.
  ASSERT_TRUE(Dispatch("窗口嵌入"));
  EXPECT_EQ(fetches, 1);
  ASSERT_EQ(platform.threads.size(), 1u);
  platform.RunThreads();
  EXPECT_EQ(platform.windows.at(hostWindow).parent, main);
  EXPECT_EQ(state.embeddedWindow, hostWindow);
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(platform.sent.back(), (Sent{hostWindow, "跳转", Bytes("http://s.test/zmxy3.swf")}));
}

// The host ended from outside (a crash): its game ends at once, what ran for it stops, the
// status box says in one text how to get it back, nothing takes the ended host for a
// running one, and 窗口重启 brings a new game.
TEST_F(HostLauncherTest, TheHostsEndEndsItsGameAndRestartBringsANewOne) {
  const std::uint32_t host = StartWithHost();
  platform.RunThreads();
  const engine::Game game = games.Current();
  ASSERT_EQ(game.process, host);
  int stops = 0;
  games.OnGameEnd([&] { return ++stops == 1 ? std::string("无限通缉令") : std::string(); });
  ui::AddRestoreItem(ui, "紫金铃铛改三级生命石", 12);
  ui.AddItem(kMain, "列表框_合成_紫金铃铛", "800");
  // The held handle keeps the ended process's object: it still opens as it did.
  engine::FakeTargetMemory memory;
  memory.AddProcess(host).AddRegion(0x1000, engine::ByteString(16, 0));
  catalogue::RunnerContext runner{ui, memory};
  runner.game = [this] { return games.Current(); };
  ASSERT_TRUE(catalogue::TargetAvailable(runner));

  platform.EndFromOutside(host);
  platform.RunThreads();  // the watcher of its handle
  EXPECT_FALSE(catalogue::TargetAvailable(runner));
  EXPECT_FALSE(games.IsCurrent(game));
  EXPECT_FALSE(static_cast<bool>(games.Current()));
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(Status(), kHostClosedText);
  EXPECT_EQ(ui.ItemCount(kMain, ui::kRestoreList), 0);
  EXPECT_EQ(ui.ItemCount(kMain, "列表框_合成_紫金铃铛"), 0);

  // Found again by nothing: the embedding, 句柄重拾 and the commands find no host.
  ASSERT_TRUE(Dispatch("句柄重拾"));
  EXPECT_EQ(Status(), "进程句柄重拾失败，请检查内嵌窗口是否存在");
  platform.sent.clear();
  ASSERT_TRUE(Dispatch("刷新游戏 "));
  EXPECT_EQ(Status(), "刷新游戏" + std::string(kNoHostWindowReason));

  ASSERT_TRUE(Dispatch("窗口重启"));
  platform.RunThreads();
  const std::uint32_t fresh = platform.processes.back().id;
  EXPECT_NE(fresh, host);
  EXPECT_EQ(games.Current().process, fresh);
  EXPECT_EQ(Status().rfind("进程嵌入成功", 0), 0u) << Status();

  // A host the launcher ends itself (this restart's) is no news; the new one's end is.
  ASSERT_TRUE(Dispatch("窗口重启"));
  platform.RunThreads();
  EXPECT_EQ(Status().rfind("进程嵌入成功", 0), 0u) << Status();
  const std::uint32_t third = platform.processes.back().id;
  platform.EndFromOutside(third);
  platform.RunThreads();
  EXPECT_EQ(Status(), kHostClosedText);
}

// The host's end while its first page is fetched: the pass neither targets the ended host
// nor reports its embedding; the one text of the end stands.
TEST_F(HostLauncherTest, AHostEndingDuringTheFirstFetchIsNotTargeted) {
  const std::uint32_t host = StartWithHost();
  bool ended = false;
  onFetch = [&] {
    if (!ended) ended = true, platform.EndFromOutside(host);
  };
  platform.RunThreads();
  EXPECT_TRUE(ended);
  EXPECT_EQ(state.TargetProcess(), 0u);
  EXPECT_EQ(state.embeddedWindow, 0u);
  for (const Sent& s : platform.sent) EXPECT_NE(s.name, "跳转");
  EXPECT_EQ(Status(), kHostClosedText);
}

// 窗口重启 while the first embedding still waits for the game page: the old pass gives way
// to the new host's and, when its page comes, sets nothing back.
TEST_F(HostLauncherTest, ARestartDuringASlowFirstFetchLeavesTheNewestHostTargeted) {
  const std::uint32_t old = StartWithHost();
  int calls = 0;
  onFetch = [&] {
    if (++calls > 1) return;
    ASSERT_TRUE(Dispatch("窗口重启"));
    platform.RunThreads();  // the old host's watcher and the trim; the passes run one at a time
  };
  platform.RunThreads();

  ASSERT_EQ(calls, 2);
  const std::uint32_t fresh = platform.processes.back().id;
  ASSERT_NE(fresh, old);
  EXPECT_EQ(state.TargetProcess(), fresh);
  EXPECT_EQ(state.embeddedWindow, platform.WindowOf(fresh));
  EXPECT_EQ(platform.windows.at(platform.WindowOf(fresh)).parent, static_cast<HostPlatform::Window>(ui.Handle(kMain)));
  int jumps = 0;
  for (const Sent& s : platform.sent) jumps += s.name == "跳转" ? 1 : 0;
  EXPECT_EQ(jumps, 1) << "only the new host's pass opens the game";
  EXPECT_EQ(Status().rfind("进程嵌入成功", 0), 0u) << Status();
}

std::vector<Sent> Jumps(const std::vector<Sent>& sent) {
  std::vector<Sent> jumps;
  for (const Sent& s : sent)
    if (s.name == "跳转") jumps.push_back(s);
  return jumps;
}

// 窗口嵌入 while the first embedding still waits for the game page: the newer pass takes
// over (and finds the host's window embedded already), the older gives way, and the host
// stays the game, embedded and targeted, opened by one 跳转.
TEST_F(HostLauncherTest, EmbedDuringTheFirstFetchKeepsTheHostEmbeddedAndTargeted) {
  const std::uint32_t host = StartWithHost();
  const HostPlatform::Window hostWindow = platform.WindowOf(host);
  onFetch = [&] {
    if (fetches == 1) {
      ASSERT_TRUE(Dispatch("窗口嵌入"));
    }
  };
  platform.RunThreads();

  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(state.TargetProcess(), host);
  EXPECT_EQ(state.commandWindow, hostWindow);
  EXPECT_EQ(state.embeddedWindow, hostWindow);
  EXPECT_EQ(state.embedPending, 0u);
  EXPECT_EQ(platform.windows.at(hostWindow).parent, static_cast<HostPlatform::Window>(ui.Handle(kMain)));
  EXPECT_EQ(Jumps(platform.sent), (std::vector<Sent>{{hostWindow, "跳转", Bytes("http://s.test/zmxy3.swf")}}));
  EXPECT_EQ(Status().rfind("进程嵌入成功", 0), 0u) << Status();
  ASSERT_TRUE(Dispatch("窗口脱离"));
  EXPECT_EQ(Status(), "进程脱离 成功");
}

// 窗口脱离 while the restart's embedding waits for the game page (the restart's own store of
// the host's window can come after its pass began, so the detach finds it): the host stays
// out with its text, the pass gives way without opening the game or saying it embedded, and
// 窗口嵌入 still takes the host back.
TEST_F(HostLauncherTest, DetachDuringARestartsFetchKeepsTheHostOutAndEmbedTakesItBack) {
  StartWithHost();
  platform.RunThreads();
  main = static_cast<HostPlatform::Window>(ui.Handle(kMain));
  platform.windows[main] = {"岚澈_造梦西游3辅助", FakeHostPlatform::kSelf, 0, {100, 80, 1049, 798}, true};
  ASSERT_TRUE(Dispatch("窗口重启"));
  const HostPlatform::Window fresh = platform.WindowOf(platform.processes.back().id);
  platform.sent.clear();
  onFetch = [&] {
    if (fetches != 2) return;
    state.embeddedWindow = fresh;  // the restart's store, after the pass had cleared it
    ASSERT_TRUE(Dispatch("窗口脱离"));
  };
  platform.RunThreads();

  EXPECT_EQ(Status(), "进程脱离 成功");
  EXPECT_EQ(platform.windows.at(fresh).parent, 0u);
  EXPECT_TRUE(Jumps(platform.sent).empty());
  EXPECT_EQ(state.embedPending, 1u);

  onFetch = nullptr;
  ASSERT_TRUE(Dispatch("窗口嵌入"));
  platform.RunThreads();
  EXPECT_EQ(platform.windows.at(fresh).parent, main);
  EXPECT_EQ(state.embeddedWindow, fresh);
  EXPECT_EQ(Jumps(platform.sent), (std::vector<Sent>{{fresh, "跳转", Bytes("http://s.test/zmxy3.swf")}}));
  EXPECT_EQ(Status().rfind("进程嵌入成功", 0), 0u) << Status();
}

// 窗口重启 again while the first restart still waits for its new host's window: the second
// ends that host and brings its own, whose pass embeds it while the first still waits; the
// first then gives way. The newest host stays embedded and targeted, opened by one 跳转.
TEST_F(HostLauncherTest, ARestartDuringARestartsWaitKeepsTheNewestHostEmbeddedAndTargeted) {
  StartWithHost();
  platform.RunThreads();
  platform.sent.clear();
  platform.startWithoutWindow = true;  // the first restart's host is slow to make its window
  bool again = false;
  platform.onWait = [&] {
    if (again) return;
    again = true;
    platform.startWithoutWindow = false;
    ASSERT_TRUE(Dispatch("窗口重启"));
    platform.RunThreads();  // the second restart's pass, to its end
  };
  ASSERT_TRUE(Dispatch("窗口重启"));
  platform.onWait = nullptr;
  platform.RunThreads();

  ASSERT_TRUE(again);
  ASSERT_EQ(platform.processes.size(), 1u) << "the first restart's host was ended by the second";
  const std::uint32_t newest = platform.processes.back().id;
  const HostPlatform::Window newestWindow = platform.WindowOf(newest);
  EXPECT_EQ(state.TargetProcess(), newest);
  EXPECT_EQ(state.commandWindow, newestWindow);
  EXPECT_EQ(state.embeddedWindow, newestWindow);
  EXPECT_EQ(platform.windows.at(newestWindow).parent, static_cast<HostPlatform::Window>(ui.Handle(kMain)));
  EXPECT_EQ(Jumps(platform.sent), (std::vector<Sent>{{newestWindow, "跳转", Bytes("http://s.test/zmxy3.swf")}}));
  EXPECT_EQ(Status().rfind("进程嵌入成功", 0), 0u) << Status();
}

// 窗口脱离 that takes the window out while an embedding pass is asked and not done (after
// 窗口嵌入, or the pass of 窗口重启): the pass gives way to the detach as to a newer one. The
// window stays out, the game is not opened again, the detach's text stands and the next
// 窗口嵌入 embeds it again.
TEST_F(HostLauncherTest, ADetachSupersedesTheEmbeddingPassAskedBeforeIt) {
  const struct {
    const char* what;
    const char* ask;
  } cases[] = {{"after 窗口嵌入", "窗口嵌入"}, {"after 窗口重启", "窗口重启"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithHost();
    platform.RunThreads();
    if (std::string_view(c.ask) == "窗口嵌入") {
      ASSERT_TRUE(Dispatch("窗口脱离"));
      ASSERT_EQ(Status(), "进程脱离 成功");
    }
    ASSERT_TRUE(Dispatch(c.ask));  // its pass is asked
    const std::uint32_t host = platform.processes.back().id;
    const HostPlatform::Window hostWindow = platform.WindowOf(host);
    platform.sent.clear();
    ASSERT_TRUE(Dispatch("窗口脱离"));
    ASSERT_EQ(Status(), "进程脱离 成功");
    platform.RunThreads();

    EXPECT_EQ(platform.windows.at(hostWindow).parent, 0u) << "taken back in";
    EXPECT_TRUE(Jumps(platform.sent).empty());
    EXPECT_EQ(Status(), "进程脱离 成功");
    EXPECT_EQ(state.embedPending, 1u);
    EXPECT_EQ(state.embeddedWindow, hostWindow);

    ASSERT_TRUE(Dispatch("窗口嵌入"));
    platform.RunThreads();
    EXPECT_EQ(platform.windows.at(hostWindow).parent, static_cast<HostPlatform::Window>(ui.Handle(kMain)));
    EXPECT_EQ(Jumps(platform.sent), (std::vector<Sent>{{hostWindow, "跳转", Bytes("http://s.test/zmxy3.swf")}}));
    EXPECT_EQ(Status().rfind("进程嵌入成功", 0), 0u) << Status();
    EXPECT_EQ(state.embedPending, 0u);
  }
}

// The host ends just after the embedding took it as the game (as the pass asks it about its
// Flash player): the text of that end stands, never covered by the embedding's success.
TEST_F(HostLauncherTest, AHostEndingJustAfterThePassTookItKeepsTheClosedText) {
  const std::uint32_t host = StartWithHost();
  bool ended = false;
  platform.onFlashPlayerAsked = [&] {
    if (ended) return;
    ended = true;
    platform.EndFromOutside(host);
    platform.RunThreads();  // its watcher
  };
  platform.RunThreads();
  ASSERT_TRUE(ended);
  EXPECT_EQ(Status(), kHostClosedText);
  EXPECT_EQ(state.TargetProcess(), 0u);
  EXPECT_EQ(state.embeddedWindow, 0u);
}

TEST_F(HostLauncherTest, RestartEndsTheHostStartsTheFileAgainRediscoversAndEmptiesRestoreList) {
  const std::uint32_t old = StartWithHost();
  platform.RunThreads();
  ui.AddItem(kMain, ui::kRestoreList, "紫金铃铛改三级生命石", 12);
  platform.waited = 0;

  ASSERT_TRUE(Dispatch("窗口重启"));
  ASSERT_EQ(platform.ended.size(), 1u);
  EXPECT_EQ(platform.ended[0].host.id, old);
  EXPECT_TRUE(platform.killed.empty()) << "ended through its handle, not looked up by name";
  EXPECT_EQ(platform.startCalls, 2);
  EXPECT_EQ(platform.writes, 1);  // the file of the start is started again
  const std::uint32_t fresh = platform.processes.back().id;
  ASSERT_NE(fresh, old);
  EXPECT_EQ(state.TargetProcess(), fresh);
  EXPECT_EQ(state.commandWindow, platform.WindowOf(fresh));
  EXPECT_EQ(state.embeddedWindow, platform.WindowOf(fresh));  // found before the worker ran
  EXPECT_EQ(ui.ItemCount(kMain, ui::kRestoreList), 0);
  EXPECT_EQ(platform.waited, 200);

  platform.RunThreads();
  EXPECT_EQ(platform.windows.at(platform.WindowOf(fresh)).parent, static_cast<HostPlatform::Window>(ui.Handle(kMain)));
  EXPECT_EQ(state.embeddedWindow, platform.WindowOf(fresh));
}

// The older host is ended through its handle and waited for; one that does not end in time
// is not joined by a second host, and stays known to be ended at the program's end, when
// the host file's folder goes too.
TEST_F(HostLauncherTest, OlderHostsAreEndedThroughTheirHandlesAndWaitedFor) {
  ASSERT_TRUE(launcher.WriteHostFile());
  launcher.LaunchHost();
  launcher.StartHostForHandover();
  ASSERT_EQ(platform.processes.size(), 2u);
  const FakeHostPlatform::FakeProcess first = platform.processes[0];
  const FakeHostPlatform::FakeProcess second = platform.processes[1];

  launcher.EndOlderHosts();
  EXPECT_EQ(platform.ended, (std::vector<FakeHostPlatform::EndWait>{{{first.id, first.started}, 5000}}));
  EXPECT_TRUE(platform.Running(second.id));

  platform.hostsStayOnEnd = true;
  state.embeddedWindow = platform.WindowOf(second.id);
  ASSERT_TRUE(Dispatch("窗口重启"));
  EXPECT_EQ(Status(), kOldHostStuckText);
  EXPECT_EQ(state.embeddedWindow, platform.WindowOf(second.id)) << "the host that stays is still the one embedded";
  EXPECT_EQ(platform.startCalls, 2) << "nothing started beside the host that would not end";
  EXPECT_EQ(platform.ended.back().host.id, second.id);

  platform.hostsStayOnEnd = false;
  platform.ended.clear();
  launcher.EndRun();
  EXPECT_EQ(platform.ended, (std::vector<FakeHostPlatform::EndWait>{{{second.id, second.started}, 5000}}));
  EXPECT_TRUE(platform.hostFileRemoved);
}

// Until the host file of this run is written, and when it could not be, nothing is started:
// not at start-up, not by the hand-over, not by 窗口重启; the status box says why.
TEST_F(HostLauncherTest, NoHostIsStartedBeforeTheFileIsWrittenNorAfterItFailed) {
  for (const bool attempted : {false, true}) {
    SCOPED_TRACE(attempted ? "write failed" : "not written yet");
    ui::HandlerRegistry freshHandlers;
    menu::CommandRegistry freshCommands;
    ui::HeadlessUi freshUi{freshHandlers};
    FakeHostPlatform fresh;
    HostLauncher subject{freshUi, fresh, state, nullptr, "", [] { return 0; }};
    RegisterLauncherCommands(freshCommands, freshHandlers, subject);
    fresh.writeFails = true;
    if (attempted) {
      EXPECT_FALSE(subject.WriteHostFile());
    }
    // A host of an earlier run, with the host's window: never adopted.
    fresh.AddProcess(false);
    fresh.AddWindow(fresh.processes.back().id);

    subject.LaunchHost();
    subject.StartHostForHandover();
    ASSERT_TRUE(freshUi.OpenWindow(kMain));
    fresh.RunThreads();
    EXPECT_EQ(freshUi.Text(kMain, ui::kStatusBox), attempted ? kHostFileFailedText : kEmbedFailedText);
    ASSERT_TRUE(freshCommands.Dispatch({"辅助管理" + std::string(common::kPathSeparator) + "窗口重启"}));
    EXPECT_EQ(freshUi.Text(kMain, ui::kStatusBox), kHostFileFailedText);
    EXPECT_EQ(fresh.startCalls, 0);
    EXPECT_EQ(state.TargetProcess(), 0u);
    for (const auto& [handle, w] : fresh.windows) EXPECT_EQ(w.parent, 0u);
  }
}

// 句柄重拾 takes a running host this run did not start, but only a process of this run's
// host file whose window is the host's own (class and exact title), embedded or not.
TEST_F(HostLauncherTest, ReacquireTakesOnlyARunningHostOfThisRunsFileWithTheHostsWindow) {
  ASSERT_TRUE(Dispatch("句柄重拾"));
  EXPECT_EQ(Status(), "进程句柄重拾失败，请检查内嵌窗口是否存在");

  const HostProcess otherFile = platform.AddProcess(false);
  platform.AddWindow(otherFile.id);
  const HostProcess noWindow = platform.AddProcess(true);
  const HostProcess wrongClass = platform.AddProcess(true);
  platform.AddWindow(wrongClass.id, std::string(kHostTitle), "#32770");
  const HostProcess wrongTitle = platform.AddProcess(true);
  platform.AddWindow(wrongTitle.id, "岚澈_内嵌窗口 已停止工作");
  ASSERT_TRUE(Dispatch("句柄重拾"));
  EXPECT_EQ(state.TargetProcess(), 0u);
  EXPECT_EQ(Status(), "进程句柄重拾失败，请检查内嵌窗口是否存在");
  (void)noWindow;

  const HostProcess older = platform.AddHost();
  platform.AddHost();
  ASSERT_TRUE(Dispatch("句柄重拾"));
  EXPECT_EQ(state.TargetProcess(), older.id);  // two hosts: the older one
  EXPECT_EQ(Status(), "进程句柄重拾成功，进程句柄：" + std::to_string(older.id));
  EXPECT_EQ(platform.pinned.back(), older);

  // Its window embedded (a child of 窗口_主, no longer top-level): still the host.
  platform.windows.at(platform.WindowOf(older.id)).parent = main;
  state.embeddedWindow = platform.WindowOf(older.id);
  ASSERT_TRUE(Dispatch("句柄重拾"));
  EXPECT_EQ(state.TargetProcess(), older.id);
}

TEST_F(HostLauncherTest, LaunchEndsAHostLeftBehindAndStartsThisRunsFile) {
  const HostProcess left = platform.AddProcess(false);
  platform.AddWindow(left.id);
  ASSERT_TRUE(launcher.WriteHostFile());
  launcher.LaunchHost();
  EXPECT_EQ(platform.killed, (std::vector<std::uint32_t>{left.id}));
  EXPECT_EQ(platform.writes, 1);
  EXPECT_EQ(platform.startCalls, 1);
  ASSERT_EQ(platform.processes.size(), 1u);
  EXPECT_TRUE(platform.processes[0].ofHostFile);
}

// Each command reports success only when the host took it; no host window, or a host that
// does not answer in time, shows why in the failure colour.
TEST_F(HostLauncherTest, ManagementCommandsSendTheirNamesAndReportWhatTheHostDid) {
  struct Case {
    const char* item;
    const char* command;
    const char* status;  // null: the status box keeps its text
  };
  const Case cases[] = {
      {"刷新游戏 ", "刷新游戏", "刷新游戏成功！"}, {"清理缓存", "内存优化", "内存优化成功！"},
      {"清理白屏", "清除白屏", "清除白屏成功！"}, {"关闭声音", "关闭声音", nullptr},
      {"打开声音", "开启声音", nullptr},
  };
  const std::uint32_t host = platform.AddHost().id;
  struct Try {
    HostPlatform::Window target;
    bool hangs;
    std::string_view reason;  // empty: the host took it
  };
  const Try tries[] = {{0, false, kNoHostWindowReason},
                       {platform.WindowOf(host), true, kHostHungReason},
                       {platform.WindowOf(host), false, ""}};
  for (const Try& t : tries) {
    state.commandWindow = t.target;
    platform.hostHangs = t.hangs;
    for (const Case& c : cases) {
      platform.sent.clear();
      platform.waited = 0;
      ui::Colour during = 0;
      platform.onWait = [&] { during = ui.TextColour(kMain, ui::kStatusBox); };
      ui.SetText(kMain, ui::kStatusBox, "before");
      ASSERT_TRUE(Dispatch(c.item)) << c.item;
      EXPECT_EQ(platform.sent, (std::vector<Sent>{{t.target, c.command, engine::GbkText(c.command)}})) << c.item;
      if (t.reason.empty()) {
        EXPECT_EQ(Status(), c.status ? c.status : "before") << c.item;
        EXPECT_EQ(platform.waited, 0);
      } else {
        EXPECT_EQ(Status(), std::string(c.command) + std::string(t.reason)) << c.item;
        EXPECT_EQ(during, ui::kStatusFailureColour);
        EXPECT_EQ(platform.waited, ui::kStatusFailureFlashMs);
        EXPECT_EQ(ui.TextColour(kMain, ui::kStatusBox), ui::kStatusNormalColour);
      }
    }
  }
  platform.onWait = nullptr;
  EXPECT_FALSE(Dispatch("刷新游戏"));  // the caption ends in a blank
}

// What ran for the page that 刷新游戏 replaced stops, and one text below the command's own
// says what stopped and that the restore list went with it.
TEST_F(HostLauncherTest, AReloadStopsWhatRanForTheOldPageAndSaysSoOnce) {
  StartWithHost();
  platform.RunThreads();
  int stops = 0;
  games.OnGameEnd([&] { return ++stops == 1 ? std::string("无限通缉令") : std::string(); });
  games.OnGameEnd([] { return std::string("2个地址的锁定"); });
  ui::AddRestoreItem(ui, "紫金铃铛改三级生命石", 12);
  const engine::Game before = games.Current();
  ASSERT_TRUE(Dispatch("刷新游戏 "));
  EXPECT_FALSE(games.IsCurrent(before));
  EXPECT_EQ(games.Current().process, before.process);
  EXPECT_EQ(Status(), "刷新游戏成功！\r\n游戏已重新载入，已停止：无限通缉令、2个地址的锁定；还原列表已清空");
  EXPECT_EQ(ui.ItemCount(kMain, ui::kRestoreList), 0);
  // Nothing left to stop of the new page but the second step's words; no restore item.
  ASSERT_TRUE(Dispatch("刷新游戏 "));
  EXPECT_EQ(Status(), "刷新游戏成功！\r\n游戏已重新载入，已停止：2个地址的锁定");
}

// A page load the host reports (a key, the view's own reload, the page's script): the game
// moves on before the page runs, what ran for the page before stops, and the status box
// says so once. A report for any other host than the game's changes nothing.
TEST_F(HostLauncherTest, APageLoadTheHostReportsMovesTheGameOnAndStopsWhatRan) {
  const std::uint32_t host = StartWithHost();
  platform.RunThreads();
  const HostProcess game{host, platform.processes.back().started};
  int stops = 0;
  games.OnGameEnd([&] { return ++stops == 1 ? std::string("1个地址的锁定") : std::string(); });
  ui::AddRestoreItem(ui, "紫金铃铛改三级生命石", 12);
  const engine::Game before = games.Current();
  ASSERT_TRUE(platform.pageLoad);

  platform.pageLoad(game);
  EXPECT_FALSE(games.IsCurrent(before));
  EXPECT_EQ(games.Current().process, host);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(Status(), "游戏已重新载入，已停止：1个地址的锁定；还原列表已清空");
  EXPECT_EQ(ui.ItemCount(kMain, ui::kRestoreList), 0);

  const engine::Game reloaded = games.Current();
  platform.pageLoad({host, game.started + 1});
  platform.pageLoad({host + 4, game.started});
  EXPECT_TRUE(games.IsCurrent(reloaded));
  EXPECT_EQ(stops, 1);
}

// Record lists and the restore list belong to one page of one host: a reload (刷新游戏, 跳转,
// also one that got no answer in time), 窗口重启 and a different host empty them together;
// a command that reloads nothing, a send that reached no host and the same host keep them.
TEST_F(HostLauncherTest, ReloadRestartAndNewHostEmptyRecordListsAndRestoreListTogether) {
  const std::uint32_t host = StartWithHost();
  platform.RunThreads();
  const auto fill = [&] {
    ui.AddItem(kMain, "列表框_合成_紫金铃铛", "800");
    ui.AddItem(kMain, "列表框_错位", "900");
    ui::AddRestoreItem(ui, "紫金铃铛改三级生命石", 12);
  };
  const auto filled = [&] {
    return ui.ItemCount(kMain, "列表框_合成_紫金铃铛") == 1 && ui.ItemCount(kMain, "列表框_错位") == 1 &&
           ui.ItemCount(kMain, ui::kRestoreList) == 1;
  };
  const auto empty = [&] {
    return ui.ItemCount(kMain, "列表框_合成_紫金铃铛") == 0 && ui.ItemCount(kMain, "列表框_错位") == 0 &&
           ui.ItemCount(kMain, ui::kRestoreList) == 0;
  };
  const struct {
    const char* what;
    std::function<void()> act;
    bool clears;
  } cases[] = {
      {"刷新游戏", [&] { Dispatch("刷新游戏 "); }, true},
      {"刷新游戏 unanswered", [&] { platform.hostHangs = true, Dispatch("刷新游戏 "), platform.hostHangs = false; }, true},
      {"刷新游戏 without host window",
       [&] {
         const auto saved = state.commandWindow.load();
         state.commandWindow = 0, Dispatch("刷新游戏 "), state.commandWindow = saved;
       },
       false},
      {"跳转", [&] { ui.Raise(kMain, "按钮7", ui::Event::Clicked); }, true},
      {"清理白屏", [&] { Dispatch("清理白屏"); }, false},
      // Found again, the host may have reloaded its page meanwhile: nothing found before is kept.
      {"句柄重拾, same host", [&] { Dispatch("句柄重拾"); }, true},
      {"句柄重拾, another host",
       [&] {
         platform.KillProcess(host);
         platform.AddHost();
         Dispatch("句柄重拾");
       },
       true},
      {"窗口重启", [&] { Dispatch("窗口重启"); }, true},
  };
  for (const auto& c : cases) {
    ui.ClearItems(kMain, "列表框_合成_紫金铃铛");
    ui.ClearItems(kMain, "列表框_错位");
    ui.ClearItems(kMain, ui::kRestoreList);
    fill();
    c.act();
    platform.RunThreads();
    EXPECT_TRUE(c.clears ? empty() : filled()) << c.what;
  }
}

// Only the window of the host this run started, of the host's class and with its exact
// title, is embedded and targeted: never another process's window with that title (above it
// in z-order), a crash box naming it, or another window of the host's process.
TEST_F(HostLauncherTest, EmbeddingTakesOnlyTheStartedHostsOwnWindow) {
  for (const bool hostHasWindow : {true, false}) {
    SCOPED_TRACE(hostHasWindow ? "the host's window is there" : "the host has made no window");
    ui.CloseWindow(kMain);
    platform.threads.clear();
    platform.windows.clear();
    platform.processes.clear();
    platform.pinned.clear();
    platform.sent.clear();
    const HostProcess other = platform.AddProcess(false, "WerFault.exe");
    const HostPlatform::Window decoys[] = {platform.AddWindowOnTop(other.id),
                                           platform.AddWindow(other.id, "岚澈_内嵌窗口 已停止工作", "#32770")};
    ASSERT_TRUE(launcher.WriteHostFile());
    platform.startWithoutWindow = !hostHasWindow;
    ASSERT_TRUE(launcher.StartHost());
    platform.startWithoutWindow = false;
    const HostProcess started{platform.processes.back().id, platform.processes.back().started};
    const HostPlatform::Window ownOther = platform.AddWindow(started.id, std::string(kHostTitle), "Internet Explorer_Server");
    const HostPlatform::Window hostWindow = hostHasWindow ? platform.WindowOf(started.id) : 0;

    ASSERT_TRUE(ui.OpenWindow(kMain));
    platform.RunThreads();
    for (const HostPlatform::Window w : {decoys[0], decoys[1], ownOther}) {
      EXPECT_EQ(platform.windows.at(w).parent, 0u) << w;
      for (const Sent& s : platform.sent) EXPECT_NE(s.window, w) << s.name;
    }
    EXPECT_EQ(state.embeddedWindow, hostWindow);
    EXPECT_EQ(state.commandWindow, hostWindow);
    if (hostHasWindow) {
      EXPECT_EQ(platform.windows.at(hostWindow).parent, static_cast<HostPlatform::Window>(ui.Handle(kMain)));
      EXPECT_EQ(state.TargetProcess(), started.id);
      EXPECT_EQ(platform.pinned.back(), started);
    } else {
      EXPECT_EQ(state.TargetProcess(), 0u);
      EXPECT_EQ(Status(), kEmbedFailedText);
    }
  }
}

TEST_F(HostLauncherTest, AddressButtonsFillTheBoxAndSendItsText) {
  const std::uint32_t host = platform.AddHost().id;
  state.commandWindow = platform.WindowOf(host);
  ui.Raise(kMain, "按钮9", ui::Event::Clicked);
  EXPECT_EQ(ui.Text(kMain, kAddressBox), "正在获取中……");
  platform.RunThreads();
  EXPECT_EQ(ui.Text(kMain, kAddressBox), "http://s.test/zmxy3.swf");

  ui.SetText(kMain, kAddressBox, "http://例子.test/游戏.swf");
  platform.sent.clear();
  ui.Raise(kMain, "按钮7", ui::Event::Clicked);
  EXPECT_EQ(platform.sent, (std::vector<Sent>{{state.commandWindow, "跳转", engine::GbkText("http://例子.test/游戏.swf")}}));

  page.clear();  // fetch failed
  ui.Raise(kMain, "按钮9", ui::Event::Clicked);
  platform.RunThreads();
  EXPECT_EQ(ui.Text(kMain, kAddressBox), "");
  EXPECT_EQ(platform.sent.size(), 1u);  // the address button sends nothing
}

// Two quick clicks on "取最新版本地址": the first click's page comes last, and the second's
// address stays in the box.
TEST_F(HostLauncherTest, OfTwoQuickAddressClicksTheNewestFillsTheBox) {
  platform.RunThreads();  // the embedding of SetUp's 窗口_主
  ui.Raise(kMain, "按钮9", ui::Event::Clicked);
  ui.Raise(kMain, "按钮9", ui::Event::Clicked);
  ASSERT_EQ(platform.threads.size(), 2u);
  const auto run = [&](std::size_t index, std::string swf) {
    page = "px;\" src=\"" + swf + "\"";
    auto work = std::move(platform.threads[index]);
    work();
  };
  run(1, "http://s.test/new.swf");
  EXPECT_EQ(ui.Text(kMain, kAddressBox), "http://s.test/new.swf");
  run(0, "http://s.test/old.swf");
  EXPECT_EQ(ui.Text(kMain, kAddressBox), "http://s.test/new.swf");
  platform.threads.clear();
}

// Closing the program while the embedding still waits for the game page: the worker stops
// at once and touches neither the windows nor the host afterwards; the request itself ends
// later on its own thread.
TEST_F(HostLauncherTest, ProgramEndStopsTheEmbeddingThatWaitsForTheGamePage) {
  StartWithHost();
  platform.threads.clear();
  platform.requestsOnThreads = true;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> asked{false};
  HostLauncher waiting{ui, platform, state,
                       [&asked, released](std::string_view) {
                         asked = true;
                         released.wait();
                         return kGamePage;
                       },
                       "http://game.test/flash/78072.htm", [this] { return now; }};
  ASSERT_TRUE(waiting.WriteHostFile());
  ASSERT_TRUE(waiting.StartHost());
  const std::uint32_t host = platform.processes.back().id;
  waiting.DiscoverHost();
  ui.SetText(kMain, ui::kStatusBox, "before");
  auto worker = std::async(std::launch::async, [this] { platform.RunThreads(); });
  for (int i = 0; i < 500 && !asked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(asked);

  waiting.StopWorkers();
  const bool stopped = worker.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  release.set_value();
  worker.get();
  EXPECT_TRUE(stopped) << "the worker waited for the page";
  EXPECT_EQ(Status(), "before");
  EXPECT_EQ(state.embeddedWindow, 0u);
  for (const Sent& s : platform.sent) EXPECT_NE(s.name, "跳转");
  EXPECT_TRUE(ui.FrameActiveSends().empty());
  EXPECT_EQ(platform.windows.at(platform.WindowOf(host)).parent, main) << "embedded before the page was asked for";

  // A worker started after the end does nothing at all.
  platform.sent.clear();
  waiting.StartEmbedding();
  waiting.FetchLatestAddress();
  platform.RunThreads();
  EXPECT_TRUE(platform.sent.empty());
  EXPECT_EQ(ui.Text(kMain, kAddressBox), "正在获取中……");
}

TEST_F(HostLauncherTest, HandoverStartWaitsBoundedlyForTheNewHostsWindow) {
  ASSERT_TRUE(launcher.WriteHostFile());
  ASSERT_TRUE(launcher.StartHost());  // the host started at start-up, about to be ended
  platform.startWithoutWindow = true;
  platform.waited = 0;
  HostPlatform::Window newer = 0;
  platform.onWait = [&] {
    if (platform.waited >= 300 && newer == 0) newer = platform.AddWindowOnTop(platform.processes.back().id);
  };
  launcher.StartHostForHandover();
  EXPECT_NE(newer, 0u);
  EXPECT_EQ(platform.waited, 300);

  // A host that never makes its window holds the hand-over up for a bounded time only.
  platform.onWait = nullptr;
  platform.waited = 0;
  launcher.StartHostForHandover();
  EXPECT_EQ(platform.waited, 5000);
}

TEST(GameSwfAddress, CutsBetweenMarkerAndNextQuote) {
  struct Case {
    std::string page;
    std::string address;
  };
  const Case cases[] = {
      {kGamePage, "http://s.test/zmxy3.swf"},
      {"a px;\" src=\"first.swf\" b px;\" src=\"second.swf\"", "first.swf"},
      {"px;\" src=\"\"", ""},
      {"px;\" src=\"no-end.swf", ""},
      {"src=\"x.swf\"", ""},
      {"PX;\" SRC=\"x.swf\"", ""},  // case-sensitive
      {"px;\"  src=\"x.swf\"", ""},  // exact marker only
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GameSwfAddress(c.page), c.address) << c.page;
}

}  // namespace launcher
