/*
 * Drives the game speed through the menu commands, with a real launcher, host state and menu
 * binding on top of the fake platform and a headless UI. The fixture starts one host and lets the
 * main window find it. A test then chooses speeds and compares what the choice leaves behind: the
 * command sent to the host window, the current speed, the checked menu item and the status text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Gbk.h"
#include "launcher/GameSpeed.h"
#include "launcher/HostLauncher.h"
#include "launcher/LauncherCommands.h"
#include "launcher/tests/FakeHostPlatform.h"
#include "menu/CommandRegistry.h"
#include "menu/MenuBinding.h"
#include "menu/MenuTree.h"
#include "ui/Definitions.h"
#include "ui/StatusBox.h"
#include "ui/testing/HeadlessUi.h"

namespace launcher {
namespace {

constexpr std::string_view kMain = ui::kMainWindow;

engine::ByteString Bytes(std::string_view text) { return engine::ByteString(text.begin(), text.end()); }

class GameSpeedTest : public ::testing::Test {
 protected:
  // The observers are set before StartHost, so that `speed` hears of the first host too. The
  // host's window is known only after the main window has opened and the queued threads have run.
  // Clearing `sent` last drops whatever the start itself sent, so tests count only their own
  // commands.
  void SetUp() override {
    RegisterLauncherCommands(commands, handlers, launcher);
    RegisterGameSpeedCommands(commands, speed);
    launcher.SetHostStartedObserver([this] { speed.HostStarted(); });
    launcher.SetHostEndedObserver([this] { speed.HostEnded(); });
    ASSERT_TRUE(launcher.WriteHostFile());
    ASSERT_TRUE(launcher.StartHost());
    ASSERT_TRUE(ui.OpenWindow(kMain));  // discovers the host
    platform.RunThreads();
    hostWindow = state.commandWindow;
    ASSERT_NE(hostWindow, 0u);
    platform.sent.clear();
  }

  // True means that the command was dispatched, not that the speed was set: choices the host
  // refuses return true as well.
  bool Choose(std::string_view item) { return commands.Dispatch({"增强功能 > 游戏速度 > " + std::string(item)}); }
  // The captions of the speed items that carry a check mark.
  std::vector<std::string> Checked() const {
    std::vector<std::string> checked;
    for (const SpeedChoice& choice : SpeedChoices()) {
      const common::CommandKey key = menu::KeyOf(choice.command);
      // The caption is what follows the last space of the path: "增强功能 > 游戏速度 > 2倍" gives "2倍".
      if (menu.IsChecked(key)) checked.push_back(key.path.substr(key.path.rfind(' ') + 1));
    }
    return checked;
  }
  std::string Status() const { return ui.Text(kMain, ui::kStatusBox); }

  // Order matters: later members are built on earlier ones and destroyed before them, so `speed`
  // goes before the launcher and the menu it uses, and the platform goes last.
  FakeHostPlatform platform;
  engine::GameTracker games;
  HostState state{games};
  ui::HandlerRegistry handlers;
  menu::CommandRegistry commands;
  ui::HeadlessUi ui{handlers};
  HostLauncher launcher{ui, platform, state, nullptr, "", [] { return std::uint64_t{0}; }};
  menu::MenuBinding menu{ui, std::string(kMain), menu::MainMenuTree(), commands, 40000};
  GameSpeedControl speed{launcher, menu};
  HostPlatform::Window hostWindow = 0;
};

TEST_F(GameSpeedTest, ARunStartsAtTheRealSpeedAndTheMenuSaysSo) {
  // Speeds are held in thousandths of the real speed, so 1000 is 正常 and 500 is 0.5倍.
  EXPECT_EQ(speed.Current(), 1000u);
  EXPECT_EQ(Checked(), (std::vector<std::string>{"正常"}));
  EXPECT_TRUE(platform.sent.empty()) << "a new host is at the real speed already";
}

TEST_F(GameSpeedTest, EachSpeedIsSentAsItsFactorCheckedAndSaid) {
  struct Case {
    const char* item;
    const char* factor;
    std::uint32_t speed;
    const char* status;
  };
  // The host gets the factor as decimal text without trailing zeros: 1500 is sent as "1.5" and
  // 2000 as "2". The last case goes back to 正常 from 5倍, which must send "1" like any other choice.
  const Case cases[] = {
      {"2倍", "2", 2000, "游戏速度：2倍"},       {"0.5倍", "0.5", 500, "游戏速度：0.5倍"},
      {"1.5倍", "1.5", 1500, "游戏速度：1.5倍"}, {"3倍", "3", 3000, "游戏速度：3倍"},
      {"5倍", "5", 5000, "游戏速度：5倍"},       {"正常", "1", 1000, "游戏速度：正常"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the comparison below proves that one choice sends exactly one
    // command.
    platform.sent.clear();
    ASSERT_TRUE(Choose(c.item)) << c.item;
    EXPECT_EQ(platform.sent, (std::vector<FakeHostPlatform::Sent>{{hostWindow, "游戏速度", Bytes(c.factor)}}));
    EXPECT_EQ(speed.Current(), c.speed);
    EXPECT_EQ(Checked(), (std::vector<std::string>{c.item}));
    EXPECT_EQ(Status(), c.status);
  }
}

TEST_F(GameSpeedTest, ASpeedOutOfRangeIsRefusedWithAWordAndNotSent) {
  ASSERT_TRUE(Choose("2倍"));
  platform.sent.clear();
  // 249 and 8001 lie just outside the accepted range of 250 to 8000. They go straight to `speed`,
  // as no menu item carries them.
  for (const std::uint32_t refused : {0u, 249u, 8001u, 100000u}) {
    speed.Choose(refused);
    EXPECT_EQ(Status(), kSpeedOutOfRangeText) << refused;
  }
  EXPECT_TRUE(platform.sent.empty());
  EXPECT_EQ(speed.Current(), 2000u);
  EXPECT_EQ(Checked(), (std::vector<std::string>{"2倍"}));
  // The ends of the range are speeds; one of no menu item is said by its factor.
  speed.Choose(250);
  EXPECT_EQ(Status(), "游戏速度：0.25倍");
  // 250 matches no item, so the check on 2倍 is taken away and none replaces it.
  EXPECT_TRUE(Checked().empty());
  speed.Choose(8000);
  EXPECT_EQ(Status(), "游戏速度：8倍");
}

// Only a speed the host answers as set is said and checked; every other answer is said with
// its reason in the failure colour, and the speed and the check stay where they were.
TEST_F(GameSpeedTest, ASpeedTheHostDidNotSetIsNeverSaidOrChecked) {
  // A speed other than the real one is set first, so that a failed choice which wrongly reset or
  // changed it would show.
  ASSERT_TRUE(Choose("3倍"));
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* status;
  };
  const Case cases[] = {
      {"refused", [this] { platform.answers["游戏速度"] = host::HostReply::Refused; },
       "游戏速度设置失败[游戏窗口不接受该速度]"},
      {"clocks not hooked", [this] { platform.answers["游戏速度"] = host::HostReply::Unavailable; },
       "游戏速度设置失败[此游戏窗口无法调速]"},
      {"no answer in time", [this] { platform.hostHangs = true; },
       "游戏速度设置失败[游戏窗口无响应，请稍后再试或点击窗口重启]"},
      {"not recognised", [this] { platform.answers["游戏速度"] = host::HostReply::NotRecognised; },
       "游戏速度设置失败[未找到游戏窗口，请点击窗口重启]"},
      {"no host window", [this] { state.commandWindow = 0; }, "游戏速度设置失败[未找到游戏窗口，请点击窗口重启]"},
  };
  for (const Case& c : cases) {
    // Each case starts from a host that works. Without this, `hostHangs` from the third case would
    // hide the answer arranged in the fourth, because the fake tests it before it looks up
    // `answers`.
    platform.answers.clear();
    platform.hostHangs = false;
    state.commandWindow = hostWindow;
    c.arrange();
    ui::Colour during = 0;
    // The colour is sampled during the wait, not after Choose returns. `during` keeps the value of
    // the last wait and stays 0 if nothing waits.
    platform.onWait = [&] { during = ui.TextColour(kMain, ui::kStatusBox); };
    ASSERT_TRUE(Choose("5倍")) << c.what;
    EXPECT_EQ(Status(), c.status) << c.what;
    EXPECT_EQ(during, ui::kStatusFailureColour) << c.what;
    EXPECT_EQ(speed.Current(), 3000u) << c.what;
    EXPECT_EQ(Checked(), (std::vector<std::string>{"3倍"})) << c.what;
  }
  // The callback holds a reference to `during`, which ended with the loop body, so it must not run
  // again.
  platform.onWait = nullptr;
}

TEST_F(GameSpeedTest, ANewHostStartsAtTheRealSpeedAndTheMenuSaysSo) {
  ASSERT_TRUE(Choose("5倍"));
  platform.sent.clear();
  ASSERT_TRUE(commands.Dispatch({"辅助管理 > 窗口重启"}));
  // Checked before RunThreads: the restart command itself resets the speed, without waiting for
  // the new host to be embedded.
  EXPECT_EQ(speed.Current(), 1000u);
  EXPECT_EQ(Checked(), (std::vector<std::string>{"正常"}));
  platform.RunThreads();
  // Other commands may go to the new host; only a speed command would be wrong.
  for (const FakeHostPlatform::Sent& sent : platform.sent) EXPECT_NE(sent.name, "游戏速度") << "nothing to send";
}

TEST_F(GameSpeedTest, AHostEndedFromOutsideLeavesNoSpeedCheckedUntilTheNextStarts) {
  ASSERT_TRUE(Choose("3倍"));
  ASSERT_FALSE(platform.processes.empty());
  // This removes the newest process and only queues its watcher; RunThreads then runs it, and the
  // launcher's ended observer passes the news to `speed`.
  platform.EndFromOutside(platform.processes.back().id);
  platform.RunThreads();  // the watcher of its handle
  // 0 stands for no running host, as distinct from 1000, the speed of a fresh one.
  EXPECT_EQ(speed.Current(), 0u);
  EXPECT_TRUE(Checked().empty()) << "no game runs at 3倍 any more";
  ASSERT_TRUE(commands.Dispatch({"辅助管理 > 窗口重启"}));
  EXPECT_EQ(Checked(), (std::vector<std::string>{"正常"}));
}

}  // namespace
}  // namespace launcher
