#pragma once
#include <cstdint>
#include <functional>

#include "ui/Event.h"

// The handlers the window layer owns itself: the panel cycle, keeping both title bars
// active, hyperlink boxes, and the button that only opens another window.
namespace ui {

struct ShellHooks {
  // The embedded host window (kept by the launcher); 0 while none.
  std::function<std::uint64_t()> hostWindow;
};

// Registers PanelCycle, KeepTitleBarsActive, OpenHyperlink and OpenScanner.
void RegisterShellHandlers(HandlerRegistry& registry, ShellHooks hooks = {});

// Draws 窗口_主's frame and then the host's frame as active.
void KeepTitleBarsActive(Ui& ui, std::uint64_t hostWindow);

}  // namespace ui
