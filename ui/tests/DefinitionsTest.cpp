/*
 * Pins the static window and control tables to literal values: sizes, captions, rectangles,
 * starting states, counts by kind and the action bound to an event. No window is opened; the tests
 * look definitions up by window and control name and compare them with local case tables. They
 * share no state and can run in any order. An intended change to the definitions has to be matched
 * by a change to the expected values here, since both sides are written out by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ui/Definitions.h"
#include "ui/RecordLists.h"

namespace ui {
namespace {

// The comparison yields a bool that is added as 0 or 1, so the sum is the number of controls of
// that kind, and 0 if the window has none.
int CountKind(const WindowDef& w, Kind kind) {
  int n = 0;
  for (const ControlDef& c : w.controls) n += c.kind == kind;
  return n;
}

TEST(Definitions, EightWindowsWithTitlesSizesAndBorders) {
  struct Case {
    std::string_view name, title;
    int width, height;
    Border border;
  };
  const Case cases[] = {
      {kStartWindow, "【岚澈辅助】主窗口", 428, 444, Border::Fixed},
      {kMainWindow, "岚澈_造梦西游3辅助", 949, 718, Border::Fixed},
      {kConverterWindow, "汉字unicode互转换", 299, 169, Border::Fixed},
      {kCodeLookupWindow, "代码查询", 353, 558, Border::Fixed},
      {kCalculatorWindow, "极限计算", 415, 430, Border::Fixed},
      {kScannerWindow, "岚澈造梦西游辅助专用CE", 717, 547, Border::Fixed},
      {kMemoryBrowserWindow, "CE内存浏览区域", 519, 472, Border::Fixed},
      {kEditDialogWindow, "", 380, 142, Border::None},
  };
  // Comparing the sizes makes the table complete: a ninth window in the definitions fails here
  // until it gets its own row.
  ASSERT_EQ(AllWindows().size(), std::size(cases));
  for (const Case& c : cases) {
    const WindowDef* w = FindWindowDef(c.name);
    // An assertion, not an expectation, because the next lines dereference w; an unknown name ends
    // the test with that name in the message.
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->title, c.title);
    EXPECT_EQ(w->width, c.width) << c.name;
    EXPECT_EQ(w->height, c.height) << c.name;
    EXPECT_EQ(w->border, c.border) << c.name;
  }
}

// The builder creates controls in table order, so a parent must come before its children.
TEST(Definitions, NamesUniqueAndParentsAreEarlierGroupBoxes) {
  for (const WindowDef* w : AllWindows()) {
    // The set starts empty for each window, so names must be unique within one window only. The
    // start window and the memory browser, for example, both have an "编辑框1".
    std::set<std::string> seen;
    for (const ControlDef& c : w->controls) {
      // insert().second is false for a name already present. The same call records the name, which
      // the parent check of later controls relies on.
      EXPECT_TRUE(seen.insert(c.name).second) << w->name << " repeats " << c.name;
      // An empty parent marks a control placed directly on the window, so there is no order to
      // verify.
      if (c.parent.empty()) continue;
      // Find searches the whole window and would also succeed for a parent listed further down;
      // the check against seen is what proves the order.
      const ControlDef* parent = w->Find(c.parent);
      ASSERT_NE(parent, nullptr) << w->name << "/" << c.name;
      EXPECT_EQ(parent->kind, Kind::GroupBox) << c.name;
      EXPECT_TRUE(seen.count(c.parent)) << c.name << " comes before its parent " << c.parent;
    }
  }
}

TEST(Definitions, ControlCountsByKind) {
  struct Case {
    std::string_view window;
    Kind kind;
    int count;
  };
  // These are samples: a kind that is not listed for a window may occur in any number. The 119
  // list boxes of the main window are the 118 record lists tested below plus one more.
  const Case cases[] = {
      {kStartWindow, Kind::GroupBox, 7},      {kStartWindow, Kind::Hyperlink, 4},
      {kStartWindow, Kind::Button, 6},        {kStartWindow, Kind::EditBox, 4},
      {kMainWindow, Kind::ListBox, 119},      {kMainWindow, Kind::Timer, 3},
      {kMainWindow, Kind::ComboBox, 6},       {kMainWindow, Kind::CheckBox, 3},
      {kMainWindow, Kind::RadioButton, 2},    {kMainWindow, Kind::Hyperlink, 2},
      {kMainWindow, Kind::HtmlView, 1},       {kMainWindow, Kind::Button, 18},
      {kConverterWindow, Kind::RadioButton, 2}, {kConverterWindow, Kind::Timer, 1},
      {kCodeLookupWindow, Kind::ComboBox, 2}, {kCodeLookupWindow, Kind::RichText, 1},
      {kCalculatorWindow, Kind::CheckBox, 18}, {kCalculatorWindow, Kind::EditBox, 21},
      {kCalculatorWindow, Kind::Button, 7},   {kCalculatorWindow, Kind::TransparentLabel, 8},
      {kCalculatorWindow, Kind::GroupBox, 3}, {kScannerWindow, Kind::Button, 14},
      {kScannerWindow, Kind::EditBox, 10},    {kScannerWindow, Kind::ReportList, 2},
      {kScannerWindow, Kind::ComboBox, 3},    {kMemoryBrowserWindow, Kind::ReportList, 1},
      {kEditDialogWindow, Kind::Button, 2},   {kEditDialogWindow, Kind::TransparentLabel, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountKind(*FindWindowDef(c.window), c.kind), c.count) << c.window << " " << KindName(c.kind);
}

TEST(Definitions, RecordListsAreHiddenListBoxesOutsideTheVisibleArea) {
  const std::vector<std::string> names = RecordListNames();
  EXPECT_EQ(names.size(), 118u);
  // The set drops repeats, so a size of 118 here as well proves that the names are distinct; the
  // vector's size alone would not show a duplicate.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 118u);
  // Samples the predicate IsRecordList by name, while the loop below walks the names that
  // RecordListNames returns.
  for (std::string_view name : {"列表框_合成_紫金铃铛", "列表框_副本掉宝_玄铁", "列表框_任务奖励_龙女的眼泪",
                                "列表框_使用_黄金勋章", "列表框_错位", "列表框_水下_龟丞相的遗言",
                                "列表框_商店_腾空击二级", "列表框_反串合成_鲮鲤", "列表框_反串使用_长生丹",
                                "列表框_昆仑山", "列表框_综合", "列表框_副本掉宝_玉净瓶阴碎片1"})
    EXPECT_TRUE(IsRecordList(std::string(name))) << name;

  const WindowDef& main = MainWindowDef();
  for (const std::string& name : names) {
    const ControlDef* c = main.Find(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->kind, Kind::ListBox);
    EXPECT_FALSE(c->visible) << name;
    // A list inside a group box is judged by the position of the box, a list without a parent by
    // its own rectangle.
    const ControlDef* outer = c->parent.empty() ? c : main.Find(c->parent);
    // The main window is 949 wide, so anything starting at 991 or further right begins beyond its
    // right edge.
    EXPECT_GE(outer->rect.left, 991) << name;
    // With a parent, the box must be hidden as well as the list. Without one, outer is the list
    // itself, whose visibility was checked above.
    if (!c->parent.empty()) {
      EXPECT_FALSE(outer->visible) << c->parent;
    }
  }
  // The group box names do not tell what the boxes show, so the captions are compared separately.
  std::map<std::string, std::string> captions = {{"分组框_反串使用列表框1", "BOSS掉宝"}, {"分组框1", "任务奖励"}};
  for (const auto& [box, caption] : captions) EXPECT_EQ(main.Find(box)->caption, caption);
}

TEST(Definitions, ExactCaptionsAndContents) {
  struct Case {
    std::string_view window, control, caption;
  };
  // The caption also carries the starting text of an edit box, such as "70" for 编辑框4. Spaces, line
  // breaks and full-width signs count, because the strings are compared exactly.
  const Case cases[] = {
      {kStartWindow, "分组框2", "岚澈承若"},
      {kStartWindow, "标签1", "\r\n作者客服：\r\n\r\n官方QQ群："},
      {kMainWindow, "编辑框_修改提示", "欢迎使用岚澈辅助！感谢您对我的支持！"},
      {kMainWindow, "标签_标签", "当前有：        只怪物[对照提示]"},
      {kMainWindow, "标签11", "次数：      [需要点的次数]"},
      {kMainWindow, "标签5", "（00-99）"},
      {kMainWindow, "编辑框4", "70"},
      {kMainWindow, "标签_结束点击", "智能点击"},
      {kScannerWindow, "按钮3", "全部拉下[&↘]"},
      {kScannerWindow, "结束地址", "7FFFFFFF"},
      {kCalculatorWindow, "透明标签2", "生命强化值：（_______—_______—_______）÷2×8+6=_______"},
      {kCalculatorWindow, "透明标签3", "魔法强化值：（_______—_______）÷2×8+6=_______"},
      {kCalculatorWindow, "祁水1", "祁水[重铸]"},
      {kEditDialogWindow, "透明标签3", "更改类型"},
  };
  for (const Case& c : cases) {
    const ControlDef* def = FindControlDef(c.window, c.control);
    ASSERT_NE(def, nullptr) << c.control;
    EXPECT_EQ(def->caption, c.caption) << c.window << "/" << c.control;
  }
  const std::string notes = FindControlDef(kStartWindow, "编辑框1")->caption;
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with
  // this text" and any other text gives npos.
  EXPECT_EQ(notes.rfind("【辅助】修复调试不出一些功能\r\n【其他】由于官方群", 0), 0u);
  // Counting the line breaks pins the layout of the long text without repeating its wording.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), '\n'), 7);
}

TEST(Definitions, PositionsAndStates) {
  struct Case {
    std::string_view window, control;
    // The order is left, top, width, height. Left and top may be negative, as the rows with -1 and
    // -64 show.
    Rect rect;
    bool visible, enabled;
  };
  // Visible and enabled are independent: 按钮_启动点击 is shown but disabled, while 分组框_转职 is hidden but
  // enabled.
  const Case cases[] = {
      {kMainWindow, "分组框_主要", {429, 600, 507, 64}, true, true},
      {kMainWindow, "分组框_自定义修改", {218, -1, 289, 64}, true, true},
      {kMainWindow, "分组框_转职", {424, 408, 509, 64}, false, true},
      {kMainWindow, "分组框_网页", {425, 346, 509, 64}, false, true},
      {kMainWindow, "分组框_跳关返回", {848, 472, 83, 64}, false, true},
      {kMainWindow, "按钮_启动点击", {8, 16, 64, 40}, true, false},
      {kMainWindow, "土地", {991, 274, 139, 39}, false, true},
      {kScannerWindow, "按钮_再次搜索", {80, 56, 59, 24}, true, false},
      {kScannerWindow, "按钮8", {603, 472, 104, 24}, true, true},
      {kMemoryBrowserWindow, "编辑框1", {128, 176, 88, 20}, false, true},
      {kCalculatorWindow, "编辑框20", {309, 176, 43, 20}, true, true},
      {kCalculatorWindow, "透明标签7", {-64, 440, 288, 16}, true, true},
      {kCalculatorWindow, "按钮25", {8, 248, 392, 24}, true, true},
  };
  for (const Case& c : cases) {
    const ControlDef* def = FindControlDef(c.window, c.control);
    ASSERT_NE(def, nullptr) << c.control;
    EXPECT_EQ(def->rect, c.rect) << c.control;
    EXPECT_EQ(def->visible, c.visible) << c.control;
    EXPECT_EQ(def->enabled, c.enabled) << c.control;
  }
  EXPECT_TRUE(FindControlDef(kMainWindow, "选择框_快速")->checked);
  EXPECT_TRUE(FindControlDef(kScannerWindow, "单选框2")->checked);
  EXPECT_EQ(FindControlDef(kConverterWindow, "时钟1")->period, 1);
  // A period of 0 keeps the timer from ticking until a period is set at run time.
  EXPECT_EQ(FindControlDef(kMainWindow, "时钟_跳关时钟")->period, 0);
  EXPECT_EQ(FindControlDef(kMainWindow, "编辑框_修改提示")->textColour, Colour{0x80E000});
  EXPECT_EQ(FindControlDef(kCodeLookupWindow, "组合框_选择")->items.size(), 10u);
  // An assertion, because the next line reads columns[5], which exists only with at least six
  // columns.
  ASSERT_EQ(FindControlDef(kScannerWindow, "超级列表框2")->columns.size(), 6u);
  EXPECT_EQ(FindControlDef(kScannerWindow, "超级列表框2")->columns[5].title, "备注");
}

TEST(Definitions, Bindings) {
  struct Case {
    std::string_view window, control;
    Event event;
    Action action;
  };
  // An empty control name addresses the window itself. Rows with Action::None verify that nothing
  // is bound, for example that a single click on 列表框_还原修改 has no effect although a double click
  // restores. Several sources may share one action, as 按钮2 and 按钮3 do.
  const Case cases[] = {
      {kMainWindow, "按钮3", Event::Clicked, Action::PanelCycle},
      {kMainWindow, "按钮2", Event::Clicked, Action::PanelCycle},
      {kMainWindow, "列表框_还原修改", Event::ItemDoubleClick, Action::RestoreSelected},
      {kMainWindow, "列表框_还原修改", Event::RightButtonDown, Action::ShowRestoreMenu},
      {kMainWindow, "列表框_还原修改", Event::LeftButtonDown, Action::None},
      {kMainWindow, "列表框_还原修改", Event::Clicked, Action::None},
      {kMainWindow, "", Event::Activated, Action::KeepTitleBarsActive},
      {kMainWindow, "", Event::LeftButtonDown, Action::KeepTitleBarsActive},
      {kMainWindow, "", Event::CloseQuery, Action::ConfirmMainClose},
      {kMainWindow, "", Event::Destroying, Action::StopGuidedFlows},
      {kMainWindow, "按钮_自定义修改", Event::Clicked, Action::RunCustomModification},
      {kMainWindow, "标签_合成点击", Event::Feedback, Action::None},
      {kMainWindow, "土地", Event::Feedback, Action::PlantingHotKey},
      {kStartWindow, "", Event::Created, Action::StartUpSequence},
      {kCalculatorWindow, "编辑框21", Event::ContentChanged, Action::CalculatorEvaluate},
      {kCalculatorWindow, "编辑框10", Event::ContentChanged, Action::CalculatorEmpty},
      {kCalculatorWindow, "时钟1", Event::Tick, Action::None},
      {kScannerWindow, "超级列表框1", Event::ItemDoubleClick, Action::ScannerPullResult},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoundAction(c.window, c.control, c.event), c.action) << c.window << "/" << c.control;
}

}  // namespace
}  // namespace ui
