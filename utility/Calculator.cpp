/*
 * Runs the calculator window, in which six rows each compute one result from two or three input
 * boxes. Input changes lead to Evaluate, and a change of the result leads to EmptyIfBlank, which
 * may clear it again. Presets write only input boxes and leave the computing to those events. The
 * tables at the top tie control names to rows, so the handlers stay free of per-row code, and the
 * two span functions expose the same tables to other code.
 */
#include "utility/Calculator.h"

#include <string>

#include "engine/Text.h"
#include "ui/Clipboard.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Ui.h"
#include "ui/controls/CalculatorControls.h"

namespace utility {
namespace {

namespace c = ui::calculator;
constexpr std::string_view kWindow = ui::kCalculatorWindow;

// Each row lists its inputs, the inputs that must all be blank before the result is emptied, the
// result box and the copy button. An unused slot is an empty name. In the fifth row 编辑框21 is an
// input but not among the emptying ones, so that result is cleared even while 编辑框21 still holds
// text.
constexpr FormulaRow kRows[] = {
    {{c::编辑框1, c::编辑框2, c::编辑框3}, {c::编辑框1, c::编辑框2, c::编辑框3}, c::编辑框4, c::按钮19},
    {{c::编辑框5, c::编辑框6, {}}, {c::编辑框5, c::编辑框6, {}}, c::编辑框7, c::按钮20},
    {{c::编辑框11, c::编辑框12, {}}, {c::编辑框11, c::编辑框12, {}}, c::编辑框8, c::按钮21},
    {{c::编辑框16, c::编辑框19, {}}, {c::编辑框16, c::编辑框19, {}}, c::编辑框9, c::按钮22},
    {{c::编辑框17, c::编辑框13, c::编辑框21}, {c::编辑框17, c::编辑框13, {}}, c::编辑框20, c::按钮23},
    {{c::编辑框18, c::编辑框14, c::编辑框15}, {c::编辑框18, c::编辑框14, c::编辑框15}, c::编辑框10, c::按钮24},
};

// The six values belong to the six rows of kRows in order, so reordering either table breaks the
// match.
constexpr CalculatorPreset kPresets[] = {
    {c::祁水, {"790", "790", "921", "56", "11", "7"}},
    {c::琉璃, {"790", "790", "921", "56", "11", "7"}},
    {c::若禅, {"790", "790", "921", "56", "11", "19"}},
    {c::夷图, {"790", "790", "921", "56", "28", "7"}},
    {c::花宴, {"6770", "6770", "946", "462", "35", "49"}},
    {c::祁水1, {"608", "608", "709", "43", "9", "6"}},
    {c::琉璃1, {"608", "608", "709", "43", "9", "6"}},
    {c::若禅1, {"608", "608", "709", "43", "9", "15"}},
    {c::夷图1, {"608", "608", "709", "43", "22", "6"}},
    {c::花宴1, {"5208", "5208", "728", "356", "27", "38"}},
    {c::斗战, {"4565", "2090", "166", "389", "11", "7"}},
    {c::金身, {"2740", "2740", "166", "358", "11", "7"}},
    {c::旃檀, {"2090", "3810", "426", "358", "11", "7"}},
    {c::净坛, {"5340", "790", "426", "509", "11", "7"}},
    {c::斗战1, {"3512", "1608", "128", "299", "9", "6"}},
    {c::金身1, {"2108", "2108", "122", "276", "9", "6"}},
    {c::旃檀1, {"1608", "2931", "328", "276", "9", "6"}},
    {c::净坛1, {"4108", "608", "328", "392", "9", "6"}},
};

// What "清除输入数据" empties, in this order; the third inputs of the two regeneration rows
// (编辑框15, 编辑框21) keep their text.
constexpr std::string_view kCleared[] = {
    c::编辑框1,  c::编辑框2,  c::编辑框3,  c::编辑框4,  c::编辑框5,  c::编辑框6,  c::编辑框7,
    c::编辑框8,  c::编辑框9,  c::编辑框10, c::编辑框11, c::编辑框12, c::编辑框13, c::编辑框14,
    c::编辑框16, c::编辑框17, c::编辑框18, c::编辑框19, c::编辑框20,
};

// Blank slots are skipped so that an empty control name cannot match a row with two inputs. No box
// serves as input in two rows, so the first match is the only one.
const FormulaRow* RowOfInput(std::string_view control) {
  for (const FormulaRow& row : kRows)
    for (std::string_view input : row.inputs)
      if (!input.empty() && input == control) return &row;
  return nullptr;
}

const FormulaRow* RowOfResult(std::string_view control) {
  for (const FormulaRow& row : kRows)
    if (row.result == control) return &row;
  return nullptr;
}

const FormulaRow* RowOfCopyButton(std::string_view control) {
  for (const FormulaRow& row : kRows)
    if (row.copyButton == control) return &row;
  return nullptr;
}

// Subtracts the further inputs from the first, then applies the formula: 790, 700 and 50 leave 40,
// and 40 / 2 * 8 + 6 = 166. The value is a double, so an odd difference keeps its half: 7 gives
// 34, where integer division would give 30.
void Evaluate(ui::Ui& ui, const FormulaRow& row) {
  double value = engine::TextToInt(ui.Text(kWindow, row.inputs[0]));
  for (std::size_t i = 1; i < row.inputs.size(); ++i)
    if (!row.inputs[i].empty()) value -= engine::TextToInt(ui.Text(kWindow, row.inputs[i]));
  // Writing the result raises its own content change, which may empty it again (EmptyIfBlank).
  ui.SetText(kWindow, row.result, engine::FormatNumber(value / 2 * 8 + 6));
}

// Setting a box to the text it holds raises nothing, so this ends after one more round.
void EmptyIfBlank(ui::Ui& ui, const FormulaRow& row) {
  for (std::string_view input : row.emptiedBy)
    if (!input.empty() && !ui.Text(kWindow, input).empty()) return;
  ui.SetText(kWindow, row.result, "");
}

// Makes the check boxes behave like radio buttons: all others are cleared and the clicked one is
// set again, so clicking a ticked preset does not untick it. An unknown name clears every preset
// and writes no values.
void ApplyPreset(ui::Ui& ui, std::string_view checkBox) {
  const CalculatorPreset* chosen = nullptr;
  for (const CalculatorPreset& preset : kPresets) {
    if (preset.checkBox == checkBox)
      chosen = &preset;
    else
      ui.SetChecked(kWindow, preset.checkBox, false);
  }
  if (!chosen) return;
  ui.SetChecked(kWindow, chosen->checkBox, true);
  // Fills just the first input of each row; the boxes to be subtracted keep what the user typed.
  for (std::size_t i = 0; i < std::size(kRows); ++i) ui.SetText(kWindow, kRows[i].inputs[0], chosen->values[i]);
}

}  // namespace

// Both spans point into constant tables of this file, so they stay valid for the whole run and the
// caller owns nothing.
std::span<const FormulaRow> FormulaRows() { return kRows; }
std::span<const CalculatorPreset> CalculatorPresets() { return kPresets; }

void RegisterCalculator(ui::HandlerRegistry& handlers) {
  // The lookups return null for a control that belongs to no row, and the handler then does
  // nothing.
  handlers.Register(ui::Action::CalculatorEvaluate, [](ui::EventArgs& e) {
    if (const FormulaRow* row = RowOfInput(e.control)) Evaluate(e.ui, *row);
  });
  handlers.Register(ui::Action::CalculatorEmpty, [](ui::EventArgs& e) {
    if (const FormulaRow* row = RowOfResult(e.control)) EmptyIfBlank(e.ui, *row);
  });
  handlers.Register(ui::Action::CalculatorPreset, [](ui::EventArgs& e) { ApplyPreset(e.ui, e.control); });
  handlers.Register(ui::Action::CalculatorClear, [](ui::EventArgs& e) {
    for (std::string_view box : kCleared) e.ui.SetText(kWindow, box, "");
  });
  handlers.Register(ui::Action::CalculatorCopy, [](ui::EventArgs& e) {
    if (const FormulaRow* row = RowOfCopyButton(e.control)) ui::CopyToClipboard(e.ui, kWindow, e.ui.Text(kWindow, row->result));
  });
}

}  // namespace utility
