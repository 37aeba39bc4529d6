/*
 * Builds the definition of the calculator window from two tables, one of preset check boxes and
 * one of formula rows. It only lays out controls and binds their events to actions; the arithmetic
 * is left to the handlers of those actions. Group boxes are added before the controls that name
 * them as parent, and formula labels before the edit boxes that cover their blanks. The definition
 * is built on first use and shared from then on.
 */
#include "ui/controls/CalculatorControls.h"
#include "ui/windows/ControlBuilder.h"

namespace ui {
using namespace windows;

namespace {

constexpr const char* kThreeInputs = "（_______—_______—_______）÷2×8+6=_______";
constexpr const char* kTwoInputs = "（_______—_______）÷2×8+6=_______";

// One line of the form, placed relative to 分组框2. All its controls derive their height from top;
// the label sits 8 lower to line up with the text in the boxes.
struct FormulaRow {
  std::string_view label;      // the transparent label drawing the formula
  std::string_view stat;
  std::string_view inputs[3];  // the third is empty for two-input rows
  std::string_view result;
  // Depends on the formula's length: about 308 after three inputs, 253 after two.
  int resultLeft;
  std::string_view copy;
  int top;
};

constexpr FormulaRow kRows[] = {
    {calculator::透明标签2, "生命强化值：", {calculator::编辑框1, calculator::编辑框2, calculator::编辑框3}, calculator::编辑框4, 308, calculator::按钮19, 16},
    {calculator::透明标签3, "魔法强化值：", {calculator::编辑框5, calculator::编辑框6, {}}, calculator::编辑框7, 253, calculator::按钮20, 56},
    {calculator::透明标签4, "攻击强化值：", {calculator::编辑框11, calculator::编辑框12, {}}, calculator::编辑框8, 253, calculator::按钮21, 96},
    {calculator::透明标签5, "防御强化值：", {calculator::编辑框16, calculator::编辑框19, {}}, calculator::编辑框9, 253, calculator::按钮22, 136},
    {calculator::透明标签6, "回血强化值：", {calculator::编辑框17, calculator::编辑框13, calculator::编辑框21}, calculator::编辑框20, 309, calculator::按钮23, 176},
    {calculator::透明标签8, "回魔强化值：", {calculator::编辑框18, calculator::编辑框14, calculator::编辑框15}, calculator::编辑框10, 309, calculator::按钮24, 216},
};

struct Preset {
  std::string_view name;
  const char* caption;
  int top;
  int left;
};

// Positions are relative to 分组框1, with columns 80 apart. The lines at 64 and 88 stop after four
// boxes because the hint box takes the space from 328 on.
constexpr Preset kPresets[] = {
    {calculator::祁水, "祁水", 16, 8},          {calculator::琉璃, "琉璃", 16, 88},          {calculator::若禅, "若禅", 16, 168},
    {calculator::夷图, "夷图", 16, 248},        {calculator::花宴, "花宴", 16, 328},         {calculator::祁水1, "祁水[重铸]", 40, 8},
    {calculator::琉璃1, "琉璃[重铸]", 40, 88},  {calculator::若禅1, "若禅[重铸]", 40, 168}, {calculator::夷图1, "夷图[重铸]", 40, 248},
    {calculator::花宴1, "花宴[重铸]", 40, 328}, {calculator::斗战, "斗战", 64, 8},          {calculator::金身, "金身", 64, 88},
    {calculator::旃檀, "旃檀", 64, 168},        {calculator::净坛, "净坛", 64, 248},         {calculator::斗战1, "斗战[重铸]", 88, 8},
    {calculator::金身1, "金身[重铸]", 88, 88},  {calculator::旃檀1, "旃檀[重铸]", 88, 168}, {calculator::净坛1, "净坛[重铸]", 88, 248},
};

WindowDef BuildCalculatorWindow() {
  WindowDef def{
      .name = std::string(kCalculatorWindow),
      .title = "极限计算",
      .width = 415,
      .height = 430,
      .border = Border::Fixed,
      .bindings = {},
      .controls = {},
  };
  auto& c = def.controls;
  c.push_back(Ctl(calculator::分组框1, Kind::GroupBox, "快捷选择", {0, 0, 408, 120}));
  for (const Preset& p : kPresets)
    c.push_back(Ctl(p.name, Kind::CheckBox, p.caption, {p.left, p.top, 72, 20}, calculator::分组框1)
                    .On(Event::Clicked, Action::CalculatorPreset));
  c.push_back(Ctl(calculator::分组框3, Kind::GroupBox, "提示", {328, 64, 72, 48}, calculator::分组框1));
  c.push_back(Ctl(calculator::透明标签1, Kind::TransparentLabel, "选择后下面出现初始值", {4, 14, 64, 30}, calculator::分组框3));

  c.push_back(Ctl(calculator::分组框2, Kind::GroupBox, "计算[强化到+2]", {0, 120, 408, 280}));
  // Labels first: the boxes lie over the blanks of the formula text.
  for (const FormulaRow& r : kRows) {
    // An empty third name marks a two-input row and selects both the shorter formula and the label
    // width, 288 instead of 344.
    const bool three = !r.inputs[2].empty();
    c.push_back(Ctl(r.label, Kind::TransparentLabel, std::string(r.stat) + (three ? kThreeInputs : kTwoInputs),
                    {8, r.top + 8, three ? 344 : 288, 16}, calculator::分组框2));
  }
  // At top 440 in a parent 280 high, this label lies outside the visible area.
  c.push_back(Ctl(calculator::透明标签7, Kind::TransparentLabel, std::string("回魔强化值：") + kTwoInputs, {-64, 440, 288, 16},
                  calculator::分组框2));
  const int inputLefts[3] = {91, 145, 200};
  for (const FormulaRow& r : kRows) {
    // Stops at the first empty name, so a two-input row gets boxes at 91 and 145 only.
    for (int i = 0; i < 3 && !r.inputs[i].empty(); ++i)
      c.push_back(Ctl(r.inputs[i], Kind::EditBox, "", {inputLefts[i], r.top, 43, 20}, calculator::分组框2)
                      .On(Event::ContentChanged, Action::CalculatorEvaluate));
    // Bound to a different action from the inputs, so writing a result does not set off another
    // evaluation.
    c.push_back(Ctl(r.result, Kind::EditBox, "", {r.resultLeft, r.top, 43, 20}, calculator::分组框2)
                    .On(Event::ContentChanged, Action::CalculatorEmpty));
    c.push_back(Ctl(r.copy, Kind::Button, "复制", {352, r.top, 48, 24}, calculator::分组框2).On(Event::Clicked, Action::CalculatorCopy));
  }
  c.push_back(Ctl(calculator::按钮25, Kind::Button, "清除输入数据", {8, 248, 392, 24}, calculator::分组框2)
                  .On(Event::Clicked, Action::CalculatorClear));
  c.push_back(Ctl(calculator::时钟1, Kind::Timer, "", {}));
  return def;
}

}  // namespace

const WindowDef& CalculatorWindowDef() {
  // Built once, on the first call, so the returned reference stays valid until the program ends.
  static const WindowDef def = BuildCalculatorWindow();
  return def;
}

}  // namespace ui
