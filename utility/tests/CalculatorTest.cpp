/*
 * Drives the calculator window through a headless UI: the tests type into boxes, raise clicks and
 * read the result boxes back. The fixture registers the handlers before it opens the window, and
 * each test gets a window of its own, so no input carries over. Expected numbers are written out,
 * while the row and preset tables supply the box names for the checks that cover every row.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/Definitions.h"
#include "ui/HeadlessUi.h"
#include "ui/controls/CalculatorControls.h"
#include "utility/Calculator.h"

namespace utility {
namespace {

namespace c = ui::calculator;
constexpr std::string_view kWindow = ui::kCalculatorWindow;

struct CalculatorTest : ::testing::Test {
  CalculatorTest() {
    RegisterCalculator(handlers);
    ui.OpenWindow(kWindow);
  }
  std::string Text(std::string_view box) const { return ui.Text(kWindow, box); }
  void Type(std::string_view box, std::string_view text) { ui.SetText(kWindow, box, text); }
  // Declared before the UI, which is built with it, so the registry exists first and goes last.
  ui::HandlerRegistry handlers;
  ui::HeadlessUi ui{handlers};
};

TEST_F(CalculatorTest, TypingEvaluatesTheRowAndEmptyingItsInputsEmptiesTheResult) {
  Type(c::编辑框5, "790");
  EXPECT_EQ(Text(c::编辑框7), "3166");
  Type(c::编辑框6, "56");
  EXPECT_EQ(Text(c::编辑框7), "2942");
  Type(c::编辑框6, "");
  Type(c::编辑框5, "");
  EXPECT_EQ(Text(c::编辑框7), "");

  // Three inputs, leading blanks, a sign and trailing junk read as numbers.
  Type(c::编辑框1, " 100x");
  Type(c::编辑框2, "-10");
  Type(c::编辑框3, "abc");
  EXPECT_EQ(Text(c::编辑框4), "446");  // (100 + 10 - 0) / 2 * 8 + 6
}

TEST_F(CalculatorTest, EveryRowWritesItsOwnResult) {
  for (const FormulaRow& row : FormulaRows()) {
    Type(row.inputs[0], "11");
    Type(row.inputs[1], "1");
    if (!row.inputs[2].empty()) Type(row.inputs[2], "2");
    // Two inputs give (11 - 1) / 2 * 8 + 6 = 46, three give (11 - 1 - 2) / 2 * 8 + 6 = 38.
    EXPECT_EQ(Text(row.result), row.inputs[2].empty() ? "46" : "38") << row.result;
    ui.Raise(kWindow, row.copyButton, ui::Event::Clicked);
    EXPECT_EQ(ui.Clipboard(), Text(row.result)) << row.copyButton;
  }
}

TEST_F(CalculatorTest, HealthRegenerationIsEmptiedWhateverItsThirdInputHolds) {
  Type(c::编辑框21, "4");
  EXPECT_EQ(Text(c::编辑框20), "");  // 编辑框21 does not keep the result
  Type(c::编辑框15, "4");
  EXPECT_EQ(Text(c::编辑框10), "-10");  // (0 - 0 - 4) / 2 * 8 + 6
}

TEST_F(CalculatorTest, APresetFillsEveryRowAndUnchecksTheOthers) {
  // Checked beforehand so that the loop below has a box whose state must change.
  ui.SetChecked(kWindow, c::祁水, true);
  ui.Raise(kWindow, c::花宴, ui::Event::Clicked);
  EXPECT_TRUE(ui.IsChecked(kWindow, c::花宴));
  for (const CalculatorPreset& p : CalculatorPresets())
    if (p.checkBox != c::花宴) {
      EXPECT_FALSE(ui.IsChecked(kWindow, p.checkBox)) << p.checkBox;
    }
  // In the order of FormulaRows. With nothing subtracted, 27086 belongs to a base value of 6770:
  // 6770 / 2 * 8 + 6.
  const char* results[] = {"27086", "27086", "3790", "1854", "146", "202"};
  for (std::size_t i = 0; i < FormulaRows().size(); ++i)
    EXPECT_EQ(Text(FormulaRows()[i].result), results[i]) << FormulaRows()[i].result;
}

TEST_F(CalculatorTest, ClearLeavesTheRegenerationThirdInputsAndTheManaRegenerationResultFromIt) {
  ui.Raise(kWindow, c::祁水, ui::Event::Clicked);
  Type(c::编辑框15, "3");
  Type(c::编辑框21, "5");
  Type(c::编辑框6, "8");
  // Both third inputs survive, but only 编辑框15 can keep a result alive: 编辑框10 is computed from it,
  // 编辑框20 is emptied.
  ui.Raise(kWindow, c::按钮25, ui::Event::Clicked);

  EXPECT_EQ(Text(c::编辑框15), "3");
  EXPECT_EQ(Text(c::编辑框21), "5");
  EXPECT_EQ(Text(c::编辑框10), "-6");  // (0 - 0 - 3) / 2 * 8 + 6
  EXPECT_EQ(Text(c::编辑框20), "");
  for (std::string_view box : {c::编辑框1, c::编辑框4, c::编辑框5, c::编辑框6, c::编辑框7, c::编辑框8,
                               c::编辑框9, c::编辑框11, c::编辑框16, c::编辑框17, c::编辑框18})
    EXPECT_EQ(Text(box), "") << box;
}

}  // namespace
}  // namespace utility
