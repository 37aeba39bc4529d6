#pragma once
#include "catalogue/Runner.h"

namespace menu {
class CommandRegistry;
}
namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

namespace flows {

class GuidedFlows;

// Hooks the guided flows up: the menu commands that have no catalogue row, the catalogue's
// guided rows (through runner.guidedFlows), F8 on the label 土地 ("PlantingHotKey") and the
// end of every flow when 窗口_主 goes ("StopGuidedFlows"). The flows live for the program;
// the garden's lock and stages stop with their game (through `games`).
void RegisterFlows(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, catalogue::RunnerContext& runner,
                   ui::Ui& ui, engine::GameTracker& games);

// The same against flows the caller keeps (tests).
void RegisterFlowsOn(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, catalogue::RunnerContext& runner,
                     GuidedFlows& flows);

}  // namespace flows
