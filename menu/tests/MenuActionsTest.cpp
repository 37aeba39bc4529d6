/*
 * Runs the menu actions against a headless UI and inspects what they leave behind: status text,
 * message boxes, panel visibility and bounds, open windows and opened links. The fixture opens the
 * main window and registers the actions once per test, after which the tests dispatch commands by
 * path or by id. The last test uses its own UI instead and checks that right-button events are
 * tied to the pop-up handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuActions.h"
#include "menu/MenuTree.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"

namespace menu {
namespace {

constexpr std::string_view kMain = ui::kMainWindow;
constexpr std::string_view kStatus = "编辑框_修改提示";

class MenuActionsTest : public ::testing::Test {
 protected:
  MenuActionsTest() : ui_(handlers_) {
    ui_.OpenWindow(kMain);
    RegisterMenuActions(registry_, ui_, "");
  }
  // Members are constructed in declaration order, so handlers_ must stay above ui_, whose
  // constructor takes it.
  ui::HandlerRegistry handlers_;
  ui::HeadlessUi ui_;
  CommandRegistry registry_;
};

TEST_F(MenuActionsTest, RegistersExactlyTheWindowOnlyMarks) {
  for (const MenuCommand& c : MainMenuCommands()) {
    // The comparison works both ways: a command with one of these five marks must be registered,
    // and a command with another mark or none must not be.
    const bool ours = c.mark && std::string_view("PSTWL").find(c.mark) != std::string_view::npos;
    EXPECT_EQ(registry_.Contains(c.key), ours) << c.key.path << " [" << c.mark << "]";
  }
  // Every table row names a command of the menu with the matching mark.
  for (const HelpItem& h : HelpItems()) {
    int node = MainMenuTree().FindCommand(h.id);
    // FindCommand gives -1 for an unknown id, so the test has to stop here before the result is
    // used as an index.
    ASSERT_GE(node, 0) << static_cast<int>(h.id);
    EXPECT_EQ(MainMenuTree().nodes()[node].mark, 'S');
  }
  for (const TipItem& t : TipItems()) {
    int node = MainMenuTree().FindCommand(t.id);
    ASSERT_GE(node, 0) << static_cast<int>(t.id);
    EXPECT_EQ(MainMenuTree().nodes()[node].mark, 'T');
  }
  // The fixed sizes also catch a row listed twice, which would pass both loops above.
  EXPECT_EQ(HelpItems().size(), 11u);
  EXPECT_EQ(TipItems().size(), 8u);
}

TEST_F(MenuActionsTest, HelpItemReplacesTheStatusBox) {
  for (const HelpItem& h : HelpItems()) {
    // Refilled before each item, so a command that writes nothing cannot pass on the text left by
    // the one before it.
    ui_.SetText(kMain, kStatus, "正在修改中……");
    ASSERT_TRUE(registry_.Dispatch(KeyOf(h.id)));
    EXPECT_EQ(ui_.Text(kMain, kStatus), h.text) << KeyOf(h.id).path;
  }
  // The loop compares the table with itself in effect; these literals pin down real paths and
  // wording as well.
  registry_.Dispatch({"物品修改 > 合成 > 牛魔\\转轮时装 > 使用帮助"});
  EXPECT_EQ(ui_.Text(kMain, kStatus),
            "准备三个精良转轮王时装或三个牛魔王时装，点击修改后放入合成就是你想要的东西了");
  registry_.Dispatch({"宠物修改 > 精灵 > 修改帮助"});
  EXPECT_EQ(ui_.Text(kMain, kStatus), "完成钢石精灵的任务需要之后再点修改  完成任务就可以了");
  EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(MenuActionsTest, TipItemShowsAPlainOkBox) {
  for (const TipItem& t : TipItems()) {
    ASSERT_TRUE(registry_.Dispatch(KeyOf(t.id)));
    ASSERT_FALSE(ui_.Boxes().empty());
    EXPECT_EQ(ui_.Boxes().back(), (ui::MessageBoxRequest{std::string(t.text), std::string(t.title),
                                                         ui::Buttons::Ok, ui::Icon::None}));
  }
  // One box for each of the 8 items, so no command showed a second one. As boxes are appended in
  // dispatch order, the front one belongs to the first table row.
  EXPECT_EQ(ui_.Boxes().size(), 8u);
  EXPECT_EQ(ui_.Boxes().front(),
            (ui::MessageBoxRequest{"炼丹修改->放入合成->物品错位到时装 点击修改即可",
                                   "提示-错位大经验药水", ui::Buttons::Ok, ui::Icon::None}));
  for (const auto& box : ui_.Boxes()) EXPECT_FALSE(box.title.empty());
}

TEST_F(MenuActionsTest, PanelCommandsPlaceWithoutHidingOthers) {
  // Taken before any command runs, since only the top edge may change: left, width and height are
  // compared with these values later.
  const ui::Rect webBefore = ui_.Bounds(kMain, "分组框_网页");
  const bool mainShown = ui_.IsVisible(kMain, "分组框_主要");

  registry_.Dispatch({"综合修改 > 逆天 > 人物锁定"});
  EXPECT_TRUE(ui_.IsVisible(kMain, "分组框_网页"));
  EXPECT_EQ(ui_.Bounds(kMain, "分组框_网页"), (ui::Rect{webBefore.left, 595, webBefore.width,
                                                         webBefore.height}));
  // Compared with the earlier state, not with a fixed value, because the point is that the command
  // leaves this panel alone.
  EXPECT_EQ(ui_.IsVisible(kMain, "分组框_主要"), mainShown);

  registry_.Dispatch({"综合修改 > 人物一键转职[图内修改]"});
  EXPECT_TRUE(ui_.IsVisible(kMain, "分组框_转职"));
  EXPECT_EQ(ui_.Bounds(kMain, "分组框_转职").top, 595);
  // Showing the second panel must not have hidden the first.
  EXPECT_TRUE(ui_.IsVisible(kMain, "分组框_网页"));

  // Hidden by hand so that the next command has to show it again; otherwise the check would pass
  // on the earlier command's effect.
  ui_.SetVisible(kMain, "分组框_网页", false);
  registry_.Dispatch({"综合修改 > 逆天 > 单存档开双人"});
  EXPECT_TRUE(ui_.IsVisible(kMain, "分组框_网页"));

  registry_.Dispatch({"综合修改 > 逆天 > 副本一键跳关"});
  for (const char* box : {"分组框_跳关提示", "分组框_跳关分组框", "分组框_启动锁定", "分组框_跳关返回"}) {
    EXPECT_TRUE(ui_.IsVisible(kMain, box)) << box;
    EXPECT_EQ(ui_.Bounds(kMain, box).top, 600) << box;
  }
}

TEST_F(MenuActionsTest, UtilityWindowsOpenAndTheChatLinkFollowsTheBuild) {
  struct Case {
    const char* path;
    std::string_view window;
  };
  const Case cases[] = {{"辅助工具 > 极限计算器", ui::kCalculatorWindow},
                        {"辅助工具 > 代码查询器", ui::kCodeLookupWindow},
                        {"辅助工具 > 汉字unicode互转换", ui::kConverterWindow}};
  for (const Case& c : cases) {
    // Checked first, so that the window being open afterwards can only come from the command.
    EXPECT_FALSE(ui_.IsOpen(c.window));
    registry_.Dispatch({c.path});
    EXPECT_TRUE(ui_.IsOpen(c.window)) << c.path;
  }
  EXPECT_TRUE(ui_.IsOpen(kMain));

  // Without a chat link both 客服 items are greyed and do nothing.
  WindowMenus menus(ui_);
  // Greying acts on the binding of `menus`, while the commands are dispatched through the
  // fixture's registry_, so the two effects are tested independently.
  DisableDeadLinkCommands(menus.main(), "");
  registry_.Dispatch({"客服 > 岚澈"});
  registry_.Dispatch({"客服 > 账号交易"});
  EXPECT_TRUE(ui_.OpenedUrls().empty());
  EXPECT_FALSE(menus.main().IsEnabled({"客服 > 岚澈"}));
  EXPECT_FALSE(menus.main().IsEnabled({"客服 > 账号交易"}));
  // An unrelated command stays enabled, so greying is not applied to the whole menu.
  EXPECT_TRUE(menus.main().IsEnabled({"辅助工具 > 汉字unicode互转换"}));

  // With one they open it and are choosable.
  CommandRegistry linked;
  // The link is fixed when the actions are registered, hence a second registry. It works on the
  // same UI, whose list of opened links is still empty at this point.
  RegisterMenuActions(linked, ui_, "http://chat.test/?uin=1");
  // Called on the binding that was greyed above, so this also shows that a usable link enables the
  // items again.
  DisableDeadLinkCommands(menus.main(), "http://chat.test/?uin=1");
  linked.Dispatch({"客服 > 岚澈"});
  linked.Dispatch({"客服 > 账号交易"});
  EXPECT_EQ(ui_.OpenedUrls(), (std::vector<std::string>{"http://chat.test/?uin=1", "http://chat.test/?uin=1"}));
  EXPECT_TRUE(menus.main().IsEnabled({"客服 > 岚澈"}));
  EXPECT_TRUE(menus.main().IsEnabled({"客服 > 账号交易"}));
}

TEST_F(MenuActionsTest, OtherCommandsDoNothingVisibleUntilRegistered) {
  ui_.SetText(kMain, kStatus, "before");
  for (const char* path : {"辅助管理 > 刷新游戏 ", "综合修改 > 无限药园 > 升级土地庙",
                           "辅助工具 > 自动点击", "还原 > 一键全部还原", "综合修改 > 隐藏存档 > 一号存档",
                           "综合修改 > 无限副本 > 白骨精"}) {
    // These commands exist in the menu but have no handler here, and without a fallback Dispatch
    // reports false.
    EXPECT_FALSE(registry_.Dispatch({path})) << path;
  }
  EXPECT_EQ(ui_.Text(kMain, kStatus), "before");
  EXPECT_TRUE(ui_.Boxes().empty());
  EXPECT_TRUE(ui_.OpenedUrls().empty());
}

TEST(WindowMenus, BindsThePopUpsToTheRightButtonEvents) {
  ui::HandlerRegistry handlers;
  ui::HeadlessUi ui(handlers);
  WindowMenus menus(ui);
  menus.RegisterPopupHandlers(handlers);
  struct Case {
    std::string_view window;
    const char* control;
    ui::Action action;
  };
  const Case cases[] = {{ui::kMainWindow, "列表框_还原修改", ui::Action::ShowRestoreMenu},
                        {ui::kScannerWindow, "超级列表框2", ui::Action::ScannerLockMenu},
                        {ui::kScannerWindow, "超级列表框1", ui::Action::ScannerResultMenu}};
  for (const Case& c : cases) {
    // A click needs both links: the definitions must map the control's event to the action, and
    // the registry must hold a handler for that action.
    EXPECT_EQ(ui::BoundAction(c.window, c.control, ui::Event::RightButtonDown), c.action);
    EXPECT_TRUE(handlers.Has(c.action));
  }
  // Without real windows there is nothing to attach.
  ui.OpenWindow(ui::kMainWindow);
  EXPECT_FALSE(menus.AttachMainMenu());
  // No expectation follows; raising the event only has to return normally although there is no
  // real window.
  ui.Raise(ui::kMainWindow, "列表框_还原修改", ui::Event::RightButtonDown);
}

}  // namespace
}  // namespace menu
