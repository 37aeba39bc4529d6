#pragma once
#include <cstdint>
#include <functional>
#include <memory>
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

class EditDialog;
class MemoryBrowser;

// 窗口_更改 and 窗口_内存浏览 against `target`; the memory browser's refresh threads go
// through `ui`. While it lives, the scanner window opens these (OpenEditDialog,
// OpenMemoryBrowser): the newest one, when several live.
class ScannerDialogs {
 public:
  ScannerDialogs(DialogTarget target, ui::Ui& ui);
  ~ScannerDialogs();
  ScannerDialogs(const ScannerDialogs&) = delete;
  ScannerDialogs& operator=(const ScannerDialogs&) = delete;

  EditDialog& edit() { return *edit_; }
  MemoryBrowser& browser() { return *browser_; }
  // The program's end: the memory browser's threads stop and are waited for.
  void StopWorkers();

 private:
  ui::Ui& ui_;
  std::unique_ptr<EditDialog> edit_;
  std::unique_ptr<MemoryBrowser> browser_;
};

// Registers the handlers of 窗口_更改 and 窗口_内存浏览; the dialogs must outlive the registry.
void RegisterScannerDialogs(ui::HandlerRegistry& handlers, ScannerDialogs& dialogs);

}  // namespace scanner
