/*
 * Positions, shows and hides group boxes of the main window. No state is kept here: CyclePanels
 * reads the current step from the panels' visibility, so showing one by another route changes what
 * the next press does.
 */
#include "ui/Panels.h"

#include "ui/Definitions.h"
#include "ui/controls/MainControls.h"

namespace ui {
namespace {

constexpr std::string_view kMain = kMainWindow;

void Place(Ui& ui, std::string_view panel) {
  // CyclePanels calls this for hidden panels only, so the move happens before the panel appears.
  ui.MoveTo(kMain, panel, 430, 600);
  ui.SetVisible(kMain, panel, true);
}

void ShowAtTop(Ui& ui, std::string_view box, int top) {
  // Starts from the current bounds so that only the top changes.
  Rect r = ui.Bounds(kMain, box);
  r.top = top;
  ui.Move(kMain, box, r);
  ui.SetVisible(kMain, box, true);
}

}  // namespace

// With only A visible the next is B, and with only B visible it is A again. C comes up when A and
// B are both visible; with all three visible, only A is hidden.
void CyclePanels(Ui& ui) {
  if (!ui.IsVisible(kMain, kPanelA)) {
    Place(ui, kPanelA);
    ui.SetVisible(kMain, kPanelB, false);
    ui.SetVisible(kMain, kPanelC, false);
    return;
  }
  ui.SetVisible(kMain, kPanelA, false);
  if (!ui.IsVisible(kMain, kPanelB)) {
    Place(ui, kPanelB);
    ui.SetVisible(kMain, kPanelA, false);
    ui.SetVisible(kMain, kPanelC, false);
    return;
  }
  if (!ui.IsVisible(kMain, kPanelC)) {
    Place(ui, kPanelC);
    ui.SetVisible(kMain, kPanelA, false);
    ui.SetVisible(kMain, kPanelB, false);
  }
}

void ShowCharacterPanel(Ui& ui) { ShowAtTop(ui, kPanelB, 595); }

void ShowClassChangePanel(Ui& ui) { ShowAtTop(ui, kPanelA, 595); }

void ShowLevelSkipBand(Ui& ui) {
  for (std::string_view box : {ui::main::分组框_跳关提示, ui::main::分组框_跳关分组框, ui::main::分组框_启动锁定, ui::main::分组框_跳关返回})
    ShowAtTop(ui, box, 600);
}

void ShowAutoClickBand(Ui& ui) {
  for (std::string_view box : {ui::main::分组框17, ui::main::分组框_智能点击分组框, ui::main::分组框_启动点击, ui::main::分组框_点击返回})
    ShowAtTop(ui, box, 600);
}

}  // namespace ui
