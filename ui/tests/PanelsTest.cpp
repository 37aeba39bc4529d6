/*
 * Drives the shell handlers through HeadlessUi to check which panels of the main window are
 * visible, where they are placed, and which frames are redrawn as active. Button clicks run the
 * panel cycle, which depends on the current visibility of the three panels, whereas the menu
 * functions are called directly and only move and show. Handlers are registered before events are
 * raised, and the results are read back from the model.
 */
#include <gtest/gtest.h>

#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "ui/Panels.h"
#include "ui/ShellHandlers.h"

namespace ui {
namespace {

constexpr std::string_view kMain = kMainWindow;

struct PanelFixture : ::testing::Test {
  PanelFixture() {
    // The lambda reads host at the time of the call, so a test can set it after registration. 0
    // means there is no host window yet.
    RegisterShellHandlers(handlers, {.hostWindow = [this] { return host; }});
    ui.OpenWindow(kMain);
  }
  // "ABC": which panels are visible, e.g. "-B-".
  std::string Shown() {
    std::string s;
    s += ui.IsVisible(kMain, kPanelA) ? 'A' : '-';
    s += ui.IsVisible(kMain, kPanelB) ? 'B' : '-';
    s += ui.IsVisible(kMain, kPanelC) ? 'C' : '-';
    return s;
  }
  void Press() { ui.Raise(kMain, "按钮3", Event::Clicked); }

  HandlerRegistry handlers;
  HeadlessUi ui{handlers};
  std::uint64_t host = 0;
};

using PanelCycle = PanelFixture;

TEST_F(PanelCycle, FromStartShowsAThenBThenA) {
  EXPECT_EQ(Shown(), "--C");
  const char* expected[] = {"A--", "-B-", "A--", "-B-"};
  for (const char* e : expected) {
    Press();
    EXPECT_EQ(Shown(), e);
  }
  // Both buttons run the same cycle.
  ui.Raise(kMain, "按钮2", Event::Clicked);
  EXPECT_EQ(Shown(), "A--");
}

TEST_F(PanelCycle, PlacesThePanelInTheSlot) {
  Press();
  EXPECT_EQ(ui.Bounds(kMain, kPanelA), (Rect{430, 600, 509, 64}));
  Press();
  EXPECT_EQ(ui.Bounds(kMain, kPanelB), (Rect{430, 600, 509, 64}));
}

TEST_F(PanelCycle, Cases) {
  struct Case {
    const char* before;  // visible panels before one press
    const char* after;
  };
  // Without A, a press leads to A alone. With A but not B, it leads to B alone. With both showing,
  // C decides: "AB-" ends at C alone, while "ABC" only loses A.
  const Case cases[] = {
      {"---", "A--"}, {"--C", "A--"}, {"-B-", "A--"}, {"-BC", "A--"},
      {"A--", "-B-"}, {"A-C", "-B-"}, {"AB-", "--C"}, {"ABC", "-BC"},
  };
  for (const Case& c : cases) {
    // Sets all three panels anew, so no case depends on the result of the one before.
    ui.SetVisible(kMain, kPanelA, c.before[0] == 'A');
    ui.SetVisible(kMain, kPanelB, c.before[1] == 'B');
    ui.SetVisible(kMain, kPanelC, c.before[2] == 'C');
    Press();
    EXPECT_EQ(Shown(), c.after) << "from " << c.before;
  }
}

TEST_F(PanelCycle, CharacterPanelOverAThenOnePressBringsBackC) {
  Press();  // A shown
  ShowCharacterPanel(ui);
  EXPECT_EQ(Shown(), "AB-");
  EXPECT_EQ(ui.Bounds(kMain, kPanelB), (Rect{425, 595, 509, 64}));  // left unchanged
  // A and B are both visible, so this press takes the "AB-" branch and brings back C in the slot.
  Press();
  EXPECT_EQ(Shown(), "--C");
  EXPECT_EQ(ui.Bounds(kMain, kPanelC), (Rect{430, 600, 507, 64}));
}

TEST(PanelMenuItems, BandsMoveToTheSlotAndShow) {
  HandlerRegistry handlers;
  HeadlessUi ui{handlers};
  ui.OpenWindow(kMain);
  ShowClassChangePanel(ui);
  EXPECT_TRUE(ui.IsVisible(kMain, kPanelA));
  EXPECT_EQ(ui.Bounds(kMain, kPanelA), (Rect{424, 595, 509, 64}));
  EXPECT_TRUE(ui.IsVisible(kMain, kPanelC));  // menu items never hide the others

  ShowLevelSkipBand(ui);
  ShowAutoClickBand(ui);
  for (std::string_view box : {"分组框_跳关提示", "分组框_跳关分组框", "分组框_启动锁定", "分组框_跳关返回", "分组框17",
                               "分组框_智能点击分组框", "分组框_启动点击", "分组框_点击返回"}) {
    EXPECT_TRUE(ui.IsVisible(kMain, box)) << box;
    // Only the top is common to these boxes; they sit side by side with different left edges.
    EXPECT_EQ(ui.Bounds(kMain, box).top, 600) << box;
  }
  EXPECT_EQ(ui.Bounds(kMain, "分组框_跳关返回").left, 848);
}

using TitleBars = PanelFixture;

TEST_F(TitleBars, MainFrameFirstThenTheHost) {
  const std::uint64_t main = ui.Handle(kMain);
  host = 0x5150;
  ui.Raise(kMain, "", Event::Activated);
  ui.Raise(kMain, "", Event::LeftButtonDown);
  // Each of the two events sends to the main window first and then to the host, which makes four
  // entries in this order.
  EXPECT_EQ(ui.FrameActiveSends(), (std::vector<std::uint64_t>{main, host, main, host}));
}

TEST_F(TitleBars, NoHostYetSendsOnlyToTheMainWindow) {
  ui.Raise(kMain, "", Event::Activated);
  EXPECT_EQ(ui.FrameActiveSends(), (std::vector<std::uint64_t>{ui.Handle(kMain)}));
}

// The memory browser's button belongs to the scanner (its dialogs' tests).
TEST(ShellHandlers, HyperlinksAndWindowButtons) {
  HandlerRegistry handlers;
  RegisterShellHandlers(handlers);
  HeadlessUi ui{handlers};
  ui.OpenWindow(kStartWindow);
  ui.Raise(kStartWindow, "超级链接框4", Event::Clicked);  // the one without an address
  EXPECT_TRUE(ui.OpenedUrls().empty());
  ui.OpenWindow(kMain);
  ui.Raise(kMain, "按钮_高级", Event::Clicked);
  EXPECT_TRUE(ui.IsOpen(kScannerWindow));
}

}  // namespace
}  // namespace ui
