#pragma once
#include "ui/Ui.h"
#include "ui/controls/MainControls.h"

// The panels that take turns in the right-hand slot of 窗口_主's bottom band.
namespace ui {

inline constexpr std::string_view kPanelA = ui::main::分组框_转职;
inline constexpr std::string_view kPanelB = ui::main::分组框_网页;
inline constexpr std::string_view kPanelC = ui::main::分组框_主要;

// One press of either cycle button.
void CyclePanels(Ui& ui);
// "人物锁定" and "单存档开双人": panel B at top 595, shown; the others stay as they are.
void ShowCharacterPanel(Ui& ui);
// "人物一键转职[图内修改]": panel A at top 595, shown.
void ShowClassChangePanel(Ui& ui);
// "副本一键跳关": the four level-skip group boxes at top 600, shown.
void ShowLevelSkipBand(Ui& ui);
// "智能点击": the four auto-click group boxes at top 600, shown.
void ShowAutoClickBand(Ui& ui);

}  // namespace ui
