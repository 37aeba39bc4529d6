#include "scanner/Scanner.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

#include "common/Trace.h"
#include "engine/Gbk.h"
#include "engine/Text.h"
#include "ui/Definitions.h"
#include "scanner/ScannerStatus.h"
#include "ui/Ui.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {
namespace {

using namespace ui::scanner;
constexpr std::string_view kWindow = ui::kScannerWindow;
constexpr std::string_view kBoxTitle = "霁川·☆★";
constexpr std::string_view kFirstCaption = "首次搜索";
constexpr std::string_view kNewCaption = "新的搜索";
constexpr std::string_view kCountPrefix = "当前搜索到：";
constexpr std::string_view kCountSuffix = "个地址";
constexpr int kProgressStop = 80;
constexpr std::string_view kDeletingText = "正在删除选中的地址……";

// Suspends the target for one search and resumes it on every way out of it.
class SuspendForSearch {
 public:
  // suspended_ is true only when suspension was asked for and the call reported success, so the
  // destructor never resumes a target that this object did not suspend.
  SuspendForSearch(engine::TargetMemory& memory, std::uint32_t processId, bool suspend)
      : memory_(memory), processId_(processId), suspended_(suspend && memory.SetTargetSuspended(processId, true)) {}
  ~SuspendForSearch() {
    if (suspended_) memory_.SetTargetSuspended(processId_, false);
  }
  // A copy would resume the target a second time, and perhaps while the search still runs.
  SuspendForSearch(const SuspendForSearch&) = delete;
  SuspendForSearch& operator=(const SuspendForSearch&) = delete;

 private:
  engine::TargetMemory& memory_;
  std::uint32_t processId_;
  bool suspended_;
};

}  // namespace

Scanner::Scanner(ui::Ui& ui, engine::TargetMemory& memory, ScannerOptions options)
    : ui_(ui), memory_(memory), options_(std::move(options)), store_(std::make_shared<ResultStore>()) {}

Scanner::~Scanner() { StopWorkers(); }


ValueType Scanner::SearchType() const { return TypeFromIndex(ui_.Selection(kWindow, 搜索类型)); }

// Goes by the item's text, not its index, because OfferModes lists only a part of the modes and an
// index there need not equal the enum value. With nothing selected the mode is Exact.
SearchMode Scanner::SelectedMode() const {
  const int index = ui_.Selection(kWindow, 搜索方式);
  return index < 0 ? SearchMode::Exact : SearchModeFromName(ui_.ItemText(kWindow, 搜索方式, index));
}

// Rebuilds the mode list for a first or a next search and keeps the chosen mode if it is still
// offered; otherwise the first item is selected. The choice must be read before the list is
// cleared.
void Scanner::OfferModes(bool first) {
  const SearchMode chosen = SelectedMode();
  std::vector<std::string> items;
  int selection = 0;
  for (int i = 0; i < kSearchModeCount; ++i) {
    const auto mode = static_cast<SearchMode>(i);
    if (!(first ? FirstSearchMode(mode) : NextSearchMode(mode))) continue;
    // The size before the append is the item's own index: if only modes 1 and 3 are offered, mode
    // 3 finds one item already there and gets index 1.
    if (mode == chosen) selection = static_cast<int>(items.size());
    items.emplace_back(SearchModeName(mode));
  }
  ui_.ClearItems(kWindow, 搜索方式);
  ui_.AddItems(kWindow, 搜索方式, items);
  ui_.SetSelection(kWindow, 搜索方式, selection);
  // Called directly so that the upper-limit box fits the selection just made by code.
  SearchModeChanged();
}

void Scanner::SearchModeChanged() { ui_.SetVisible(kWindow, 搜索上限, SelectedMode() == SearchMode::Between); }

// --- window ---------------------------------------------------------------------------------

void Scanner::Opened() {
  Closing();  // a window opened again starts from a clean state
  {
    std::lock_guard lock(storeMutex_);
    store_ = std::make_shared<ResultStore>();
    storeGame_ = {};
    values_.clear();
  }
  decimal_ = ui_.IsChecked(kWindow, 单选框1);
  if (ui_.Selection(kWindow, 搜索类型) < 0) ui_.SetSelection(kWindow, 搜索类型, static_cast<int>(ValueType::Int32));
  // ReadRange parses this text back. With both boxes empty the range would run from 0 to 0 and,
  // its bounds being strict, let nothing through.
  ui_.SetText(kWindow, 结束地址, kDefaultEndAddress);
  OfferModes(true);
  ui_.SetVirtualRows(kWindow, 超级列表框1, 0, [this](int row, int column) { return ResultCell(row, column); });
  // The period is passed as the name of an edit box, not as a number, so RunLoop can read it anew
  // in each round.
  resultRefresher_.Start([this](Worker& w) { RunLoop(w, &Scanner::RefreshResultsPass, 编辑框4); });
  if (!options_.savedListThreads) return;
  savedRefresher_.Start([this](Worker& w) { RunLoop(w, &Scanner::RefreshSavedPass, 编辑框4); });
  lengthKeeper_.Start([this](Worker& w) { RunLoop(w, &Scanner::KeepLengthsPass, 编辑框4); });
  lockWriter_.Start([this](Worker& w) { RunLoop(w, &Scanner::WriteLocksPass, 编辑框5); });
}

void Scanner::StopWorkers() {
  Worker* all[] = {&search_, &progress_, &resultRefresher_, &savedRefresher_, &lengthKeeper_, &lockWriter_};
  for (Worker* w : all) w->RequestStop();
  // The workers may be waiting for this thread to run their window calls: keep serving them.
  for (Worker* w : all) JoinPumping(*w);
}

void Scanner::Closing() {
  StopWorkers();
  searching_ = false;
  deleting_ = false;
  // The results (and the record's file) go with the window.
  std::lock_guard lock(storeMutex_);
  record_.reset();
  store_ = std::make_shared<ResultStore>();
  storeGame_ = {};
  values_.clear();
}

// Joins only once the worker reports that it has finished. A plain join on the window's thread
// could wait for ever on a worker that is itself waiting for a window call. The short sleep keeps
// the loop from spinning.
void Scanner::JoinPumping(Worker& worker) {
  while (!worker.Finished()) {
    ui_.PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  worker.Join();
}

void Scanner::JoinLastSearch() {
  // Its work is done; only its pause with the full bar may be left, and that is cut short.
  search_.RequestStop();
  JoinPumping(search_);
}

void Scanner::WaitForSearch() {
  while (searching_.load()) {
    ui_.PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The flag drops shortly before the worker's function returns, so the thread itself still has to
  // be waited for.
  JoinPumping(search_);
}

// --- searches -------------------------------------------------------------------------------

bool Scanner::Refuse(std::string_view text) {
  ui_.ShowMessage(text, kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
  return false;
}

void Scanner::SayBusy(std::string_view then) {
  const std::string text = deleting_ ? "正在删除选中的地址，请等删除结束后再" + std::string(then)
                                     : "正在搜索中，请等搜索结束或撤销搜索后再" + std::string(then);
  ui_.ShowMessage(text, kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
}

bool Scanner::CheckSearchInput(std::string& content, engine::Game& game, SearchMode mode) {
  content = ui_.Text(kWindow, 搜索内容);
  const bool typed = mode == SearchMode::Exact || mode == SearchMode::Between;
  if (typed && (content.empty() || (mode == SearchMode::Between && ui_.Text(kWindow, 搜索上限).empty())))
    return Refuse("搜索内容不能为空");
  if (mode != SearchMode::Exact && !NumberType(SearchType())) return Refuse("文本和字节数组只能搜索精确数值");
  if (typed) {
    std::string refusal = RefusalOf(SearchType(), content);
    if (refusal.empty() && mode == SearchMode::Between) refusal = RefusalOf(SearchType(), ui_.Text(kWindow, 搜索上限));
    if (!refusal.empty()) return Refuse(refusal);
  }
  game = CurrentGame();
  if (!game) {
    ui_.ShowMessage("未找到游戏进程", kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
    return false;
  }
  return true;
}

AddressRange Scanner::ReadRange() const {
  // Both boxes are read as hex even while the list shows decimal addresses: decimal_ affects the
  // display alone.
  return {HexToAddress(ui_.Text(kWindow, 起始地址)), HexToAddress(ui_.Text(kWindow, 结束地址))};
}

void Scanner::FirstSearch() {
  if (searching_) {
    SayBusy("搜索");
    return;
  }
  if (ui_.Text(kWindow, 按钮_首次搜索) == kNewCaption) {
    // A new search: back to idle without touching memory.
    BackToFirstSearch();
    return;
  }
  const SearchMode mode = SelectedMode();
  if (!FirstSearchMode(mode)) return;  // 搜索方式 offers no other
  std::string content;
  engine::Game game;
  if (!CheckSearchInput(content, game, mode)) return;
  searching_ = true;
  JoinLastSearch();
  StartProgress();
  ui_.SetEnabled(kWindow, 按钮_首次搜索, false);
  ui_.SetEnabled(kWindow, 搜索类型, false);
  ui_.SetEnabled(kWindow, 按钮_结束搜索, true);
  const ValueType type = SearchType();
  SearchInput input{SearchKind::First, game, EncodeValue(type, content), ReadRange(), ui_.IsChecked(kWindow, 选择框1),
                    type, MakeComparison(type, mode, content, ui_.Text(kWindow, 搜索上限))};
  search_.Start([this, input = std::move(input)](Worker& w) { RunSearchGuarded(w, input); });
}

// Publishes an empty store with no game and puts the controls back to their state before a first
// search. The count label is left to the caller.
void Scanner::BackToFirstSearch() {
  Publish(std::make_shared<ResultStore>(), {});
  ui_.SetEnabled(kWindow, 搜索类型, true);
  ui_.SetEnabled(kWindow, 按钮_首次搜索, true);
  ui_.SetEnabled(kWindow, 按钮_再次搜索, false);
  ui_.SetEnabled(kWindow, 按钮_结束搜索, false);
  ui_.SetText(kWindow, 按钮_首次搜索, kFirstCaption);
  OfferModes(true);
}

void Scanner::NextSearch() {
  if (searching_) {
    SayBusy("搜索");
    return;
  }
  const SearchMode mode = SelectedMode();
  if (!NextSearchMode(mode)) return;
  std::string content;
  engine::Game game;
  if (!CheckSearchInput(content, game, mode)) return;
  // The results were found in a game that has ended: their addresses mean nothing now.
  if (ResultsGame() != game) {
    BackToFirstSearch();
    ShowScannerFailure(ui_, "搜索失败[游戏已重新载入，原结果已清除，请重新首次搜索]");
    return;
  }
  searching_ = true;
  JoinLastSearch();
  StartProgress();
  ui_.SetEnabled(kWindow, 按钮_结束搜索, true);
  const ValueType type = SearchType();
  SearchInput input{SearchKind::Next, game, EncodeValue(type, content), ReadRange(), ui_.IsChecked(kWindow, 选择框1),
                    type, MakeComparison(type, mode, content, ui_.Text(kWindow, 搜索上限))};
  search_.Start([this, input = std::move(input)](Worker& w) { RunSearchGuarded(w, input); });
}

ScanEnd Scanner::Run(Worker& self, const SearchInput& input, engine::GameMemory& target,
                     std::shared_ptr<ResultStore>& found, std::shared_ptr<ValueRecord>& record) {
  ScanLimits limits{&self.StopFlag(), options_.resultCap};
  const std::uint32_t process = input.game.process;
  const Comparison& c = input.comparison;
  const std::size_t width = ValueWidth(input.type);
  // An exact search of a whole number stays a byte search; its hits all hold the value typed.
  const bool bytePattern = c.mode == SearchMode::Exact && ExactByBytes(input.type);
  if (input.kind == SearchKind::First) {
    if (c.mode == SearchMode::Unknown) {
      record = ValueRecord::Create(input.type, options_.recordDirectory);
      if (!record) return ScanEnd::NoFile;
      return RecordScan(target, process, input.range, limits, *record);
    }
    if (!bytePattern) {
      found = NewStore(width);
      return FirstCompareScan(target, process, c, input.range, limits, *found);
    }
    if (width > 0) found->SetCommonValue(input.bytes);
    return FirstScan(target, process, input.bytes, input.range, limits, *found);
  }
  const Found old = Results();
  if (old.record) {
    found = NewStore(old.record->width());
    Comparison same = c;
    same.type = old.record->type();
    return CompareRecord(target, process, *old.record, same, input.range, limits, *found);
  }
  if (bytePattern) {
    if (width > 0) found->SetCommonValue(input.bytes);
    return NextScan(target, process, *old.store, input.bytes, input.range, limits, *found);
  }
  found = NewStore(width);
  return CompareStore(target, process, *old.store, c, input.range, limits, *found);
}

void Scanner::RunSearch(Worker& self, SearchInput input) {
  auto found = NewStore(0);
  std::shared_ptr<ValueRecord> record;
  ScanEnd end;
  engine::GameMemory target = MemoryOf(input.game);
  {
    SuspendForSearch pause(target, input.game.process, input.suspend);
    end = Run(self, input, target, found, record);
  }
  // A cancelled search leaves the list as it was; the cancel (or the close) finishes the rest.
  if (end == ScanEnd::Stopped || self.StopRequested()) return;
  // The game ended during the search (its reads failed part way) or could not be opened:
  // no count is shown for a search that did not run, and the earlier list stays.
  if (end == ScanEnd::NoTarget || end == ScanEnd::NoFile || !target.Current()) {
    EndFailedSearch(input);
    // The game is still there when only the record's file failed (a full disk).
    const bool fileFailed = end == ScanEnd::NoFile && target.Current();
    ui_.ShowMessage(fileFailed ? "临时文件读写失败，搜索未完成" : "未找到游戏进程", kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
    return;
  }
  progress_.RequestStop();
  progress_.Join();
  // The results, the count, the buttons and the idle state change in one call on the window
  // thread: a click there finds the search either running or ended, never in between.
  bool shown = false;
  ui_.RunOnWindowThread([&] {
    if (self.StopRequested()) return;  // cancelled meanwhile: the cancel has finished the rest
    std::size_t count = 0;
    if (record) {
      count = static_cast<std::size_t>(record->size());
      Publish(std::make_shared<ResultStore>(), input.game, std::move(record));
    } else {
      count = found->size();
      Publish(std::move(found), input.game);
    }
    ShowCount(count, end);
    ui_.SetEnabled(kWindow, 按钮_结束搜索, false);
    if (input.kind == SearchKind::First) {
      ui_.SetEnabled(kWindow, 按钮_再次搜索, true);
      ui_.SetEnabled(kWindow, 按钮_首次搜索, true);
      ui_.SetText(kWindow, 按钮_首次搜索, kNewCaption);
      OfferModes(false);
    }
    searching_ = false;
    ui_.SetProgress(kWindow, 进度条1, 100);
    ui_.SetText(kWindow, 透明标签3, "100");
    shown = true;
  });
  // The full bar stays a moment; the next search or delete cuts that short.
  if (shown && self.Sleep(options_.finishPauseMs)) {
    ui_.SetProgress(kWindow, 进度条1, 0);
    ui_.SetText(kWindow, 透明标签3, "0");
  }
}

void Scanner::RunSearchGuarded(Worker& self, const SearchInput& input) {
  try {
    RunSearch(self, input);
  } catch (...) {
    trace::CurrentException("scanner search");
    // The window must not stay busy for good; the earlier results stay.
    EndFailedSearch(input);
    ShowScannerFailure(ui_, "搜索失败[搜索出错，已停止，请缩小地址范围后重试]");
  }
}

void Scanner::EndFailedSearch(const SearchInput& input) {
  progress_.RequestStop();
  progress_.Join();
  ui_.RunOnWindowThread([&] {
    ui_.SetProgress(kWindow, 进度条1, 0);
    ui_.SetText(kWindow, 透明标签3, "0");
    ui_.SetEnabled(kWindow, 按钮_结束搜索, false);
    if (input.kind == SearchKind::First) {
      ui_.SetEnabled(kWindow, 按钮_首次搜索, true);
      ui_.SetEnabled(kWindow, 搜索类型, true);
    }
    searching_ = false;
  });
}

std::string Scanner::StopForEndedGame() {
  const bool hadResults = ResultCount() > 0 || searching_;
  if (searching_) CancelSearch();
  if (hadResults || ResultsGame()) {
    BackToFirstSearch();
    ShowScannerLine(ui_, kCountPrefix);
  }
  std::lock_guard changing(lockChanges_);
  int unlocked = 0;
  const int rows = ui_.RowCount(kWindow, 超级列表框2);
  for (int row = 0; row < rows; ++row) {
    if (!ui_.IsRowChecked(kWindow, 超级列表框2, row)) continue;
    ui_.SetRowChecked(kWindow, 超级列表框2, row, false);
    ++unlocked;
  }
  {
    // Each row keeps the game it was found in, so that it is never locked in the next one.
    std::lock_guard lock(rowsMutex_);
    for (auto& [id, row] : rows_) row.lock.reset();
  }
  std::string text;
  if (hadResults) text = "扫描结果";
  if (unlocked > 0) text += (text.empty() ? "" : "、") + std::to_string(unlocked) + "个地址的锁定";
  return text;
}

void Scanner::CancelSearch() {
  if (!searching_) return;
  if (deleting_) {
    // The list stays as it was.
    search_.RequestStop();
    JoinPumping(search_);
    EndDelete();
    return;
  }
  search_.RequestStop();
  progress_.RequestStop();
  JoinPumping(search_);  // the worker resumes a target it suspended before it ends
  JoinPumping(progress_);
  ui_.SetEnabled(kWindow, 按钮_再次搜索, true);
  ui_.SetEnabled(kWindow, 按钮_首次搜索, true);
  ui_.SetText(kWindow, 按钮_首次搜索, kNewCaption);
  ui_.SetEnabled(kWindow, 搜索类型, false);
  ui_.SetEnabled(kWindow, 按钮_结束搜索, false);
  OfferModes(false);
  ui_.SetProgress(kWindow, 进度条1, 100);
  ui_.WaitPumping(options_.finishPauseMs);
  ui_.SetProgress(kWindow, 进度条1, 0);
  searching_ = false;
}

void Scanner::StartProgress() {
  JoinPumping(progress_);
  // The last search's full bar may still show when its pause was cut short.
  ui_.SetProgress(kWindow, 进度条1, 0);
  ui_.SetText(kWindow, 透明标签3, "0");
  progress_.Start([this](Worker& w) {
    // A sign of activity, not a measure of the work done.
    while (w.Sleep(100)) {
      const int value = ui_.Progress(kWindow, 进度条1) + 1;
      if (value > kProgressStop) return;
      ui_.SetProgress(kWindow, 进度条1, value);
      ui_.SetText(kWindow, 透明标签3, std::to_string(value));
      if (value == kProgressStop) return;
    }
  });
}

void Scanner::ShowCount(std::size_t count, ScanEnd end) {
  std::string text = std::string(kCountPrefix) + std::to_string(count) + std::string(kCountSuffix);
  if (end == ScanEnd::Capped) text += "（已达上限，其余未列出，请缩小地址范围）";
  ShowScannerLine(ui_, text);
}

// --- the result list ------------------------------------------------------------------------

std::shared_ptr<ResultStore> Scanner::NewStore(std::size_t valueBytes) const {
  return std::make_shared<ResultStore>(valueBytes, StoreSpill{options_.storeMemoryBytes, options_.recordDirectory});
}

Scanner::Found Scanner::Results() const {
  // One lock covers both pointers, so that a store is never paired with the record of another
  // search.
  std::lock_guard lock(storeMutex_);
  return {store_, record_};
}

engine::Game Scanner::ResultsGame() const {
  std::lock_guard lock(storeMutex_);
  return storeGame_;
}

std::size_t Scanner::ResultCount() const { return Results().size(); }

void Scanner::Publish(std::shared_ptr<const ResultStore> store, const engine::Game& game,
                      std::shared_ptr<const ValueRecord> record) {
  const std::size_t size = record ? static_cast<std::size_t>(record->size()) : store->size();
  // Rows are numbered with int, so the list shows at most 2,147,483,647 of them; the store or
  // record still holds the rest.
  const int count = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
  {
    std::lock_guard lock(storeMutex_);
    store_ = std::move(store);
    record_ = std::move(record);
    storeGame_ = game;
    // These texts are keyed by row number and would show up beside the new addresses, so they go
    // under the same lock as the swap.
    values_.clear();
  }
  // Called after the lock is released: the window's thread may be in ResultCell waiting for
  // storeMutex_ while this call waits for that thread.
  ui_.SetVirtualRows(kWindow, 超级列表框1, count, [this](int row, int column) { return ResultCell(row, column); });
}

// Supplies a cell's text on demand. Column 0 is formatted from the address; the others show the
// value cached by RefreshResultsPass and stay empty until it has read that row, so painting never
// reads the target.
std::string Scanner::ResultCell(int row, int column) const {
  std::lock_guard lock(storeMutex_);
  // Built from the members because Results would lock the same mutex again.
  const Found found{store_, record_};
  // The list may still ask for a row of longer, earlier results.
  if (row < 0 || static_cast<std::size_t>(row) >= found.size()) return {};
  if (column == 0) {
    const engine::TargetAddress address = found[static_cast<std::size_t>(row)];
    return decimal_ ? AddressDecimal(address) : AddressHex(address);
  }
  auto it = values_.find(row);
  return it == values_.end() ? std::string() : it->second;
}

// Returns 0 when the index lies past the end, as it can after the results have shrunk.
engine::TargetAddress Scanner::ResultAddress(std::size_t index) const {
  std::lock_guard lock(storeMutex_);
  const Found found{store_, record_};
  return index < found.size() ? found[index] : 0;
}

void Scanner::ShowDecimal() {
  // exchange returns the former setting, so the rows are redrawn only on a real change.
  if (decimal_.exchange(true)) return;
  ui_.RedrawRows(kWindow, 超级列表框1);
}

void Scanner::ShowHex() {
  if (!decimal_.exchange(false)) return;
  ui_.RedrawRows(kWindow, 超级列表框1);
}

// The rows left are copied into a new store on the search worker, as long as a search would
// take over a large list; the window answers meanwhile and shows how far it has come. The
// list shows the old rows until the new ones are whole.
void Scanner::DeleteSelectedResults() {
  std::vector<int> selected = ui_.SelectedRows(kWindow, 超级列表框1);
  if (selected.empty()) return;
  // A running search rewrites the list when it ends.
  if (searching_) {
    SayBusy("删除");
    return;
  }
  const Found found = Results();
  // The record lists every value of the memory searched: a compare narrows it first.
  if (found.record) {
    ui_.ShowMessage("请先再次搜索缩小结果后再删除", kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
    return;
  }
  searching_ = true;
  deleting_ = true;
  JoinLastSearch();
  firstEnabledBeforeDelete_ = ui_.IsEnabled(kWindow, 按钮_首次搜索);
  nextEnabledBeforeDelete_ = ui_.IsEnabled(kWindow, 按钮_再次搜索);
  ui_.SetEnabled(kWindow, 按钮_首次搜索, false);
  ui_.SetEnabled(kWindow, 按钮_再次搜索, false);
  ui_.SetProgress(kWindow, 进度条1, 0);
  ui_.SetText(kWindow, 透明标签3, "0");
  ShowScannerLine(ui_, kDeletingText);
  search_.Start([this, old = found.store, game = ResultsGame(), selected = std::move(selected)](Worker& w) mutable {
    try {
      RunDelete(w, old, game, std::move(selected));
    } catch (...) {
      trace::CurrentException("scanner delete");
      if (w.StopRequested()) return;
      ui_.RunOnWindowThread([this] { EndDelete(); });
      ShowScannerFailure(ui_, "删除失败[删除出错，列表未改变]");
    }
  });
}

void Scanner::RunDelete(Worker& self, const std::shared_ptr<const ResultStore>& old, const engine::Game& game,
                        std::vector<int> selected) {
  std::sort(selected.begin(), selected.end());
  std::shared_ptr<ResultStore> kept = old->EmptyLikeThis();
  const std::size_t total = old->size();
  const std::size_t width = old->ValueBytes();
  constexpr std::size_t kRowsAtOnce = ResultStore::kBlockAddresses;
  std::vector<StoredAddress> addresses(kRowsAtOnce);
  std::vector<std::uint8_t> values(kRowsAtOnce * width);
  std::size_t next = 0;  // the first selected row not yet passed
  bool failed = false;
  int shownPercent = 0;
  for (std::size_t first = 0; first < total && !failed; first += kRowsAtOnce) {
    if (self.StopRequested()) return;
    const std::size_t count = std::min(kRowsAtOnce, total - first);
    if (!old->Copy(first, count, addresses.data(), width > 0 ? values.data() : nullptr)) {
      failed = true;
      break;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t row = first + i;
      while (next < selected.size() && (selected[next] < 0 || static_cast<std::size_t>(selected[next]) < row)) ++next;
      if (next < selected.size() && static_cast<std::size_t>(selected[next]) == row) continue;
      if (!kept->push_back(addresses[i], width > 0 ? values.data() + i * width : nullptr)) {
        failed = true;
        break;
      }
    }
    const int percent = static_cast<int>((first + count) * 100 / total);
    if (percent != shownPercent) {
      shownPercent = percent;
      ui_.SetProgress(kWindow, 进度条1, percent);
      ui_.SetText(kWindow, 透明标签3, std::to_string(percent));
    }
    if (options_.afterDeleteBlock) options_.afterDeleteBlock();
  }
  bool ended = false;
  ui_.RunOnWindowThread([&] {
    if (self.StopRequested()) return;  // the window closed or the game ended meanwhile
    // Nothing else publishes while the delete runs; the check keeps it so.
    if (!failed && Results().store == old) Publish(std::move(kept), game);
    EndDelete();
    ended = true;
  });
  if (ended && failed) ui_.ShowMessage("临时文件读写失败，列表未改变", kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
}

void Scanner::EndDelete() {
  ui_.SetEnabled(kWindow, 按钮_首次搜索, firstEnabledBeforeDelete_);
  ui_.SetEnabled(kWindow, 按钮_再次搜索, nextEnabledBeforeDelete_);
  ui_.SetProgress(kWindow, 进度条1, 0);
  ui_.SetText(kWindow, 透明标签3, "0");
  ShowCount(ResultCount(), ScanEnd::Done);
  deleting_ = false;
  searching_ = false;
}

void Scanner::DeleteAllResults() {
  if (ui_.ShowMessage("是否删除全部列表", kBoxTitle, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
    return;
  if (searching_) {
    SayBusy("删除");
    return;
  }
  Publish(std::make_shared<ResultStore>(), ResultsGame());
}

// --- threads --------------------------------------------------------------------------------

int Scanner::PeriodFrom(std::string_view control) const {
  // A period of 0 would spin; a few milliseconds is as fast as the window can follow.
  return std::max(10, engine::TextToInt(ui_.Text(kWindow, control)));
}

// Repeats one pass until the worker is stopped. The period is read after each pass, so an edit in
// its box takes effect from the next wait.
void Scanner::RunLoop(Worker& self, void (Scanner::*pass)(), std::string_view periodControl) {
  while (!self.StopRequested()) {
    (this->*pass)();
    if (!self.Sleep(PeriodFrom(periodControl))) return;
  }
}

// Reads the current values of the visible rows only. The target is read without holding the lock,
// and the values are stored only if the results are still the same.
void Scanner::RefreshResultsPass() {
  const Found found = Results();
  // Fetched after found: if a search publishes between the two calls, the pointer comparison
  // further down fails and the values are dropped.
  engine::GameMemory target = MemoryOf(ResultsGame());
  const ui::Ui::RowRange rows = ui_.VisibleRows(kWindow, 超级列表框1);
  if (!target.Current() || found.size() == 0 || rows.count <= 0) return;
  const ValueType type = SearchType();
  // Bounds the read for each row when the typed text is very long.
  const std::size_t size = std::min<std::size_t>(SearchReadSize(type, ui_.Text(kWindow, 搜索内容)), 4096);
  std::map<int, std::string> values;
  {
    engine::ScopedProcessHandle process(target, target.game().process);
    engine::ByteString bytes(size);
    for (int row = rows.first; row < rows.first + rows.count && static_cast<std::size_t>(row) < found.size(); ++row) {
      // The buffer is shared by all rows, so after a failed read it is zeroed; otherwise the row
      // could show bytes of the one before.
      if (!target.ReadProcessMemory(process.get(), found[static_cast<std::size_t>(row)], bytes.data(), size))
        std::fill(bytes.begin(), bytes.end(), 0);
      values[row] = FormatValue(type, bytes);
    }
  }
  {
    std::lock_guard lock(storeMutex_);
    // Comparing pointers is enough, because found keeps the old objects alive and their addresses
    // cannot be reused.
    if (store_ != found.store || record_ != found.record) return;  // a search has replaced the rows meanwhile
    values_ = std::move(values);
  }
  ui_.RedrawRows(kWindow, 超级列表框1);
}

}  // namespace scanner
