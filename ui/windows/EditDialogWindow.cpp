/*
 * Describes the borderless dialog for entering a new value, with its confirm and cancel buttons
 * bound to their actions. The type label and combo box start hidden and lie within the edit box's
 * rectangle (x 80 to 368), so the dialog shows either the text field or the type choice.
 */
#include "ui/controls/EditDialogControls.h"
#include "ui/windows/ControlBuilder.h"

namespace ui {
using namespace windows;

const WindowDef& EditDialogWindowDef() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const WindowDef def{
      .name = std::string(kEditDialogWindow),
      .title = "",  // set by the mode that opens it
      .width = 380,
      .height = 142,
      .border = Border::None,
      .bindings = {{Event::Created, Action::EditDialogCreated}},
      .controls = {
          Ctl(edit_dialog::透明标签1, Kind::TransparentLabel, "请在下面输入新的内容，点“确定”保存更改，点“取消”放弃。",
              {8, 8, 384, 48}),
          Ctl(edit_dialog::透明标签2, Kind::TransparentLabel, "", {24, 58, 56, 16}),
          Ctl(edit_dialog::编辑框1, Kind::EditBox, "", {80, 56, 288, 20}),
          Ctl(edit_dialog::透明标签3, Kind::TransparentLabel, "更改类型", {136, 58, 56, 16}).Hidden(),
          Ctl(edit_dialog::组合框1, Kind::ComboBox, "", {192, 56, 64, 20})
              .Hidden()
              .WithItems({"文本", "2字节", "4字节", "8字节", "双浮点数", "字节数组", "Flash整数"}),
          Ctl(edit_dialog::按钮1, Kind::Button, "确定", {96, 80, 56, 24}).On(Event::Clicked, Action::EditDialogOk),
          Ctl(edit_dialog::按钮2, Kind::Button, "取消", {264, 80, 56, 24}).On(Event::Clicked, Action::EditDialogCancel),
      },
  };
  return def;
}

}  // namespace ui
