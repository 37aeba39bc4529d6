/*
 * Describes the window that converts between Chinese characters and Unicode codes: two radio
 * buttons for the direction, two text fields and a copy button.
 */
#include "ui/controls/ConverterControls.h"
#include "ui/windows/ControlBuilder.h"

namespace ui {
using namespace windows;

const WindowDef& ConverterWindowDef() {
  // Neither the fields nor the radio buttons bind an event, so input is noticed only through the 1
  // ms timer's tick; without its period the window would not react to typing.
  static const WindowDef def{
      .name = std::string(kConverterWindow),
      .title = "汉字unicode互转换",
      .width = 299,
      .height = 169,
      .border = Border::Fixed,
      .bindings = {},
      .controls = {
          Ctl(converter::单选框1, Kind::RadioButton, "汉字转Unicode", {8, 8, 104, 24}).Checked(),
          Ctl(converter::单选框2, Kind::RadioButton, "Unicode转汉字", {173, 8, 104, 24}),
          Ctl(converter::标签1, Kind::Label, "", {8, 51, 56, 24}),
          Ctl(converter::编辑框1, Kind::EditBox, "", {72, 49, 216, 24}),
          Ctl(converter::标签2, Kind::Label, "", {4, 87, 64, 24}),
          Ctl(converter::编辑框2, Kind::EditBox, "", {72, 86, 216, 24}),
          Ctl(converter::按钮1, Kind::Button, "复制", {209, 114, 64, 24}).On(Event::Clicked, Action::ConverterCopy),
          Ctl(converter::时钟1, Kind::Timer, "", {}).WithPeriod(1).On(Event::Tick, Action::ConverterTick),
      },
  };
  return def;
}

}  // namespace ui
