#include "scanner/Scanner.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

#include "engine/Gbk.h"
#include "engine/Text.h"
#include "ui/Definitions.h"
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
constexpr std::string_view kBusyDeletingText = "正在搜索中，请等搜索结束或撤销搜索后再删除";

// Suspends the target for one search and resumes it on every way out of it.
class SuspendForSearch {
 public:
  SuspendForSearch(engine::TargetMemory& memory, std::uint32_t processId, bool suspend)
      : memory_(memory), processId_(processId), suspended_(suspend && memory.SetTargetSuspended(processId, true)) {}
  ~SuspendForSearch() {
    if (suspended_) memory_.SetTargetSuspended(processId_, false);
  }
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

Scanner::~Scanner() {
  for (Worker* w : {&search_, &progress_, &resultRefresher_, &savedRefresher_, &lengthKeeper_, &lockWriter_})
    w->RequestStop();
}


ValueType Scanner::SearchType() const { return TypeFromIndex(ui_.Selection(kWindow, 搜索类型)); }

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
  ui_.SetText(kWindow, 结束地址, kDefaultEndAddress);
  ui_.SetVirtualRows(kWindow, 超级列表框1, 0, [this](int row, int column) { return ResultCell(row, column); });
  resultRefresher_.Start([this](Worker& w) { RunLoop(w, &Scanner::RefreshResultsPass, 编辑框4); });
  if (!options_.savedListThreads) return;
  savedRefresher_.Start([this](Worker& w) { RunLoop(w, &Scanner::RefreshSavedPass, 编辑框4); });
  lengthKeeper_.Start([this](Worker& w) { RunLoop(w, &Scanner::KeepLengthsPass, 编辑框4); });
  lockWriter_.Start([this](Worker& w) { RunLoop(w, &Scanner::WriteLocksPass, 编辑框5); });
}

void Scanner::Closing() {
  Worker* all[] = {&search_, &progress_, &resultRefresher_, &savedRefresher_, &lengthKeeper_, &lockWriter_};
  for (Worker* w : all) w->RequestStop();
  // The workers may be waiting for this thread to run their window calls: keep serving them.
  for (Worker* w : all) JoinPumping(*w);
  searching_ = false;
}

void Scanner::JoinPumping(Worker& worker) {
  while (!worker.Finished()) {
    ui_.PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  worker.Join();
}

void Scanner::WaitForSearch() {
  while (searching_.load()) {
    ui_.PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  JoinPumping(search_);
}

// --- searches -------------------------------------------------------------------------------

bool Scanner::CheckSearchInput(std::string& content, engine::Game& game) {
  content = ui_.Text(kWindow, 搜索内容);
  if (content.empty()) {
    ui_.ShowMessage("搜索内容不能为空", kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
    return false;
  }
  game = CurrentGame();
  if (!game) {
    ui_.ShowMessage("未找到游戏进程", kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
    return false;
  }
  return true;
}

AddressRange Scanner::ReadRange() const {
  return {HexToAddress(ui_.Text(kWindow, 起始地址)), HexToAddress(ui_.Text(kWindow, 结束地址))};
}

void Scanner::FirstSearch() {
  if (searching_) return;
  if (ui_.Text(kWindow, 按钮_首次搜索) == kNewCaption) {
    // A new search: back to idle without touching memory.
    BackToFirstSearch();
    return;
  }
  std::string content;
  engine::Game game;
  if (!CheckSearchInput(content, game)) return;
  searching_ = true;
  JoinPumping(search_);
  StartProgress();
  ui_.SetEnabled(kWindow, 按钮_首次搜索, false);
  ui_.SetEnabled(kWindow, 搜索类型, false);
  ui_.SetEnabled(kWindow, 按钮_结束搜索, true);
  SearchInput input{SearchKind::First, game, EncodeValue(SearchType(), content), ReadRange(),
                    ui_.IsChecked(kWindow, 选择框1)};
  search_.Start([this, input = std::move(input)](Worker& w) { RunSearchGuarded(w, input); });
}

void Scanner::BackToFirstSearch() {
  Publish(std::make_shared<ResultStore>(), {});
  ui_.SetEnabled(kWindow, 搜索类型, true);
  ui_.SetEnabled(kWindow, 按钮_首次搜索, true);
  ui_.SetEnabled(kWindow, 按钮_再次搜索, false);
  ui_.SetEnabled(kWindow, 按钮_结束搜索, false);
  ui_.SetText(kWindow, 按钮_首次搜索, kFirstCaption);
}

void Scanner::NextSearch() {
  if (searching_) return;
  std::string content;
  engine::Game game;
  if (!CheckSearchInput(content, game)) return;
  // The results were found in a game that has ended: their addresses mean nothing now.
  if (ResultsGame() != game) {
    BackToFirstSearch();
    ui_.SetText(kWindow, 透明标签1, kCountPrefix);
    return;
  }
  searching_ = true;
  JoinPumping(search_);
  StartProgress();
  ui_.SetEnabled(kWindow, 按钮_结束搜索, true);
  SearchInput input{SearchKind::Next, game, EncodeValue(SearchType(), content), ReadRange(),
                    ui_.IsChecked(kWindow, 选择框1)};
  search_.Start([this, input = std::move(input)](Worker& w) { RunSearchGuarded(w, input); });
}

void Scanner::RunSearch(Worker& self, SearchInput input) {
  auto found = std::make_shared<ResultStore>();
  ScanLimits limits{&self.StopFlag(), options_.resultCap};
  ScanEnd end;
  engine::GameMemory target = MemoryOf(input.game);
  {
    SuspendForSearch pause(target, input.game.process, input.suspend);
    if (input.kind == SearchKind::First) {
      end = FirstScan(target, input.game.process, input.bytes, input.range, limits, *found);
    } else {
      const std::shared_ptr<const ResultStore> old = Results();
      end = NextScan(target, input.game.process, *old, input.bytes, input.range, limits, *found);
    }
  }
  // A cancelled search leaves the list as it was; the cancel (or the close) finishes the rest.
  if (end == ScanEnd::Stopped || self.StopRequested()) return;
  // The game ended during the search (its reads failed part way) or could not be opened:
  // no count is shown for a search that did not run, and the earlier list stays.
  if (end == ScanEnd::NoTarget || !target.Current()) {
    progress_.RequestStop();
    progress_.Join();
    ui_.SetProgress(kWindow, 进度条1, 0);
    ui_.SetText(kWindow, 透明标签3, "0");
    ui_.SetEnabled(kWindow, 按钮_结束搜索, false);
    if (input.kind == SearchKind::First) ui_.SetEnabled(kWindow, 按钮_首次搜索, true);
    if (input.kind == SearchKind::First) ui_.SetEnabled(kWindow, 搜索类型, true);
    searching_ = false;
    ui_.ShowMessage("未找到游戏进程", kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
    return;
  }
  const std::size_t count = found->size();
  Publish(std::move(found), input.game);
  ShowCount(count, end);
  ui_.SetEnabled(kWindow, 按钮_结束搜索, false);
  if (input.kind == SearchKind::First) {
    ui_.SetEnabled(kWindow, 按钮_再次搜索, true);
    ui_.SetEnabled(kWindow, 按钮_首次搜索, true);
    ui_.SetText(kWindow, 按钮_首次搜索, kNewCaption);
  }
  FinishProgress(self);
  searching_ = false;
}

void Scanner::RunSearchGuarded(Worker& self, const SearchInput& input) {
  try {
    RunSearch(self, input);
  } catch (...) {
    // The worker traces it; the window must not stay busy for good.
    searching_ = false;
    throw;
  }
}

std::string Scanner::StopForEndedGame() {
  const bool hadResults = ResultCount() > 0 || searching_;
  if (searching_) CancelSearch();
  if (hadResults || ResultsGame()) {
    BackToFirstSearch();
    ui_.SetText(kWindow, 透明标签1, kCountPrefix);
  }
  int unlocked = 0;
  const int rows = ui_.RowCount(kWindow, 超级列表框2);
  for (int row = 0; row < rows; ++row) {
    if (!ui_.IsRowChecked(kWindow, 超级列表框2, row)) continue;
    ui_.SetRowChecked(kWindow, 超级列表框2, row, false);
    ++unlocked;
  }
  {
    std::lock_guard lock(rowsMutex_);
    for (auto& [id, game] : rowGames_) game = {};
  }
  std::string text;
  if (hadResults) text = "扫描结果";
  if (unlocked > 0) text += (text.empty() ? "" : "、") + std::to_string(unlocked) + "个地址的锁定";
  return text;
}

void Scanner::CancelSearch() {
  if (!searching_) return;
  search_.RequestStop();
  progress_.RequestStop();
  JoinPumping(search_);  // the worker resumes a target it suspended before it ends
  JoinPumping(progress_);
  ui_.SetEnabled(kWindow, 按钮_再次搜索, true);
  ui_.SetEnabled(kWindow, 按钮_首次搜索, true);
  ui_.SetText(kWindow, 按钮_首次搜索, kNewCaption);
  ui_.SetEnabled(kWindow, 搜索类型, false);
  ui_.SetEnabled(kWindow, 按钮_结束搜索, false);
  ui_.SetProgress(kWindow, 进度条1, 100);
  ui_.WaitPumping(options_.finishPauseMs);
  ui_.SetProgress(kWindow, 进度条1, 0);
  searching_ = false;
}

void Scanner::StartProgress() {
  JoinPumping(progress_);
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

void Scanner::FinishProgress(Worker& self) {
  progress_.RequestStop();
  progress_.Join();
  ui_.SetProgress(kWindow, 进度条1, 100);
  ui_.SetText(kWindow, 透明标签3, "100");
  self.Sleep(options_.finishPauseMs);
  ui_.SetProgress(kWindow, 进度条1, 0);
  ui_.SetText(kWindow, 透明标签3, "0");
}

void Scanner::ShowCount(std::size_t count, ScanEnd end) {
  std::string text = std::string(kCountPrefix) + std::to_string(count) + std::string(kCountSuffix);
  if (end == ScanEnd::Capped) text += "（已达上限，其余未列出，请缩小地址范围）";
  ui_.SetText(kWindow, 透明标签1, text);
}

// --- the result list ------------------------------------------------------------------------

std::shared_ptr<const ResultStore> Scanner::Results() const {
  std::lock_guard lock(storeMutex_);
  return store_;
}

engine::Game Scanner::ResultsGame() const {
  std::lock_guard lock(storeMutex_);
  return storeGame_;
}

std::size_t Scanner::ResultCount() const { return Results()->size(); }

void Scanner::Publish(std::shared_ptr<const ResultStore> store, const engine::Game& game) {
  const int count = static_cast<int>(std::min<std::size_t>(store->size(), INT_MAX));
  {
    std::lock_guard lock(storeMutex_);
    store_ = std::move(store);
    storeGame_ = game;
    values_.clear();
  }
  ui_.SetVirtualRows(kWindow, 超级列表框1, count, [this](int row, int column) { return ResultCell(row, column); });
}

std::string Scanner::ResultCell(int row, int column) const {
  std::lock_guard lock(storeMutex_);
  if (row < 0 || static_cast<std::size_t>(row) >= store_->size()) return {};
  if (column == 0) {
    const StoredAddress address = (*store_)[static_cast<std::size_t>(row)];
    return decimal_ ? AddressDecimal(address) : AddressHex(address);
  }
  auto it = values_.find(row);
  return it == values_.end() ? std::string() : it->second;
}

engine::TargetAddress Scanner::ResultAddress(std::size_t index) const {
  std::lock_guard lock(storeMutex_);
  return index < store_->size() ? (*store_)[index] : 0;
}

void Scanner::ShowDecimal() {
  if (decimal_.exchange(true)) return;
  ui_.RedrawRows(kWindow, 超级列表框1);
}

void Scanner::ShowHex() {
  if (!decimal_.exchange(false)) return;
  ui_.RedrawRows(kWindow, 超级列表框1);
}

void Scanner::DeleteSelectedResults() {
  const std::vector<int> selected = ui_.SelectedRows(kWindow, 超级列表框1);
  if (selected.empty()) return;
  // A running search rewrites the list when it ends.
  if (searching_) {
    ui_.ShowMessage(kBusyDeletingText, kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
    return;
  }
  const std::shared_ptr<const ResultStore> old = Results();
  auto kept = std::make_shared<ResultStore>();
  std::size_t next = 0;
  for (std::size_t i = 0; i < old->size(); ++i) {
    if (next < selected.size() && static_cast<std::size_t>(selected[next]) == i) {
      ++next;
      continue;
    }
    kept->push_back((*old)[i]);
  }
  Publish(std::move(kept), ResultsGame());
}

void Scanner::DeleteAllResults() {
  if (ui_.ShowMessage("是否删除全部列表", kBoxTitle, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
    return;
  if (searching_) {
    ui_.ShowMessage(kBusyDeletingText, kBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
    return;
  }
  Publish(std::make_shared<ResultStore>(), ResultsGame());
}

// --- threads --------------------------------------------------------------------------------

int Scanner::PeriodFrom(std::string_view control) const {
  // A period of 0 would spin; a few milliseconds is as fast as the window can follow.
  return std::max(10, engine::TextToInt(ui_.Text(kWindow, control)));
}

void Scanner::RunLoop(Worker& self, void (Scanner::*pass)(), std::string_view periodControl) {
  while (!self.StopRequested()) {
    (this->*pass)();
    if (!self.Sleep(PeriodFrom(periodControl))) return;
  }
}

void Scanner::RefreshResultsPass() {
  const std::shared_ptr<const ResultStore> store = Results();
  engine::GameMemory target = MemoryOf(ResultsGame());
  const ui::Ui::RowRange rows = ui_.VisibleRows(kWindow, 超级列表框1);
  if (!target.Current() || store->empty() || rows.count <= 0) return;
  const ValueType type = SearchType();
  const std::size_t size = std::min<std::size_t>(SearchReadSize(type, ui_.Text(kWindow, 搜索内容)), 4096);
  std::map<int, std::string> values;
  {
    engine::ScopedProcessHandle process(target, target.game().process);
    engine::ByteString bytes(size);
    for (int row = rows.first; row < rows.first + rows.count && static_cast<std::size_t>(row) < store->size(); ++row) {
      if (!target.ReadProcessMemory(process.get(), (*store)[static_cast<std::size_t>(row)], bytes.data(), size))
        std::fill(bytes.begin(), bytes.end(), 0);
      values[row] = FormatValue(type, bytes);
    }
  }
  {
    std::lock_guard lock(storeMutex_);
    if (store_ != store) return;  // a search has replaced the rows meanwhile
    values_ = std::move(values);
  }
  ui_.RedrawRows(kWindow, 超级列表框1);
}

}  // namespace scanner
