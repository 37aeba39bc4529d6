/*
 * Describes the memory scanner's window as plain data: a search panel with scan options, the
 * result list, a form for inserting an address, a box for parsed text and the lock list. Nothing
 * is searched or locked here; controls only name the actions their events raise, and the
 * registered handlers do the work. The table is filled top down once and then shared as a
 * constant.
 */
#include "ui/controls/ScannerControls.h"
#include "ui/windows/ControlBuilder.h"

namespace ui {
using namespace windows;

namespace {

// Positions count from the window's client area, or from the group box named as the parent. Each
// group box that serves as a parent is added before its children; keep that order when adding
// rows.
WindowDef BuildScannerWindow() {
  WindowDef def{
      .name = std::string(kScannerWindow),
      .title = "岚澈造梦西游辅助专用CE",
      .width = 717,
      .height = 547,
      .border = Border::Fixed,
      .bindings = {{Event::Created, Action::ScannerCreated}, {Event::Destroying, Action::ScannerDestroying}},
      .controls = {},
  };
  auto& c = def.controls;
  // Search panel.
  c.push_back(Ctl(scanner::分组框2, Kind::GroupBox, "", {8, 8, 251, 240}));
  c.push_back(Ctl(scanner::透明标签1, Kind::TransparentLabel, "当前搜索到：", {16, 16, 339, 16}));
  c.push_back(Ctl(scanner::透明标签3, Kind::TransparentLabel, "0", {191, 16, 48, 16}));
  c.push_back(Ctl(scanner::透明标签2, Kind::TransparentLabel, "", {239, 16, 8, 16}));
  c.push_back(Ctl(scanner::进度条1, Kind::ProgressBar, "", {16, 33, 232, 20}));
  c.push_back(Ctl(scanner::按钮_首次搜索, Kind::Button, "首次搜索", {16, 56, 59, 24}).On(Event::Clicked, Action::ScannerFirstSearch));
  // Disabled at first, like the button that undoes a search, because a newly opened window has no
  // earlier search to continue from.
  c.push_back(Ctl(scanner::按钮_再次搜索, Kind::Button, "再次搜索", {80, 56, 59, 24})
                  .Disabled()
                  .On(Event::Clicked, Action::ScannerNextSearch));
  c.push_back(Ctl(scanner::按钮_结束搜索, Kind::Button, "撤销搜索", {192, 56, 59, 24})
                  .Disabled()
                  .On(Event::Clicked, Action::ScannerCancelSearch));
  c.push_back(Ctl(scanner::标签3, Kind::Label, "搜索数据：", {16, 88, 56, 24}));
  c.push_back(Ctl(scanner::搜索内容, Kind::EditBox, "", {80, 88, 171, 24}));
  c.push_back(Ctl(scanner::标签4, Kind::Label, "搜索类型：", {16, 112, 56, 20}));
  // Uses the same item list as the type box of the insert form, so a given index means the same
  // type in both.
  c.push_back(Ctl(scanner::搜索类型, Kind::ComboBox, "", {80, 112, 112, 20}).WithItems(ScannerValueTypeItems()));
  // Hidden until needed, it fits the gap between two buttons: the left one ends at 80 + 59 = 139,
  // the right one starts at 192, and this box spans 141 to 190.
  c.push_back(Ctl(scanner::搜索上限, Kind::EditBox, "", {141, 57, 49, 22}).Hidden());
  c.push_back(Ctl(scanner::分组框1, Kind::GroupBox, "内存扫描选项", {15, 136, 236, 104}));
  // The first control placed inside a group box: (8, 12) within the box at (15, 136) is (23, 148)
  // in the window. Moving the box therefore moves all its children.
  c.push_back(Ctl(scanner::单选框1, Kind::RadioButton, "十进制数地址", {8, 12, 96, 24}, scanner::分组框1)
                  .On(Event::Clicked, Action::ScannerAddressBase));
  // Both radio buttons raise the same action. Hexadecimal is the initial choice, and the default
  // end address 7FFFFFFF can only be read in that base, so the two defaults belong together.
  c.push_back(Ctl(scanner::单选框2, Kind::RadioButton, "十六进制数地址", {112, 12, 104, 24}, scanner::分组框1)
                  .Checked()
                  .On(Event::Clicked, Action::ScannerAddressBase));
  c.push_back(Ctl(scanner::选择框1, Kind::CheckBox, "扫描时暂停", {8, 32, 88, 16}, scanner::分组框1));
  c.push_back(Ctl(scanner::标签1, Kind::Label, "起始地址：", {8, 48, 56, 24}, scanner::分组框1));
  c.push_back(Ctl(scanner::起始地址, Kind::EditBox, "00000000", {64, 48, 160, 24}, scanner::分组框1));
  c.push_back(Ctl(scanner::标签2, Kind::Label, "结束地址：", {8, 76, 56, 24}, scanner::分组框1));
  // 7FFFFFFF is 2^31 - 1, so the default range covers the lower 2 GiB of addresses.
  c.push_back(Ctl(scanner::结束地址, Kind::EditBox, "7FFFFFFF", {64, 76, 160, 24}, scanner::分组框1));
  // How to search: its items follow the state of the search (a first or a next one), so the
  // scanner fills them. It sits in the free room of the scan options, wide enough for its
  // longest choice ("介于两数之间"); the upper bound shows only for a span of values.
  c.push_back(Ctl(scanner::搜索方式, Kind::ComboBox, "", {104, 28, 124, 20}, scanner::分组框1)
                  .On(Event::ItemSelected, Action::ScannerSearchModeSelected));

  // Result list and its buttons.
  c.push_back(Ctl(scanner::超级列表框1, Kind::ReportList, "", {264, 14, 442, 234})
                  .WithColumns({{"地址", 65}, {"数值", 360}})
                  .VirtualRows()
                  .On(Event::ItemSelected, Action::ScannerShowRoughText)
                  .On(Event::ItemDoubleClick, Action::ScannerPullResult)
                  .On(Event::RightButtonDown, Action::ScannerResultMenu));
  // The & is not drawn but marks the next character as the button's mnemonic. It is still part of
  // the caption, so code comparing captions has to include it.
  c.push_back(Ctl(scanner::按钮1, Kind::Button, "全部删除[&×]", {272, 248, 80, 24}).On(Event::Clicked, Action::ScannerDeleteAllResults));
  c.push_back(
      Ctl(scanner::按钮2, Kind::Button, "选中删除[&×]", {384, 248, 80, 24}).On(Event::Clicked, Action::ScannerDeleteSelectedResults));
  c.push_back(Ctl(scanner::按钮3, Kind::Button, "全部拉下[&↘]", {507, 248, 80, 24}).On(Event::Clicked, Action::ScannerPullAllResults));
  c.push_back(Ctl(scanner::按钮_下拉按钮, Kind::Button, "选中拉下[&↘]", {619, 248, 80, 24})
                  .On(Event::Clicked, Action::ScannerPullSelectedResults));

  // Insert an address by hand.
  c.push_back(Ctl(scanner::分组框4, Kind::GroupBox, "插入地址", {8, 248, 251, 64}));
  c.push_back(Ctl(scanner::透明标签4, Kind::TransparentLabel, "地址", {11, 18, 28, 16}, scanner::分组框4));
  c.push_back(Ctl(scanner::编辑框2, Kind::EditBox, "", {40, 16, 203, 20}, scanner::分组框4));
  c.push_back(Ctl(scanner::透明标签5, Kind::TransparentLabel, "类型", {11, 42, 28, 16}, scanner::分组框4));
  // Unlike the search type box, this one raises an action when an item is chosen.
  c.push_back(Ctl(scanner::类型, Kind::ComboBox, "", {40, 40, 75, 20}, scanner::分组框4)
                  .WithItems(ScannerValueTypeItems())
                  .On(Event::ItemSelected, Action::ScannerInsertTypeSelected));
  c.push_back(Ctl(scanner::透明标签6, Kind::TransparentLabel, "长度", {115, 42, 28, 16}, scanner::分组框4));
  c.push_back(Ctl(scanner::编辑框3, Kind::EditBox, "1", {144, 40, 43, 20}, scanner::分组框4));
  c.push_back(Ctl(scanner::按钮4, Kind::Button, "插入→", {190, 40, 53, 20}, scanner::分组框4).On(Event::Clicked, Action::ScannerInsertAddress));

  c.push_back(Ctl(scanner::分组框3, Kind::GroupBox, "解析关键字（粗略）", {8, 312, 251, 206}));
  c.push_back(Ctl(scanner::编辑框1, Kind::EditBox, "", {8, 16, 235, 184}, scanner::分组框3).MultiLine());

  // Lock list and its buttons.
  c.push_back(Ctl(scanner::超级列表框2, Kind::ReportList, "", {264, 272, 442, 200})
                  .WithColumns({{"锁定", 39}, {"地址", 65}, {"类型", 60}, {"长度", 50}, {"数值", 100}, {"备注", 110}})
                  .RowCheckBoxes()
                  .On(Event::ItemSelected, Action::ScannerShowRoughText)
                  .On(Event::ItemDoubleClick, Action::ScannerEditLockedEntry)
                  .On(Event::RightButtonDown, Action::ScannerLockMenu));
  // The list above ends at 272 + 200 = 472, exactly where this row of buttons begins; the buttons
  // end at 496, just above the settings at 498. A taller list means moving both rows.
  c.push_back(
      Ctl(scanner::按钮_删除列表, Kind::Button, "全部删除[&×]", {264, 472, 80, 24}).On(Event::Clicked, Action::ScannerDeleteAllLocked));
  c.push_back(
      Ctl(scanner::按钮5, Kind::Button, "选中删除[&×]", {349, 472, 80, 24}).On(Event::Clicked, Action::ScannerDeleteSelectedLocked));
  c.push_back(Ctl(scanner::按钮6, Kind::Button, "全部锁定[&√]", {434, 472, 80, 24}).On(Event::Clicked, Action::ScannerLockAll));
  c.push_back(Ctl(scanner::按钮7, Kind::Button, "选中锁定[&√]", {519, 472, 80, 24}).On(Event::Clicked, Action::ScannerLockSelected));
  c.push_back(Ctl(scanner::按钮8, Kind::Button, "取消全部锁定[&√]", {603, 472, 104, 24}).On(Event::Clicked, Action::ScannerUnlockAll));
  // Three pairs of label and edit box share this line, each box starting where its label ends: 263
  // + 48 = 311, 372 + 48 = 420 and 492 + 48 = 540.
  c.push_back(Ctl(scanner::透明标签7, Kind::TransparentLabel, "读取间隔", {263, 498, 48, 16}));
  c.push_back(Ctl(scanner::编辑框4, Kind::EditBox, "500", {311, 498, 56, 16}));
  c.push_back(Ctl(scanner::透明标签8, Kind::TransparentLabel, "锁定间隔", {372, 498, 48, 16}));
  c.push_back(Ctl(scanner::编辑框5, Kind::EditBox, "100", {420, 498, 64, 16}));
  c.push_back(Ctl(scanner::透明标签9, Kind::TransparentLabel, "解析长度", {492, 498, 48, 16}));
  c.push_back(Ctl(scanner::编辑框6, Kind::EditBox, "100", {540, 498, 59, 16}));
  c.push_back(Ctl(scanner::按钮9, Kind::Button, "浏览内存区域", {603, 498, 104, 16}).On(Event::Clicked, Action::OpenMemoryBrowser));
  return def;
}

}  // namespace

const WindowDef& ScannerWindowDef() {
  // The builder runs on the first call only; later calls return the same object, so references to
  // it and its controls stay valid.
  static const WindowDef def = BuildScannerWindow();
  return def;
}

}  // namespace ui
