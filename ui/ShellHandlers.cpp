/*
 * Connects the window layer's own actions to short handlers that work through the Ui carried by
 * the event.
 */
#include "ui/ShellHandlers.h"

#include "ui/Definitions.h"
#include "ui/Panels.h"

namespace ui {

void KeepTitleBarsActive(Ui& ui, std::uint64_t hostWindow) {
  ui.SendFrameActive(ui.Handle(kMainWindow));
  ui.SendFrameActive(hostWindow);
}

void RegisterShellHandlers(HandlerRegistry& registry, ShellHooks hooks) {
  registry.Register(Action::PanelCycle, [](EventArgs& e) { CyclePanels(e.ui); });
  registry.Register(Action::KeepTitleBarsActive, [host = hooks.hostWindow](EventArgs& e) {
    // The callback is asked at each event, so a host window that changes later is picked up.
    KeepTitleBarsActive(e.ui, host ? host() : 0);
  });
  registry.Register(Action::OpenHyperlink, [](EventArgs& e) {
    if (const ControlDef* c = FindControlDef(e.window, e.control)) e.ui.OpenUrl(c->address);
  });
  registry.Register(Action::OpenScanner, [](EventArgs& e) { e.ui.OpenWindow(kScannerWindow); });
}

}  // namespace ui
