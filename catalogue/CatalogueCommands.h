#pragma once
#include "catalogue/Catalogue.h"
#include "catalogue/Runner.h"
namespace menu {
class CommandRegistry;
}
namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

namespace catalogue {

// Hooks every catalogue command of 窗口_主's menu to its entry, plus the restore list's
// double-click and "一键全部还原" and the buttons of the character panels. Ordinary entries
// go through RunPatch, record entries through their own flows, guided ones to
// the flow registered for them in context.guidedFlows. The context and the catalogue must outlive both registries.
void RegisterCatalogueCommands(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers,
                               const RunnerContext& context, const Catalogue& catalogue = Catalogue::Loaded());

// Carries out one catalogue command by its entry's behaviour.
void RunCatalogueEntry(const RunnerContext& context, const Catalogue& catalogue, const PatchEntry& entry);

}  // namespace catalogue
