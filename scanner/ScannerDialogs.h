#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/ByteString.h"
#include "engine/Game.h"

namespace ui {
class HandlerRegistry;
class Ui;
}  // namespace ui

// The two windows the saved-address list of 窗口_扫描器 opens.
namespace scanner {

// What 窗口_更改 edits in the saved row.
enum class EditMode { Address = 1, Type = 2, Length = 3, Value = 4, Remark = 5 };

// What the dialogs need of whoever keeps the saved rows, each known by its row data (an id):
// the game its address belongs to, and its lock. Window thread.
class SavedRowOwner {
 public:
  virtual engine::Game GameOfRow(std::int64_t id) const = 0;
  // Its address, type or length was edited: a lock it held is given up.
  virtual void RowEdited(std::int64_t id, EditMode mode) = 0;
  // `bytes` were written at its address in `game`: a lock it holds holds them from now on.
  virtual void ValueWritten(std::int64_t id, const engine::Game& game, const engine::ByteString& bytes) = 0;

 protected:
  ~SavedRowOwner() = default;
};

// Opens 窗口_更改 for `row` of the saved-address list in `mode`. Without an owner (a list
// filled by hand) the rows belong to the game current at the opening.
void OpenEditDialog(ui::Ui& ui, int row, EditMode mode, SavedRowOwner* owner = nullptr);
// Opens 窗口_内存浏览 at the address text of the saved row `row`, in that row's game.
void OpenMemoryBrowser(ui::Ui& ui, int row, const SavedRowOwner* owner = nullptr);

// Where the dialogs read and write: the process calls, and where the current game is told
// (empty: the program's). A dialog works in the game of the rows it was opened for, pinned
// for as long as it is open; once that game has ended it reads and writes nothing.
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
