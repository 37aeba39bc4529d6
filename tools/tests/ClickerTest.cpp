#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "ui/StatusBox.h"
#include "ui/controls/MainControls.h"
#include "tools/Clicker.h"

namespace tools {
namespace {

namespace m = ui::main;
constexpr std::string_view kMain = ui::kMainWindow;

// Windows of the fake desktop besides 窗口_主: the game host's window embedded in it, the
// game's own child inside that, a box of ours over the game, another program.
constexpr std::uint64_t kGame = 0x700;
constexpr std::uint64_t kGameView = 0x701;
constexpr std::uint64_t kOurBox = 0x800;
constexpr std::uint64_t kOtherProgram = 0x900;

// The desktop as a record: where each click landed, where the cursor is, which window was
// hidden and shown; and which window lies under a point, which one is in front, which
// window holds which.
class FakeInput final : public InputSink {
 public:
  ScreenPoint cursor{500, 400};
  ScreenPoint origin{10, 20};
  std::vector<ScreenPoint> clicks;
  std::vector<std::uint64_t> reshown;
  std::uint64_t foreground = 0;
  std::uint64_t under = kGameView;                       // at every point but the ones below
  std::map<std::pair<int, int>, std::uint64_t> underAt;  // at single points
  std::map<std::uint64_t, std::uint64_t> parent;

  ScreenPoint CursorPosition() override { return cursor; }
  void ClickAt(ScreenPoint at) override { clicks.push_back(at); }
  std::optional<ScreenPoint> WindowOrigin(std::uint64_t window) override {
    if (window == 0) return std::nullopt;
    return origin;
  }
  void HideAndShow(std::uint64_t window) override { reshown.push_back(window); }
  std::uint64_t WindowAt(ScreenPoint at) override {
    const auto it = underAt.find({at.x, at.y});
    return it != underAt.end() ? it->second : under;
  }
  std::uint64_t ForegroundWindow() override { return foreground; }
  bool IsWithin(std::uint64_t window, std::uint64_t ancestor) override {
    for (; window != 0; window = parent.contains(window) ? parent[window] : 0)
      if (window == ancestor) return true;
    return false;
  }
};

struct ClickerTest : ::testing::Test {
  ClickerTest() {
    RegisterClicker(commands, handlers, clicker);
    ui.OpenWindow(kMain);
    // The game embedded in 窗口_主, 窗口_主 in front: every point is on the game.
    input.foreground = ui.Handle(kMain);
    input.parent = {{kGame, ui.Handle(kMain)}, {kGameView, kGame}, {kOurBox, ui.Handle(kMain)}};
  }
  void Menu(std::string_view item) { ASSERT_TRUE(commands.Dispatch(common::CommandKey{"辅助工具 > " + std::string(item)})); }
  // Home with the mouse at `at`.
  bool Home(ScreenPoint at) {
    input.cursor = at;
    return ui.PressHotKey(clicker.hotKey());
  }
  std::string Status() const { return ui.Text(kMain, ui::kStatusBox); }
  std::string Message() const { return ui.Text(kMain, m::点击编辑框); }

  ui::HandlerRegistry handlers;
  menu::CommandRegistry commands;
  ui::HeadlessUi ui{handlers};
  FakeInput input;
  int whiteScreenClears = 0;
  std::uint64_t gameWindow = kGame;
  Clicker clicker{ui, input, [this] { ++whiteScreenClears; }, [this] { return gameWindow; }};
};

TEST_F(ClickerTest, MisplacedClickHitsThePointThriceThenThreePointsOfTheMainWindow) {
  Menu("错位点击");
  EXPECT_EQ(Status(), "现在请往你想要错位点击的物品按下Home键开始点击[共须按下一次]");
  EXPECT_FALSE(ui.FireTimer(kMain, m::时钟_模拟));

  ASSERT_TRUE(Home({100, 200}));
  EXPECT_EQ(Status(), "正在进行错位点击……[按Home键停止]");
  EXPECT_EQ(ui.TimerPeriod(kMain, m::时钟_模拟), 1);
  EXPECT_EQ(input.reshown, (std::vector<std::uint64_t>{ui.Handle(kMain)}));
  EXPECT_EQ(whiteScreenClears, 1);

  input.cursor = {1, 1};  // the player moved the mouse away
  ASSERT_TRUE(ui.FireTimer(kMain, m::时钟_模拟));
  EXPECT_EQ(input.clicks, (std::vector<ScreenPoint>{{100, 200}, {100, 200}, {100, 200}, {218, 324}, {324, 237}, {422, 324}}));

  // The window moved: the three fixed targets follow it, the recorded point stays.
  input.clicks.clear();
  input.origin = {-5, 100};
  ui.FireTimer(kMain, m::时钟_模拟);
  EXPECT_EQ(input.clicks, (std::vector<ScreenPoint>{{100, 200}, {100, 200}, {100, 200}, {203, 404}, {309, 317}, {407, 404}}));

  const int id = clicker.hotKey();
  ASSERT_TRUE(Home({0, 0}));
  EXPECT_EQ(Status(), "已停止自动点击");
  EXPECT_EQ(ui.TimerPeriod(kMain, m::时钟_模拟), 0);
  EXPECT_FALSE(ui.PressHotKey(id));  // a new start needs the menu item again
  EXPECT_EQ(input.reshown.size(), 2u);
  EXPECT_EQ(whiteScreenClears, 2);
}

TEST_F(ClickerTest, EachSinglePointModeHasItsPattern) {
  struct Case {
    const char* item;
    const char* armed;
    const char* running;
    std::vector<ScreenPoint> clicks;
  } cases[] = {
      {"自动点击", "现在请往你想要点击的地方按下Home键开始点击[共须按下一次]", "正在进行自动点击……[按Home键停止]",
       {{50, 60}}},
      {"使用点击", "现在请往你想要点击的持续性使用的物品按下Home键开始点击[共须按下一次]",
       "正在进行使用点击……[按Home键停止]", {{50, 60}, {90, 100}, {50, 60}}},
  };
  for (const Case& k : cases) {
    input.clicks.clear();
    Menu(k.item);
    EXPECT_EQ(Status(), k.armed);
    ASSERT_TRUE(Home({50, 60}));
    EXPECT_EQ(Status(), k.running);
    ui.FireTimer(kMain, m::时钟_模拟);
    EXPECT_EQ(input.clicks, k.clicks) << k.item;
    ASSERT_TRUE(Home({0, 0}));
  }
}

TEST_F(ClickerTest, SmartClickClicksExactlyThePointsRecordedAfterConfirm) {
  // A single-point run leaves its point behind; "确认" starts afresh.
  Menu("自动点击");
  Home({1, 1});
  Home({1, 1});
  ASSERT_EQ(clicker.points().size(), 1u);

  Menu("智能点击");
  for (std::string_view group : {m::分组框17, m::分组框_智能点击分组框, m::分组框_启动点击, m::分组框_点击返回}) {
    EXPECT_TRUE(ui.IsVisible(kMain, group)) << group;
    EXPECT_EQ(ui.Bounds(kMain, group).top, 600) << group;
  }
  EXPECT_EQ(Message(), "请先设置好您的点击设置");

  ui.SetText(kMain, m::步骤次数, "3");
  ui.SetText(kMain, m::点击间隔, "50");
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  EXPECT_FALSE(ui.IsEnabled(kMain, m::按钮_确认设置));
  EXPECT_EQ(Message(), "已设置好了点击步骤次数与点击的间隔，请按下[Home]键开启设置坐标！");

  const int clearsBefore = whiteScreenClears;
  ASSERT_TRUE(Home({10, 11}));
  EXPECT_EQ(Message(), "第1次设置完毕");
  ASSERT_TRUE(Home({20, 21}));
  EXPECT_EQ(Message(), "第2次设置完毕");
  EXPECT_EQ(whiteScreenClears, clearsBefore + 2);
  EXPECT_FALSE(ui.IsEnabled(kMain, m::按钮_启动点击));
  const int recordingKey = clicker.hotKey();
  ASSERT_TRUE(Home({30, 31}));
  EXPECT_EQ(Message(), "数据记录已设置完毕，请点击吧。");
  EXPECT_TRUE(ui.IsEnabled(kMain, m::按钮_启动点击));
  EXPECT_FALSE(ui.PressHotKey(recordingKey));

  input.clicks.clear();
  ui.Raise(kMain, m::按钮_启动点击, ui::Event::Clicked);
  EXPECT_EQ(ui.TimerPeriod(kMain, m::时钟_智能点击), 50);
  EXPECT_FALSE(ui.IsEnabled(kMain, m::按钮_启动点击));
  EXPECT_EQ(Message(), "正在进行智能点击中……[Home键结束]");
  ASSERT_TRUE(ui.FireTimer(kMain, m::时钟_智能点击));
  EXPECT_EQ(input.clicks, (std::vector<ScreenPoint>{{10, 11}, {20, 21}, {30, 31}}));

  ASSERT_TRUE(Home({0, 0}));
  EXPECT_EQ(Message(), "已结束停止点击了！");
  EXPECT_EQ(ui.TimerPeriod(kMain, m::时钟_智能点击), 0);
  EXPECT_TRUE(ui.IsEnabled(kMain, m::按钮_确认设置));
  EXPECT_FALSE(ui.IsEnabled(kMain, m::按钮_启动点击));
  EXPECT_TRUE(clicker.points().empty());
  EXPECT_EQ(clicker.hotKey(), 0);
}

TEST_F(ClickerTest, AStepCountOfZeroNeverEndsTheRecording) {
  Menu("智能点击");
  ui.SetText(kMain, m::步骤次数, "x");
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(Home({i, i}));
  EXPECT_EQ(Message(), "第3次设置完毕");
  EXPECT_FALSE(ui.IsEnabled(kMain, m::按钮_启动点击));
}

TEST_F(ClickerTest, LeaveWhileRecordingKeepsHomeAndConfirmDisabled) {
  Menu("智能点击");
  ui.SetText(kMain, m::步骤次数, "2");
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  ui.Raise(kMain, m::按钮_返回, ui::Event::Clicked);
  EXPECT_FALSE(ui.IsVisible(kMain, m::分组框17));
  EXPECT_FALSE(ui.IsEnabled(kMain, m::按钮_确认设置));
  ASSERT_TRUE(Home({4, 4}));
  EXPECT_EQ(Message(), "第1次设置完毕");
}

TEST_F(ClickerTest, ATickWithTooFewPointsClicksNothing) {
  // "返回" during a single-point run empties the shared points under the running timer.
  Menu("自动点击");
  Home({5, 5});
  ui.Raise(kMain, m::按钮_返回, ui::Event::Clicked);
  ASSERT_TRUE(ui.FireTimer(kMain, m::时钟_模拟));
  EXPECT_TRUE(input.clicks.empty());
  Home({0, 0});

}

TEST_F(ClickerTest, TheFamilyThatTakesHomeStopsTheOther) {
  // Smart clicking, then a single-point mode is armed: the smart click stops and its
  // buttons are as before "确认"; Home now starts the single-point mode.
  Menu("智能点击");
  ui.SetText(kMain, m::步骤次数, "1");
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  Home({1, 2});
  ui.Raise(kMain, m::按钮_启动点击, ui::Event::Clicked);
  Menu("使用点击");
  EXPECT_EQ(ui.TimerPeriod(kMain, m::时钟_智能点击), 0);
  EXPECT_TRUE(ui.IsEnabled(kMain, m::按钮_确认设置));
  EXPECT_FALSE(ui.IsEnabled(kMain, m::按钮_启动点击));
  EXPECT_EQ(Message(), "已结束停止点击了！");
  ASSERT_TRUE(Home({50, 60}));
  EXPECT_EQ(Status(), "正在进行使用点击……[按Home键停止]");

  // "确认" during the single-point run: the single-point timer stops, Home records.
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  EXPECT_EQ(ui.TimerPeriod(kMain, m::时钟_模拟), 0);
  EXPECT_EQ(Status(), "已停止自动点击");
  ASSERT_TRUE(Home({7, 8}));
  EXPECT_EQ(Message(), "数据记录已设置完毕，请点击吧。");
  EXPECT_EQ(clicker.points(), (std::vector<ScreenPoint>{{7, 8}}));

  // Recording left by "返回" no longer keeps "确认" disabled once a single-point mode is armed.
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  ui.Raise(kMain, m::按钮_返回, ui::Event::Clicked);
  Menu("自动点击");
  EXPECT_TRUE(ui.IsEnabled(kMain, m::按钮_确认设置));
}

TEST_F(ClickerTest, ATickClicksOnlyTheGameInTheWindowInFront) {
  Menu("自动点击");
  ASSERT_TRUE(Home({50, 60}));
  const std::uint64_t main = ui.Handle(kMain);
  struct Case {
    const char* what;
    std::uint64_t foreground;
    std::uint64_t under;
    std::uint64_t game;
  } notTheGame[] = {
      {"another program in front (Alt+Tab)", kOtherProgram, kGameView, kGame},
      {"our own box over the game", main, kOurBox, kGame},
      {"another program's window over the point", main, kOtherProgram, kGame},
      {"窗口_主 itself, no game embedded", main, main, 0},
      {"the host's window not inside 窗口_主", main, kGameView, kOtherProgram},
  };
  for (const Case& c : notTheGame) {
    input.foreground = c.foreground;
    input.under = c.under;
    gameWindow = c.game;
    ASSERT_TRUE(ui.FireTimer(kMain, m::时钟_模拟)) << c.what;
    EXPECT_TRUE(input.clicks.empty()) << c.what;
    EXPECT_EQ(Status(), "等待游戏窗口……[游戏窗口不在前台或被遮挡，按Home键停止]") << c.what;
  }
  input.foreground = main;
  input.under = kGameView;
  gameWindow = kGame;
  ui.FireTimer(kMain, m::时钟_模拟);
  EXPECT_EQ(input.clicks, (std::vector<ScreenPoint>{{50, 60}}));
  EXPECT_EQ(Status(), "正在进行自动点击……[按Home键停止]");
  Home({0, 0});

  // A smart click whose second point lies under a box clicks none of its points.
  input.clicks.clear();
  Menu("智能点击");
  ui.SetText(kMain, m::步骤次数, "2");
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  Home({1, 1});
  Home({2, 2});
  ui.Raise(kMain, m::按钮_启动点击, ui::Event::Clicked);
  input.underAt[{2, 2}] = kOurBox;
  ui.FireTimer(kMain, m::时钟_智能点击);
  EXPECT_TRUE(input.clicks.empty());
  EXPECT_EQ(Message(), "等待游戏窗口……[游戏窗口不在前台或被遮挡，Home键结束]");
  input.underAt.clear();
  ui.FireTimer(kMain, m::时钟_智能点击);
  EXPECT_EQ(input.clicks, (std::vector<ScreenPoint>{{1, 1}, {2, 2}}));
  EXPECT_EQ(Message(), "正在进行智能点击中……[Home键结束]");
}

TEST_F(ClickerTest, WithoutHomeNothingAsksForItAndNothingStarts) {
  ui.RefuseHotKeys(true);
  Menu("错位点击");
  EXPECT_EQ(Status(), "自动点击失败[Home键注册失败，可能已被其他程序占用]");
  EXPECT_EQ(ui.WaitedMilliseconds(), ui::kStatusFailureFlashMs);  // shown in the failure colour
  EXPECT_EQ(clicker.hotKey(), 0);

  Menu("智能点击");
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  EXPECT_EQ(Message(), "智能点击失败[Home键注册失败，可能已被其他程序占用]");
  EXPECT_TRUE(ui.IsEnabled(kMain, m::按钮_确认设置));

  // Recorded, then Home is taken before "启动点击": nothing starts, the button stays.
  ui.RefuseHotKeys(false);
  ui.SetText(kMain, m::步骤次数, "1");
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  ASSERT_TRUE(Home({3, 3}));
  ui.RefuseHotKeys(true);
  ui.Raise(kMain, m::按钮_启动点击, ui::Event::Clicked);
  EXPECT_EQ(ui.TimerPeriod(kMain, m::时钟_智能点击), 0);
  EXPECT_TRUE(ui.IsEnabled(kMain, m::按钮_启动点击));
  EXPECT_EQ(Message(), "智能点击失败[Home键注册失败，可能已被其他程序占用]");
}

}  // namespace
}  // namespace tools
