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

// Binds a scanner to the handlers and the pop-up commands; it must outlive both.
void RegisterScannerHandlers(menu::CommandRegistry& popupCommands, ui::HandlerRegistry& handlers, Scanner& scanner);

}  // namespace scanner
