/*
 * Describes the main window as plain data: a WindowDef holding the size, the window events and one
 * flat list of controls. Seven helper functions append their part to the same vector, and
 * MainWindowDef hands out the single finished definition. The tree of controls is expressed by
 * name: a control that names a parent has its rectangle measured from that parent's corner, and
 * each group box is appended before the controls that name it. No event is handled here; controls
 * only carry Action values, which handlers are registered for separately.
 */
#include "common/BuildSettings.h"
#include "ui/controls/MainControls.h"
#include "ui/windows/ControlBuilder.h"
#include "ui/RecordLists.h"

namespace ui {
using namespace windows;

namespace {

// Normal colour of the status box (green); the restore turns it red for a moment.
constexpr Colour kStatusColour = 0x80E000;

void AddBottomBand(std::vector<ControlDef>& c) {
  // Both small buttons raise the same action, so the handler can tell them apart only by the name
  // of the control that was clicked.
  c.push_back(Ctl(main::按钮3, Kind::Button, "", {8, 605, 20, 25}).On(Event::Clicked, Action::PanelCycle));
  c.push_back(Ctl(main::按钮2, Kind::Button, "", {8, 637, 20, 25}).On(Event::Clicked, Action::PanelCycle));
  c.push_back(Ctl(main::分组框_修改提示, Kind::GroupBox, "辅助提示", {40, 600, 387, 64}));
  c.push_back(Ctl(main::编辑框_修改提示, Kind::EditBox, "欢迎使用岚澈辅助！感谢您对我的支持！", {8, 16, 368, 40},
                  main::分组框_修改提示)
                  .MultiLine()
                  .WithColour(kStatusColour));
  // This frame ends at x = 429 + 507 = 936, inside the window width of 949. Its two inner boxes
  // are laid out against the width of 507, so changing it means moving them too.
  c.push_back(Ctl(main::分组框_主要, Kind::GroupBox, "", {429, 600, 507, 64}));
  c.push_back(Ctl(main::分组框_双击还原, Kind::GroupBox, "双击还原", {0, 0, 216, 64}, main::分组框_主要));
  // The list starts empty and has two ways in: a double click acts on the item at once, a right
  // click opens a menu.
  c.push_back(Ctl(main::列表框_还原修改, Kind::ListBox, "", {8, 16, 200, 40}, main::分组框_双击还原)
                  .On(Event::ItemDoubleClick, Action::RestoreSelected)
                  .On(Event::RightButtonDown, Action::ShowRestoreMenu));
  // Starts 2 to the right of the previous box, which is 216 wide, and 218 + 289 = 507 fills the
  // parent exactly.
  c.push_back(Ctl(main::分组框_自定义修改, Kind::GroupBox, "自定义修改", {218, -1, 289, 64}, main::分组框_主要));
  c.push_back(Ctl(main::透明标签_搜索标签, Kind::TransparentLabel, "搜索：", {8, 16, 100, 20}, main::分组框_自定义修改));
  c.push_back(Ctl(main::编辑框_搜索, Kind::EditBox, "", {40, 16, 107, 20}, main::分组框_自定义修改));
  c.push_back(Ctl(main::透明标签_修改标签, Kind::TransparentLabel, "改为：", {8, 37, 100, 20}, main::分组框_自定义修改));
  c.push_back(Ctl(main::编辑框_修改, Kind::EditBox, "", {40, 37, 93, 20}, main::分组框_自定义修改));
  // The scanner window fills its type boxes from the same ValueTypeItems, so a change to that list
  // reaches both windows.
  c.push_back(Ctl(main::组合框_修改类型, Kind::ComboBox, "", {149, 16, 75, 20}, main::分组框_自定义修改)
                  .WithItems(ValueTypeItems()));
  // Check boxes do not exclude one another as radio buttons do. Any link between this box and the
  // next has to come from their two click actions; the definition only sets the starting state,
  // with the second one ticked.
  c.push_back(Ctl(main::选择框_极端, Kind::CheckBox, "极端", {136, 40, 44, 17}, main::分组框_自定义修改)
                  .On(Event::Clicked, Action::CustomExtremeTicked));
  c.push_back(Ctl(main::选择框_快速, Kind::CheckBox, "快速", {179, 40, 44, 17}, main::分组框_自定义修改)
                  .Checked()
                  .On(Event::Clicked, Action::CustomQuickTicked));
  c.push_back(Ctl(main::按钮_自定义修改, Kind::Button, "修改", {227, 15, 48, 19}, main::分组框_自定义修改)
                  .On(Event::Clicked, Action::RunCustomModification));
  c.push_back(Ctl(main::按钮_高级, Kind::Button, "高级", {228, 38, 48, 19}, main::分组框_自定义修改)
                  .On(Event::Clicked, Action::OpenScanner));
}

void AddPanelA(std::vector<ControlDef>& c) {
  // Only the outer box is marked hidden. Its children carry no flag of their own, because a child
  // window is not visible while its parent is hidden, so showing this one box brings up the whole
  // panel.
  c.push_back(Ctl(main::分组框_转职, Kind::GroupBox, "", {424, 408, 509, 64}).Hidden());
  c.push_back(Ctl(main::分组框10, Kind::GroupBox, "人物九千万灵魂", {0, 0, 152, 64}, main::分组框_转职));
  c.push_back(Ctl(main::标签6, Kind::Label, "指定人物：", {8, 17, 63, 16}, main::分组框10));
  // CharacterItems fills all three character boxes of this panel and two more in AddPanelB, so the
  // same index means the same character in each of them.
  c.push_back(Ctl(main::组合框3, Kind::ComboBox, "", {72, 16, 64, 20}, main::分组框10).WithItems(CharacterItems()));
  c.push_back(Ctl(main::按钮4, Kind::Button, "一键九千万灵魂", {11, 40, 128, 18}, main::分组框10)
                  .On(Event::Clicked, Action::NinetyMillionSouls));
  c.push_back(Ctl(main::分组框4, Kind::GroupBox, "人物一键转职", {152, -1, 216, 64}, main::分组框_转职));
  c.push_back(Ctl(main::透明标签6, Kind::TransparentLabel, "你当前的人物：", {8, 10, 80, 24}, main::分组框4));
  c.push_back(Ctl(main::组合框1, Kind::ComboBox, "", {96, 11, 64, 20}, main::分组框4).WithItems(CharacterItems()));
  c.push_back(Ctl(main::透明标签5, Kind::TransparentLabel, "你想要的人物：", {9, 32, 79, 24}, main::分组框4));
  c.push_back(Ctl(main::组合框2, Kind::ComboBox, "", {96, 32, 64, 20}, main::分组框4).WithItems(CharacterItems()));
  c.push_back(Ctl(main::按钮_自定义修改1, Kind::Button, "转职", {176, 13, 26, 40}, main::分组框4)
                  .On(Event::Clicked, Action::ChangeClass));
  // The three inner boxes stand side by side: 152 wide, then 216 from x = 152, then 140 from x =
  // 368, ending at 508 inside the panel's 509.
  c.push_back(Ctl(main::分组框3, Kind::GroupBox, "BT一键百万灵魂控制台", {368, -1, 140, 64}, main::分组框_转职));
  c.push_back(Ctl(main::标签7, Kind::Label, "数值", {9, 16, 24, 16}, main::分组框3));
  c.push_back(Ctl(main::编辑框4, Kind::EditBox, "70", {34, 16, 40, 16}, main::分组框3));
  c.push_back(Ctl(main::标签5, Kind::Label, "（00-99）", {73, 15, 56, 16}, main::分组框3));
  c.push_back(Ctl(main::按钮6, Kind::Button, "修改", {9, 34, 63, 18}, main::分组框3).On(Event::Clicked, Action::MillionSouls));
  c.push_back(Ctl(main::按钮8, Kind::Button, "负数还原", {72, 34, 57, 18}, main::分组框3)
                  .On(Event::Clicked, Action::MillionSoulsNegativeRestore));
}

void AddPanelB(std::vector<ControlDef>& c) {
  // Works like the panel built by AddPanelA: one hidden outer box of the same size, 509 by 64,
  // with three inner boxes that appear together with it.
  c.push_back(Ctl(main::分组框_网页, Kind::GroupBox, "", {425, 346, 509, 64}).Hidden());
  c.push_back(Ctl(main::分组框8, Kind::GroupBox, "网页跳转", {0, 0, 152, 64}, main::分组框_网页));
  c.push_back(Ctl(main::标签2, Kind::Label, "地址：", {2, 21, 40, 16}, main::分组框8));
  c.push_back(Ctl(main::编辑框1, Kind::EditBox, "", {42, 21, 104, 16}, main::分组框8));
  c.push_back(Ctl(main::按钮7, Kind::Button, "跳转", {10, 44, 32, 17}, main::分组框8).On(Event::Clicked, Action::JumpToAddress));
  c.push_back(Ctl(main::按钮9, Kind::Button, "取最新版本地址", {50, 43, 96, 17}, main::分组框8)
                  .On(Event::Clicked, Action::FetchLatestGameAddress));
  c.push_back(Ctl(main::分组框6, Kind::GroupBox, "单存档开双人", {152, 0, 176, 64}, main::分组框_网页));
  c.push_back(Ctl(main::透明标签1, Kind::TransparentLabel, "2P人物：", {9, 17, 64, 16}, main::分组框6));
  c.push_back(Ctl(main::组合框4, Kind::ComboBox, "", {56, 16, 66, 20}, main::分组框6).WithItems(CharacterItems()));
  c.push_back(Ctl(main::按钮1, Kind::Button, "修改", {136, 8, 26, 37}, main::分组框6).On(Event::Clicked, Action::SecondPlayer));
  c.push_back(Ctl(main::标签1, Kind::Label, "缺陷：开启的2P人物无法炼丹炉", {2, 45, 168, 16}, main::分组框6));
  c.push_back(Ctl(main::分组框7, Kind::GroupBox, "人物锁定", {328, 0, 180, 64}, main::分组框_网页));
  c.push_back(Ctl(main::透明标签2, Kind::TransparentLabel, "锁定的人物：", {8, 24, 78, 16}, main::分组框7));
  c.push_back(Ctl(main::组合框5, Kind::ComboBox, "", {80, 23, 62, 20}, main::分组框7).WithItems(CharacterItems()));
  c.push_back(Ctl(main::按钮5, Kind::Button, "锁定", {150, 13, 24, 32}, main::分组框7).On(Event::Clicked, Action::CharacterLock));
  // The radio buttons share a parent and an action. One of them starts checked, so a player is
  // selected before the first click, and the handler reads the control name or the checked state
  // to learn which one applies.
  c.push_back(Ctl(main::单选框1, Kind::RadioButton, "1P人物", {6, 45, 56, 16}, main::分组框7)
                  .Checked()
                  .On(Event::Clicked, Action::CharacterLockPlayer));
  c.push_back(Ctl(main::单选框2, Kind::RadioButton, "2P人物", {64, 45, 56, 16}, main::分组框7)
                  .On(Event::Clicked, Action::CharacterLockPlayer));
  c.push_back(Ctl(main::选择框1, Kind::CheckBox, "还原", {122, 45, 48, 16}, main::分组框7)
                  .On(Event::Clicked, Action::CharacterLockRestore));
}

void AddLevelSkipBand(std::vector<ControlDef>& c) {
  // This band is four separate top-level boxes, each hidden by itself, so showing or hiding the
  // band means treating all four. They join without gaps: 0 + 488, 488 + 280 = 768, 768 + 80 =
  // 848, and the last one ends at 931.
  c.push_back(Ctl(main::分组框_跳关提示, Kind::GroupBox, "副本跳关", {0, 472, 488, 64}).Hidden());
  c.push_back(Ctl(main::编辑框_跳关, Kind::EditBox,
                  "输入当前怪物数量，点首次搜索，打掉几只怪物后，搜索现在的怪物数量，如此循环，直到剩下7个以下地址，"
                  "这时候点击启动锁定后就是副本跳关了 [适合昆仑山或一般副本]",
                  {8, 16, 464, 40}, main::分组框_跳关提示)
                  .MultiLine());
  c.push_back(Ctl(main::分组框_跳关分组框, Kind::GroupBox, "点击设置", {488, 472, 280, 64}).Hidden());
  // The run of spaces in the caption leaves room for the edit box that lies over it from x = 56 to
  // 104. Changing the text, its spacing or the font shifts the words against that box.
  c.push_back(Ctl(main::标签_标签, Kind::Label, "当前有：        只怪物[对照提示]", {8, 16, 200, 16}, main::分组框_跳关分组框));
  c.push_back(Ctl(main::编辑框_怪物数量, Kind::EditBox, "1", {56, 16, 48, 16}, main::分组框_跳关分组框));
  // Unlike the label above, the middle part of this caption is plain text with no box over it, so
  // a new count can be shown only by replacing the whole caption.
  c.push_back(Ctl(main::标签_搜到地址, Kind::Label, "当前搜索到： 未开始 个数据地址", {8, 40, 200, 16}, main::分组框_跳关分组框));
  c.push_back(Ctl(main::超级链接框1, Kind::Hyperlink, "重新搜索", {64, -2, 48, 16}, main::分组框_跳关分组框)
                  .On(Event::LeftButtonDown, Action::RestartLevelSkipSearch));
  c.push_back(Ctl(main::按钮_搜索, Kind::Button, "首次搜索", {208, 16, 64, 40}, main::分组框_跳关分组框)
                  .On(Event::Clicked, Action::LevelSkipSearch));
  c.push_back(Ctl(main::分组框_启动锁定, Kind::GroupBox, "启动锁定", {768, 472, 80, 64}).Hidden());
  c.push_back(Ctl(main::按钮_启动锁定, Kind::Button, "启动锁定", {8, 16, 64, 40}, main::分组框_启动锁定)
                  .On(Event::Clicked, Action::ToggleLevelSkipLock));
  // A timer draws nothing, so its rectangle is left empty. No interval is given here either; the
  // definition only ties its ticks to an action.
  c.push_back(Ctl(main::时钟_跳关时钟, Kind::Timer, "", {}, main::分组框_启动锁定).On(Event::Tick, Action::LevelSkipLockTick));
  c.push_back(Ctl(main::分组框_跳关返回, Kind::GroupBox, "返回", {848, 472, 83, 64}).Hidden());
  c.push_back(Ctl(main::按钮_返回1, Kind::Button, "返回", {8, 16, 67, 40}, main::分组框_跳关返回)
                  .On(Event::Clicked, Action::LeaveLevelSkip));
}

void AddAutoClickBand(std::vector<ControlDef>& c) {
  // Same four-box layout and x positions as the level skip band, one band height lower: 472 + 64 =
  // 536. It ends at 600, where the bottom band begins, so the two hidden bands and the bottom band
  // do not overlap.
  c.push_back(Ctl(main::分组框17, Kind::GroupBox, "智能点击", {0, 536, 488, 64}).Hidden());
  c.push_back(Ctl(main::点击编辑框, Kind::EditBox, "请先设置好您的点击设置", {8, 16, 464, 40}, main::分组框17).MultiLine());
  c.push_back(Ctl(main::分组框_智能点击分组框, Kind::GroupBox, "点击设置", {488, 536, 280, 64}).Hidden());
  // As in the level skip band, the spaces in this caption and in the speed caption below leave
  // room for an edit box placed over them at x = 40.
  c.push_back(Ctl(main::标签11, Kind::Label, "次数：      [需要点的次数]", {8, 16, 200, 16}, main::分组框_智能点击分组框));
  c.push_back(Ctl(main::步骤次数, Kind::EditBox, "1", {40, 16, 40, 16}, main::分组框_智能点击分组框));
  c.push_back(Ctl(main::标签9, Kind::Label, "速度：      [毫秒单位，越小越快]", {8, 40, 200, 16}, main::分组框_智能点击分组框));
  c.push_back(Ctl(main::点击间隔, Kind::EditBox, "100", {40, 40, 40, 16}, main::分组框_智能点击分组框));
  c.push_back(Ctl(main::超级链接框2, Kind::Hyperlink, "重新设置", {64, -2, 48, 16}, main::分组框_智能点击分组框));
  c.push_back(Ctl(main::按钮_确认设置, Kind::Button, "确认", {208, 16, 64, 40}, main::分组框_智能点击分组框)
                  .On(Event::Clicked, Action::ConfirmClickSettings));
  c.push_back(Ctl(main::分组框_启动点击, Kind::GroupBox, "启动点击", {768, 536, 80, 64}).Hidden());
  // Starts disabled, while the confirm button starts enabled: the settings come first, as the text
  // in the band's message box says.
  c.push_back(Ctl(main::按钮_启动点击, Kind::Button, "启动点击", {8, 16, 64, 40}, main::分组框_启动点击)
                  .Disabled()
                  .On(Event::Clicked, Action::StartAutoClick));
  c.push_back(Ctl(main::时钟_智能点击, Kind::Timer, "", {}, main::分组框_启动点击).On(Event::Tick, Action::SmartClickTick));
  c.push_back(Ctl(main::分组框_点击返回, Kind::GroupBox, "返回", {848, 536, 83, 64}).Hidden());
  c.push_back(Ctl(main::按钮_返回, Kind::Button, "返回", {8, 16, 67, 40}, main::分组框_点击返回)
                  .On(Event::Clicked, Action::LeaveAutoClick));
}

void AddHiddenHelpers(std::vector<ControlDef>& c) {
  // Ends at x = -48 + 32 = -16, left of the client area, so the view would stay out of sight even
  // without the hidden flag.
  c.push_back(Ctl(main::超文本浏览框1, Kind::HtmlView, "", {-48, 536, 32, 24}).Hidden().WithAddress(settings::kStatsUrl));
  c.push_back(Ctl(main::时钟_模拟, Kind::Timer, "", {96, 544, 0, 0}).On(Event::Tick, Action::SimulatedClickTick));
  // A hidden label that serves as an event target: its Feedback event carries the hot key action.
  // At x = 991 it also lies beyond the window width of 949.
  c.push_back(Ctl(main::土地, Kind::Label, "", {991, 274, 139, 39}).Hidden().On(Event::Feedback, Action::PlantingHotKey));
  c.push_back(Ctl(main::分组框_综合物品列表框, Kind::GroupBox, "综合物品", {1008, 192, 144, 88}).Hidden());
  struct HotKeyLabel {
    std::string_view name;
    std::string_view caption;
    Action action;
  };
  // The first two labels have the same caption but different names and actions, so look them up by
  // name. A row with Action::None yields a label without a handler.
  static const HotKeyLabel labels[] = {
      {main::标签_智能点击, "智能点击", Action::SmartClickHotKey}, {main::标签_结束点击, "智能点击", Action::EndClickHotKey},
      {main::标签_错位点击, "错位点击", Action::MisplacedClickHotKey}, {main::标签_使用点击, "使用点击", Action::UseClickHotKey},
      {main::标签_自动点击, "自动点击", Action::AutoClickHotKey},   {main::标签_合成点击, "合成点击", Action::None},
  };
  int i = 0;
  for (const HotKeyLabel& l : labels) {
    // Two columns of three, filled row by row: i = 3 gives x = 8 + 1 * 64 = 72 and y = 16 + 1 * 20
    // = 36. The label is a named object, not one chained expression, because the handler below is
    // added only for some rows.
    Ctl label(l.name, Kind::Label, std::string(l.caption), {8 + (i % 2) * 64, 16 + (i / 2) * 20, 56, 16}, main::分组框_综合物品列表框);
    label.Hidden();
    if (l.action != Action::None) label.On(Event::Feedback, l.action);
    c.push_back(label);
    ++i;
  }
}

void AddRecordLists(std::vector<ControlDef>& c) {
  // Hidden group boxes stacked to the right of the client area, each with its lists in a grid.
  int groupTop = 300;
  // Walks the groups in table order and stacks them downwards from groupTop. The record lists get
  // no events here; RecordLists.cpp is the one place that names them, so a list added there gets
  // its control without a change in this loop.
  for (const RecordGroup& g : RecordGroups()) {
    const int columns = 6;
    // Rounds up so that a part-filled last row counts: 14 lists give (14 + 5) / 6 = 3 rows, where
    // plain division would give 2.
    const int rows = (static_cast<int>(g.lists.size()) + columns - 1) / columns;
    // A group without a box name has no parent to offer, so its lists are placed straight on the
    // window in window coordinates. They form a single row that does not wrap at six.
    if (g.box.empty()) {
      int i = 0;
      for (std::string_view list : g.lists) {
        c.push_back(Ctl(list, Kind::ListBox, "", {1000 + i * 40, groupTop, 32, 24}).Hidden());
        ++i;
      }
      // The list height of 24 plus the gap of 8 that the boxed groups also keep.
      groupTop += 32;
      continue;
    }
    // Each row takes 28: a list 24 high and a gap of 4. Three rows give 24 + 84 = 108; the last
    // one starts at 16 + 2 * 28 = 72 and ends at 96, inside the box.
    const int height = 24 + rows * 28;
    c.push_back(Ctl(g.box, Kind::GroupBox, std::string(g.caption), {1000, groupTop, 16 + columns * 40, height}).Hidden());
    int i = 0;
    for (std::string_view list : g.lists) {
      c.push_back(Ctl(list, Kind::ListBox, "", {8 + (i % columns) * 40, 16 + (i / columns) * 28, 32, 24}, g.box)
                      .Hidden());
      ++i;
    }
    // After a box 108 high at 300 the next group starts at 416, so groups with different numbers
    // of rows do not run into each other.
    groupTop += height + 8;
  }
}

WindowDef BuildMainWindow() {
  // Designated initialisers must follow the order in which WindowDef declares its members. The
  // controls start empty because the helpers below append to them.
  WindowDef def{
      .name = std::string(kMainWindow),
      .title = "岚澈_造梦西游3辅助",
      .width = 949,
      .height = 718,
      .border = Border::Fixed,
      .bindings = {{Event::Created, Action::MainWindowCreated},
                   {Event::CloseQuery, Action::ConfirmMainClose},
                   {Event::Destroying, Action::StopGuidedFlows},
                   {Event::Activated, Action::KeepTitleBarsActive},
                   {Event::LeftButtonDown, Action::KeepTitleBarsActive}},
      .controls = {},
  };
  AddBottomBand(def.controls);
  AddPanelA(def.controls);
  AddPanelB(def.controls);
  AddLevelSkipBand(def.controls);
  AddAutoClickBand(def.controls);
  AddHiddenHelpers(def.controls);
  AddRecordLists(def.controls);
  return def;
}

}  // namespace

// The definition is built on the first call and then shared; the reference stays valid until the
// program ends. Building inside the function also means that RecordGroups is constructed when it
// is needed, whatever order the source files are initialised in.
const WindowDef& MainWindowDef() {
  static const WindowDef def = BuildMainWindow();
  return def;
}

}  // namespace ui
