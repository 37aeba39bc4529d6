#include <gtest/gtest.h>

#include <string>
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

// The desktop as a record: where each click landed, where the cursor is, which window was
// hidden and shown.
class FakeInput final : public InputSink {
 public:
  ScreenPoint cursor{500, 400};
  ScreenPoint origin{10, 20};
  std::vector<ScreenPoint> clicks;
  std::vector<std::uint64_t> reshown;

  ScreenPoint CursorPosition() override { return cursor; }
  void MoveCursor(ScreenPoint to) override { cursor = to; }
  void LeftClick() override { clicks.push_back(cursor); }
  std::optional<ScreenPoint> WindowOrigin(std::uint64_t window) override {
    if (window == 0) return std::nullopt;
    return origin;
  }
  void HideAndShow(std::uint64_t window) override { reshown.push_back(window); }
};

struct ClickerTest : ::testing::Test {
  ClickerTest() {
    RegisterClicker(commands, handlers, clicker);
    ui.OpenWindow(kMain);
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
  Clicker clicker{ui, input, [this] { ++whiteScreenClears; }};
};

TEST_F(ClickerTest, ClickAtPutsTheCursorBack) {
  ClickAt(input, {7, 8});
  EXPECT_EQ(input.clicks, (std::vector<ScreenPoint>{{7, 8}}));
  EXPECT_EQ(input.cursor, (ScreenPoint{500, 400}));
}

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
  EXPECT_EQ(input.cursor, (ScreenPoint{1, 1}));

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

  // A single-point menu item during smart clicking does the same to the smart click.
  Menu("智能点击");
  ui.SetText(kMain, m::步骤次数, "2");
  ui.Raise(kMain, m::按钮_确认设置, ui::Event::Clicked);
  Home({1, 2});
  Home({3, 4});
  ui.Raise(kMain, m::按钮_启动点击, ui::Event::Clicked);
  Menu("使用点击");
  ASSERT_TRUE(ui.FireTimer(kMain, m::时钟_智能点击));
  EXPECT_TRUE(input.clicks.empty());
}

}  // namespace
}  // namespace tools
