#pragma once
#include <cstdint>
#include <functional>

#include "engine/Game.h"
#include "engine/TargetMemory.h"

namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

// The custom modification group of 窗口_主: a replace pass with the player's own search and
// write texts and value type, on the game host.
namespace tools {

// Runs the pass the group's fields describe on the game's host and reports in the status box.
void RunCustomModification(ui::Ui& ui, engine::GameMemory& memory);

// "RunCustomModification" (on the program-wide target), "CustomQuickTicked" and
// "CustomExtremeTicked" (the two boxes untick each other).
void RegisterCustomModification(ui::HandlerRegistry& handlers, engine::TargetMemory& memory,
                                engine::GameSource game = {});

}  // namespace tools
