#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Game.h"

namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

// The two windows the saved-address list of 窗口_扫描器 opens.
namespace scanner {

// What 窗口_更改 edits in the saved row.
enum class EditMode { Address = 1, Type = 2, Length = 3, Value = 4, Remark = 5 };

// Opens 窗口_更改 for `row` of the saved-address list in `mode`.
void OpenEditDialog(ui::Ui& ui, int row, EditMode mode);
// Opens 窗口_内存浏览 at the address text of the saved row `row`.
void OpenMemoryBrowser(ui::Ui& ui, int row);

// Where the dialogs read and write: the process calls, and where the current game is told
// (empty: the program's). A dialog works in the game that was current when it opened; once
// that game has ended it reads and writes nothing.
struct DialogTarget {
  engine::TargetMemory* memory = nullptr;
  engine::GameSource game;

  engine::Game Current() const { return engine::CurrentGame(game); }
  engine::GameMemory Memory(const engine::Game& of) const { return engine::GameMemory(*memory, of, game); }
};

// Registers the handlers of 窗口_更改 and 窗口_内存浏览 against the game host
// (TargetProcessId) through the platform's process calls; the memory browser's refresh
// threads go through `ui`. Call once; the registry and `ui` must outlive the windows.
void RegisterScannerDialogs(ui::HandlerRegistry& handlers, ui::Ui& ui);
// The same against another target (tests: the fake process).
void RegisterScannerDialogs(ui::HandlerRegistry& handlers, ui::Ui& ui, DialogTarget target);

}  // namespace scanner
