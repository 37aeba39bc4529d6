#pragma once
#include "engine/Game.h"
#include "engine/TargetMemory.h"

namespace menu {
class CommandRegistry;
}
namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

namespace scanner {

class Scanner;

// Binds an existing scanner to the handlers and the pop-up commands.
void RegisterScannerHandlers(Scanner& scanner, ui::HandlerRegistry& handlers, menu::CommandRegistry& popupCommands);

// The program's scanner on the platform's target memory; it lives as long as the program.
// What it holds of a game is dropped when `games` tells that the game has ended.
Scanner& RegisterScanner(ui::HandlerRegistry& handlers, menu::CommandRegistry& popupCommands, ui::Ui& ui,
                         engine::GameTracker& games);

}  // namespace scanner
