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
// guided rows (through runner.guidedFlows), F8 on the label 土地 (PlantingHotKey) and the
// end of every flow when 窗口_主 goes (StopGuidedFlows). The flows and the runner must
// outlive both registries.
void RegisterFlows(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, GuidedFlows& flows,
                   catalogue::RunnerContext& runner);

}  // namespace flows
