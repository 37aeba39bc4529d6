/*
 * Describes the code lookup window as one constant table: two combo boxes, a search field and two
 * buttons above a group box that holds the multi-line text. Picking an item in the second combo
 * box raises the filter action, while the first has no event bound.
 */
#include "ui/controls/CodeLookupControls.h"
#include "ui/windows/ControlBuilder.h"

namespace ui {
using namespace windows;

const WindowDef& CodeLookupWindowDef() {
  // Rectangles are relative to the named parent: the text box ends at 16 + 448 = 464, inside the
  // 472 high group box.
  static const WindowDef def{
      .name = std::string(kCodeLookupWindow),
      .title = "代码查询",
      .width = 353,
      .height = 558,
      .border = Border::Fixed,
      // A search running on its worker ends with the window.
      .bindings = {{Event::Destroying, Action::CodeLookupDestroying}},
      .controls = {
          Ctl(code_lookup::组合框1, Kind::ComboBox, "", {8, 8, 120, 20}).WithItems({"文本代码", "药园代码", "宠物代码"}),
          Ctl(code_lookup::组合框_选择, Kind::ComboBox, "", {128, 8, 104, 20})
              .WithItems({"全部", "三字节", "四字节", "五字节", "六字节", "七字节", "八字节", "九字节", "十字节",
                          "十二字节"})
              .On(Event::ItemSelected, Action::CodeLookupFilter),
          Ctl(code_lookup::按钮1, Kind::Button, "复制全部内容", {248, 8, 96, 20}).On(Event::Clicked, Action::CodeLookupCopyAll),
          Ctl(code_lookup::编辑框_搜索, Kind::EditBox, "", {8, 32, 224, 20}),
          Ctl(code_lookup::按钮2, Kind::Button, "搜索指定代码", {248, 32, 96, 20}).On(Event::Clicked, Action::CodeLookupSearch),
          Ctl(code_lookup::分组框1, Kind::GroupBox, "文本代码", {8, 56, 336, 472}),
          Ctl(code_lookup::编辑框_代码, Kind::RichText, "", {8, 16, 320, 448}, code_lookup::分组框1).MultiLine(),
      },
  };
  return def;
}

}  // namespace ui
