#pragma once
#include <array>
#include <span>
#include <string_view>

namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

// 窗口_极限计算: (first − second [− third]) ÷ 2 × 8 + 6 for six stats of a fashion item,
// evaluated as the user types, with the base values of eighteen items as presets.
namespace utility {

struct FormulaRow {
  std::array<std::string_view, 3> inputs;  // the third is empty in two-input rows
  // The inputs whose emptiness empties the result: the health regeneration row leaves its
  // third input out, so a value there alone does not keep the result.
  std::array<std::string_view, 3> emptiedBy;
  std::string_view result;
  std::string_view copyButton;
};

// Life, mana, attack, defence, health regeneration, mana regeneration.
std::span<const FormulaRow> FormulaRows();

struct CalculatorPreset {
  std::string_view checkBox;
  // The first input of each row, in the order of FormulaRows.
  std::array<std::string_view, 6> values;
};

std::span<const CalculatorPreset> CalculatorPresets();

// "CalculatorEvaluate", "CalculatorEmpty", "CalculatorPreset", "CalculatorClear" and
// "CalculatorCopy".
void RegisterCalculator(ui::HandlerRegistry& handlers);

}  // namespace utility
