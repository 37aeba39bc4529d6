#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/ByteString.h"
#include "common/Worker.h"
#include "scanner/ScannerDialogs.h"

namespace ui {
class Ui;
}

namespace scanner {

// Rows the memory browser shows from its start address.
inline constexpr int kBrowserRows = 100;

// 窗口_内存浏览: 100 rows of 16 bytes from a saved address, kept current by two threads
// (one for the hexadecimal column, one for the text column), with an editor laid over a
// double-clicked cell that commits on Enter or when it loses the focus.
class MemoryBrowser {
 public:
  MemoryBrowser(DialogTarget target, ui::Ui& ui) : target_(std::move(target)), ui_(ui) {}
  ~MemoryBrowser();
  MemoryBrowser(const MemoryBrowser&) = delete;
  MemoryBrowser& operator=(const MemoryBrowser&) = delete;

  // Opens the window at the address of the saved row, in the row's game (an open one shows
  // the new address).
  void Open(ui::Ui& ui, int savedRow, const SavedRowOwner* owner = nullptr);

  // Handlers of the window's events.
  void Created(ui::Ui& ui);
  void EditCell(ui::Ui& ui, int row, int column);
  void EditDone(ui::Ui& ui);
  void EditKeyUp(ui::Ui& ui, unsigned key);
  void Destroying(ui::Ui& ui);

 private:
  struct EditedCell {
    int row;
    int column;
  };

  void FillRows(ui::Ui& ui, engine::TargetAddress start);
  void Commit(ui::Ui& ui);
  void ShowRow(ui::Ui& ui, int row);

  void StartWorkers();
  // Waits for the workers to end; `pump` keeps the window thread answering a worker that is
  // inside a call on the windows meanwhile.
  void StopWorkers(ui::Ui* pump);
  void RefreshColumn(const common::Worker& self, int column);

  DialogTarget target_;
  // The game of the row it was opened at. Changed only while the refresh threads are
  // stopped: they read it without a lock.
  engine::Game game_;
  ui::Ui& ui_;
  engine::TargetAddress start_ = 0;
  std::optional<EditedCell> editing_;

  // Moved on by every row a commit shows; a pass's bytes read before it are not shown. Held
  // on the window thread only (the headless windows run a worker's call on the worker).
  std::mutex shownMutex_;
  std::atomic<std::uint64_t> shown_{0};

  common::Worker hexWorker_{"memory browser hex column"};
  common::Worker textWorker_{"memory browser text column"};
};

}  // namespace scanner
