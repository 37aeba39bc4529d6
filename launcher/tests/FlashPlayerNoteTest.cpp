#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "launcher/HostLauncher.h"
#include "launcher/LauncherCommands.h"
#include "launcher/tests/FakeHostPlatform.h"
#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/StatusBox.h"
#include "ui/testing/HeadlessUi.h"

namespace launcher {
namespace {

constexpr std::string_view kMain = ui::kMainWindow;
constexpr std::string_view kEmbedded = "进程嵌入成功 欢迎使用岚澈辅助 耗时：0秒";

class FlashPlayerNoteTest : public ::testing::Test {
 protected:
  // Starts a host that says `flashPlayer` of the player and lets 窗口_主 embed it.
  void StartWith(std::optional<bool> flashPlayer) {
    platform.flashPlayer = flashPlayer;
    RegisterLauncherCommands(commands, handlers, launcher);
    ASSERT_TRUE(launcher.WriteHostFile());
    ASSERT_TRUE(launcher.StartHost());
    ASSERT_TRUE(ui.OpenWindow(kMain));
    platform.RunThreads();
  }
  std::string Status() const { return ui.Text(kMain, ui::kStatusBox); }

  FakeHostPlatform platform;
  engine::GameTracker games;
  HostState state{games};
  ui::HandlerRegistry handlers;
  menu::CommandRegistry commands;
  ui::HeadlessUi ui{handlers};
  HostLauncher launcher{ui, platform, state, nullptr, "", [] { return std::uint64_t{0}; }};
};

TEST_F(FlashPlayerNoteTest, AMissingPlayerIsSaidOnceBelowTheEmbeddingText) {
  StartWith(false);
  EXPECT_EQ(Status(), std::string(kEmbedded) + "\r\n" + std::string(kFlashPlayerMissingText));

  // Embedded again (after a detach) and after a restart: said already.
  ASSERT_TRUE(commands.Dispatch({"辅助管理 > 窗口脱离"}));
  ASSERT_TRUE(commands.Dispatch({"辅助管理 > 窗口嵌入"}));
  platform.RunThreads();
  EXPECT_EQ(Status(), kEmbedded);
  ASSERT_TRUE(commands.Dispatch({"辅助管理 > 窗口重启"}));
  platform.RunThreads();
  EXPECT_EQ(Status(), kEmbedded);
}

TEST_F(FlashPlayerNoteTest, APlayerThatIsThereOrAHostThatDoesNotSayAddsNothing) {
  StartWith(true);
  EXPECT_EQ(Status(), kEmbedded);
  platform.flashPlayer.reset();
  ASSERT_TRUE(commands.Dispatch({"辅助管理 > 窗口脱离"}));
  ASSERT_TRUE(commands.Dispatch({"辅助管理 > 窗口嵌入"}));
  platform.RunThreads();
  EXPECT_EQ(Status(), kEmbedded);
}

// A note for the player at start is not wiped out by the embedding's text, which follows it
// at once: it goes below that text; once that text was shown, a note is shown as it comes.
TEST_F(FlashPlayerNoteTest, ANoteAtStartGoesBelowTheFirstEmbeddingText) {
  platform.flashPlayer = false;
  RegisterLauncherCommands(commands, handlers, launcher);
  ASSERT_TRUE(launcher.WriteHostFile());
  ASSERT_TRUE(launcher.StartHost());
  ASSERT_TRUE(ui.OpenWindow(kMain));
  launcher.NoteBelowEmbedding("设置文件无法读取");
  platform.RunThreads();
  EXPECT_EQ(Status(), std::string(kEmbedded) + "\r\n" + std::string(kFlashPlayerMissingText) + "\r\n设置文件无法读取");

  launcher.NoteBelowEmbedding("第二条");
  EXPECT_EQ(Status(), "第二条");
  ASSERT_TRUE(commands.Dispatch({"辅助管理 > 窗口脱离"}));
  ASSERT_TRUE(commands.Dispatch({"辅助管理 > 窗口嵌入"}));
  platform.RunThreads();
  EXPECT_EQ(Status(), kEmbedded);
}

}  // namespace
}  // namespace launcher
