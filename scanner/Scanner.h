#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/TargetMemory.h"
#include "scanner/ResultStore.h"
#include "scanner/ScanPasses.h"
#include "scanner/ValueCodec.h"
#include "scanner/Worker.h"

namespace ui {
class Ui;
}

// 窗口_扫描器: the typed value search with its result list, and the saved-address list with
// its locks. It works on the game host (the program-wide target id, taken at each search and
// each pass of its threads). Handlers run on the window thread; the searches, the progress
// display and the list threads run on workers that reach the window only through the Ui.
namespace scanner {

struct ScannerOptions {
  std::function<std::uint32_t()> targetId;  // empty: the program-wide TargetProcessId()
  int finishPauseMs = 200;                  // the full progress bar stays this long
  std::size_t resultCap = kDefaultResultCap;
  // Rows one pull-down appends at most: the saved list is a plain list that its threads
  // walk row by row.
  int pullLimit = 1000;
  // false: the saved list's three threads (refresh, lengths, locks) are not started, so the
  // rows keep exactly what the handlers put into them.
  bool savedListThreads = true;
};

class Scanner {
 public:
  Scanner(ui::Ui& ui, engine::TargetMemory& memory, ScannerOptions options = {});
  ~Scanner();
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Window events.
  void Opened();
  void Closing();

  // The search side.
  void FirstSearch();
  void NextSearch();
  void CancelSearch();
  void ShowDecimal();
  void ShowHex();
  void DeleteSelectedResults();
  void DeleteAllResults();

  // Pulling results down into the saved list.
  void PullResult(int row);
  void PullSelectedResults();
  void PullAllResults();

  // The saved side.
  void InsertAddress();
  void InsertTypeChanged();
  void LockAll();
  void LockSelected();
  void UnlockAll();
  void DeleteSelectedSaved();
  void DeleteAllSaved();
  void EditCell(int row, int column);
  void EditValue();
  void BrowseMemory();
  void ShowRoughText(std::string_view list, int row);

  // For tests and the window: whether a search runs, and waiting until it has ended.
  bool Searching() const { return searching_.load(); }
  void WaitForSearch();
  std::size_t ResultCount() const;

 private:
  enum class SearchKind { First, Next };
  struct SearchInput {
    SearchKind kind;
    std::uint32_t processId;
    engine::ByteString bytes;
    AddressRange range;
    bool suspend;
  };

  std::uint32_t TargetId() const;
  ValueType SearchType() const;
  bool CheckSearchInput(std::string& content, std::uint32_t& processId);
  AddressRange ReadRange() const;
  void RunSearch(Worker& self, SearchInput input);
  void StartProgress();
  void FinishProgress(Worker& self);
  void JoinPumping(Worker& worker);

  std::shared_ptr<const ResultStore> Results() const;
  void Publish(std::shared_ptr<const ResultStore> store);
  void ShowCount(std::size_t count, ScanEnd end);
  std::string ResultCell(int row, int column) const;
  engine::TargetAddress ResultAddress(std::size_t index) const;
  void PullRows(const std::vector<std::size_t>& indices);

  void RefreshResultsPass();
  void RefreshSavedPass();
  void KeepLengthsPass();
  void WriteLocksPass();
  int PeriodFrom(std::string_view control) const;
  void RunLoop(Worker& self, void (Scanner::*pass)(), std::string_view periodControl);

  ui::Ui& ui_;
  engine::TargetMemory& memory_;
  ScannerOptions options_;

  mutable std::mutex storeMutex_;  // never held while calling the Ui
  std::shared_ptr<const ResultStore> store_;
  std::map<int, std::string> values_;  // "数值" texts of the rows last on screen
  std::atomic<bool> decimal_{false};

  std::atomic<bool> searching_{false};
  Worker search_;
  Worker progress_;
  Worker resultRefresher_;
  Worker savedRefresher_;
  Worker lengthKeeper_;
  Worker lockWriter_;
};

}  // namespace scanner
