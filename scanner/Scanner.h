#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "common/Worker.h"
#include "engine/Game.h"
#include "engine/TargetMemory.h"
#include "scanner/ComparePasses.h"
#include "scanner/ResultStore.h"
#include "scanner/ScanPasses.h"
#include "scanner/ScannerDialogs.h"
#include "scanner/ValueCodec.h"
#include "scanner/ValueRecord.h"

namespace ui {
class Ui;
}

// 窗口_扫描器: the typed value search with its result list, and the saved-address list with
// its locks. Results belong to the game their first search ran in, and each saved row to the
// game it was found (or its address typed) in: nothing of an ended game is read, written or
// locked. Handlers
// run on the window thread; the searches, the progress display and the list threads run on
// workers that reach the window only through the Ui, and know a saved row by its data (an
// id of its own), never by an index that a deletion may shift. A lock holds the bytes read
// (or typed) for its row's address and type, never its cell's text encoded again.
namespace scanner {

using Worker = common::Worker;

struct ScannerOptions {
  engine::GameSource game;  // empty: the program's current game
  int finishPauseMs = 200;                  // the full progress bar stays this long
  std::size_t resultCap = kDefaultResultCap;
  // Rows the saved list holds at most: it is a plain list that its threads walk row by row.
  int savedCap = 1000;
  // false: the saved list's three threads (refresh, lengths, locks) are not started, so the
  // rows keep exactly what the handlers put into them.
  bool savedListThreads = true;
  // Where an unknown-value search keeps its record and a result store its blocks past
  // `storeMemoryBytes` (empty: the system's temporary folder).
  std::string recordDirectory{};
  std::size_t storeMemoryBytes = kStoreMemoryBytes;
  // Runs on the worker of 选中删除 after each block of rows it has gone through (tests hold
  // the worker there).
  std::function<void()> afterDeleteBlock{};
};

class Scanner final : private SavedRowOwner {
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
  void SearchModeChanged();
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

  // The game has ended: a search stops, the results go, every ticked lock is unticked and
  // no saved row of that game is read, written or locked again (it stays for reference and
  // can be deleted). Says what stopped (empty: nothing was there).
  std::string StopForEndedGame();

  // For tests and the window: whether a search (or a 选中删除) runs, and waiting until it has
  // ended.
  bool Searching() const { return searching_.load(); }
  bool Deleting() const { return deleting_.load(); }
  bool SearchStopRequested() const { return search_.StopRequested(); }
  void WaitForSearch();
  std::size_t ResultCount() const;

 private:
  enum class SearchKind { First, Next };
  struct SearchInput {
    SearchKind kind;
    engine::Game game;
    engine::ByteString bytes;
    AddressRange range;
    bool suspend;
    ValueType type;
    Comparison comparison;
  };
  // What the result list holds: addresses (with their last values), or the record of an
  // unknown-value search until its first compare.
  struct Found {
    std::shared_ptr<const ResultStore> store;
    std::shared_ptr<const ValueRecord> record;
    std::size_t size() const { return record ? static_cast<std::size_t>(record->size()) : store->size(); }
    engine::TargetAddress operator[](std::size_t i) const { return record ? record->AddressAt(i) : (*store)[i]; }
  };

  engine::Game CurrentGame() const { return engine::CurrentGame(options_.game); }
  engine::GameMemory MemoryOf(const engine::Game& game) const { return engine::GameMemory(memory_, game, options_.game); }
  ValueType SearchType() const;
  SearchMode SelectedMode() const;
  // The modes 搜索方式 offers: those of a first search, or of a next one.
  void OfferModes(bool first);
  bool CheckSearchInput(std::string& content, engine::Game& game, SearchMode mode);
  bool Refuse(std::string_view text);
  ScanEnd Run(Worker& self, const SearchInput& input, engine::GameMemory& target, std::shared_ptr<ResultStore>& found,
              std::shared_ptr<ValueRecord>& record);
  AddressRange ReadRange() const;
  void RunSearch(Worker& self, SearchInput input);
  void RunSearchGuarded(Worker& self, const SearchInput& input);
  void StartProgress();
  void JoinPumping(Worker& worker);
  // Ends the last search's worker, which may still show its full progress bar.
  void JoinLastSearch();
  void StopWorkers();
  void EndFailedSearch(const SearchInput& input);
  // Why a click on the result list's buttons waits: a search or a delete runs. `then` is
  // what the player may do once it has ended.
  void SayBusy(std::string_view then);
  // 选中删除 on the search worker: the rows of `old` left after `selected` go into a new
  // store, published when it is whole.
  void RunDelete(Worker& self, const std::shared_ptr<const ResultStore>& old, const engine::Game& game,
                 std::vector<int> selected);
  // The controls as they were before 选中删除, with the count of the results now.
  void EndDelete();

  Found Results() const;
  std::shared_ptr<ResultStore> NewStore(std::size_t valueBytes) const;
  engine::Game ResultsGame() const;
  void Publish(std::shared_ptr<const ResultStore> store, const engine::Game& game,
               std::shared_ptr<const ValueRecord> record = nullptr);
  void BackToFirstSearch();
  void ShowCount(std::size_t count, ScanEnd end);
  std::string ResultCell(int row, int column) const;
  engine::TargetAddress ResultAddress(std::size_t index) const;
  // Rows for `indices` while the saved list has room; says how many of the `requested` were
  // left out.
  void PullRows(const std::vector<std::size_t>& indices, std::size_t requested);
  std::size_t SavedRoom() const;
  // What a lock holds: the bytes read (or typed) for one address and type in one game.
  struct HeldValue {
    engine::Game game;
    engine::TargetAddress address = 0;
    ValueType type = ValueType::Int32;
    std::size_t length = 0;  // of a Text or Bytes row
    engine::ByteString bytes;
  };
  struct SavedRowState {
    engine::Game game;
    std::optional<HeldValue> lock;
  };

  // A saved row with an id of its own, bound to `game`.
  void AddSavedRow(const std::vector<std::string>& cells, const engine::Game& game);
  engine::Game GameOfRow(std::int64_t id) const override;
  void RowEdited(std::int64_t id, EditMode mode) override;
  void ValueWritten(std::int64_t id, const engine::Game& game, const engine::ByteString& bytes) override;
  void BindRow(std::int64_t id, const engine::Game& game);
  std::optional<HeldValue> LockOf(std::int64_t id) const;
  void DropLock(std::int64_t id);
  void DropAllLocks();
  void ForgetRows(const std::vector<int>& rows);
  // Locks the rows as 选中锁定 does: each unlocked row (or one ticked without a lock of its
  // own, by hand) takes the value its address holds now; a row that cannot be read is left
  // unticked, and the window says why.
  void LockRows(const std::vector<int>& rows);
  // Window thread: a row whose box and lock disagree (ticked or unticked by hand, edited)
  // is brought back to one state.
  void SettleLock(std::int64_t id);
  // Whether the lock was taken for the row's address, type and length as they are now.
  static bool HeldFor(const HeldValue& held, const std::vector<std::string>& cells);

  // Each saved row of the current game that is (or is not) locked, read whole by its id,
  // with one handle on the game for the pass.
  using RowAction = std::function<void(engine::GameMemory&, engine::ProcessHandle, std::int64_t id, ValueType,
                                       const std::vector<std::string>& cells)>;
  void ForEachRowOfTheGame(bool locked, const RowAction& act);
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
  std::shared_ptr<const ValueRecord> record_;  // instead of the store's addresses when set
  engine::Game storeGame_;  // where the results were found
  std::map<int, std::string> values_;  // "数值" texts of the rows last on screen
  std::atomic<bool> decimal_{false};

  // The game and the lock of each saved row, by the row's data; a row of an ended game keeps
  // that game and no lock. Locks change on the window thread only.
  mutable std::mutex rowsMutex_;  // never held while calling the Ui
  std::map<std::int64_t, SavedRowState> rows_;
  // Held while a lock and its box change together, so that no settling sees one without the
  // other. Taken on the window thread only (the headless windows run it on the caller).
  std::recursive_mutex lockChanges_;
  std::int64_t lastRowId_ = 0;

  std::atomic<bool> searching_{false};
  std::atomic<bool> deleting_{false};  // with searching_: the search worker runs a 选中删除
  // What 选中删除 disabled, given back when it ends (window thread).
  bool firstEnabledBeforeDelete_ = false;
  bool nextEnabledBeforeDelete_ = false;
  Worker search_{"scanner search"};
  Worker progress_{"scanner progress"};
  Worker resultRefresher_{"scanner result refresh"};
  Worker savedRefresher_{"scanner saved refresh"};
  Worker lengthKeeper_{"scanner lengths"};
  Worker lockWriter_{"scanner locks"};
};

}  // namespace scanner
