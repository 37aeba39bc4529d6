/*
 * Fills a list with address labels, then lets two periodic threads read each label back and show
 * the target's bytes beside it. The labels are the working state: refresh, commit and redisplay
 * all parse them, so a row can be moved on its own. Open sets start_ and game_; a new window gets
 * its rows and threads from Created, an open one has them replaced at once. An edit runs from
 * EditCell to Commit, which writes to the target and calls ShowRow, and the shown_ counter makes a
 * thread drop bytes it read before that.
 */
#include "scanner/MemoryBrowser.h"

#include <chrono>

#include "engine/Gbk.h"
#include "engine/Passes.h"
#include "engine/TargetMemory.h"
#include "scanner/MemoryBrowserText.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "ui/controls/MemoryBrowserControls.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {
namespace {

constexpr std::string_view kBrowser = ui::kMemoryBrowserWindow;
constexpr std::string_view kList = ui::memory_browser::超级列表框1;
constexpr std::string_view kEditor = ui::memory_browser::编辑框1;

constexpr int kAddressColumn = 0;
constexpr int kHexColumn = 1;
constexpr int kTextColumn = 2;

// A column of the scanner window's saved list, not of the browser's own list above.
constexpr int kSavedAddressColumn = 1;
constexpr auto kRefreshPeriod = std::chrono::milliseconds(500);
constexpr unsigned kEnterKey = 13;
constexpr std::string_view kBadAddressText = "地址格式不正确[请输入十六进制地址]，未作更改";
constexpr std::string_view kBadBytesText = "字节格式不正确[请输入空格分隔的十六进制字节，如 0A FF]，未作修改";
constexpr std::string_view kUnwrittenText = "修改失败[地址无法写入或游戏已重新载入]";

}  // namespace

// The threads may be inside a call on the windows: the window thread keeps answering them.
MemoryBrowser::~MemoryBrowser() { StopWorkers(&ui_); }

void MemoryBrowser::Open(ui::Ui& ui, int savedRow, const SavedRowOwner* owner) {
  constexpr std::string_view kSaved = ui::scanner::超级列表框2;
  if (savedRow < 0 || savedRow >= ui.RowCount(ui::kScannerWindow, kSaved)) return;
  const std::string text = ui.Cell(ui::kScannerWindow, kSaved, savedRow, kSavedAddressColumn);
  const engine::Game game =
      owner ? owner->GameOfRow(ui.RowData(ui::kScannerWindow, kSaved, savedRow)) : target_.Current();
  const bool open = ui.IsOpen(kBrowser);
  // An open window's threads read the game and the rows: they stop while both change.
  if (open) {
    StopWorkers(&ui);
    // Cleared before the editor is hidden, so a focus loss that hiding causes finds nothing to
    // commit into the new game.
    editing_.reset();
    ui.SetVisible(kBrowser, kEditor, false);
  }
  // Set before OpenWindow, since Created fills the rows of a new window from it.
  start_ = ParseHexAddress(text, target_.memory->AddressBits());
  game_ = game;
  if (open) {
    FillRows(ui, start_);
    StartWorkers();
  }
  ui.OpenWindow(kBrowser);
}

void MemoryBrowser::Created(ui::Ui& ui) {
  editing_.reset();
  FillRows(ui, start_);
  StartWorkers();
}

// Labels wrap at the top of the address space: with a 32-bit mask and start FFFFFFF0, row 1 is
// address 0.
void MemoryBrowser::FillRows(ui::Ui& ui, engine::TargetAddress start) {
  const engine::TargetAddress mask = target_.memory->AddressMask();
  ui.ClearRows(kBrowser, kList);
  for (int row = 0; row < kBrowserRows; ++row)
    ui.AddRow(kBrowser, kList, {AddressLabel((start + kBrowserRowBytes * row) & mask)});
}

// --- the in-place editor -----------------------------------------------------------------------

void MemoryBrowser::EditCell(ui::Ui& ui, int row, int column) {
  if (row < 0 || row >= ui.RowCount(kBrowser, kList) || column < kAddressColumn || column > kTextColumn) return;
  editing_ = EditedCell{row, column};
  ui.Move(kBrowser, kEditor, ui.CellBounds(kBrowser, kList, row, column));
  ui.SetText(kBrowser, kEditor, ui.Cell(kBrowser, kList, row, column));
  ui.SetVisible(kBrowser, kEditor, true);
  ui.SetFocus(kBrowser, kEditor);
  ui.SelectAllText(kBrowser, kEditor);
}

void MemoryBrowser::EditDone(ui::Ui& ui) { Commit(ui); }

void MemoryBrowser::EditKeyUp(ui::Ui& ui, unsigned key) {
  if (key == kEnterKey) Commit(ui);
}

void MemoryBrowser::Commit(ui::Ui& ui) {
  // Taken first: hiding the editor and focusing the list make it lose the focus again.
  if (!editing_) return;
  const EditedCell cell = *editing_;
  editing_.reset();
  const std::string text = ui.Text(kBrowser, kEditor);
  ui.SetVisible(kBrowser, kEditor, false);

  engine::GameMemory memory = target_.Memory(game_);
  // The row's own label, not start_ plus an offset: an earlier address edit may have moved this
  // row alone.
  const engine::TargetAddress address = ParseHexAddress(ui.Cell(kBrowser, kList, cell.row, kAddressColumn), memory.AddressBits());
  const std::uint32_t id = game_.process;
  switch (cell.column) {
    case kAddressColumn:
      // Text that is no address keeps the row where it was.
      if (auto moved = StrictHexAddress(text, memory.AddressBits())) {
        ui.SetCell(kBrowser, kList, cell.row, kAddressColumn, AddressLabel(*moved));
      } else if (!text.empty()) {
        ui.ShowMessage(kBadAddressText);
      }
      break;
    case kHexColumn:
      // The write is as long as the typed bytes, not the row's 16: "0A FF" changes two bytes.
      if (auto bytes = StrictHexBytes(text)) {
        if (!engine::WriteBytes(memory, id, address, *bytes)) ui.ShowMessage(kUnwrittenText);
      } else if (!text.empty()) {
        ui.ShowMessage(kBadBytesText);
      }
      break;
    case kTextColumn:
      // Empty text writes nothing, here as in the other columns, so clearing the editor leaves the
      // target as it was.
      if (!text.empty() && !engine::WriteBytes(memory, id, address, engine::GbkText(text))) ui.ShowMessage(kUnwrittenText);
      break;
  }
  // Runs after a refused or failed edit too, so the row goes back to what the target holds.
  ShowRow(ui, cell.row);
  ui.SetFocus(kBrowser, kList);
}

// The committed row at once rather than at the next pass.
void MemoryBrowser::ShowRow(ui::Ui& ui, int row) {
  engine::GameMemory memory = target_.Memory(game_);
  const engine::TargetAddress address = ParseHexAddress(ui.Cell(kBrowser, kList, row, kAddressColumn), memory.AddressBits());
  engine::ByteString bytes;
  {
    engine::ScopedProcessHandle handle(memory, game_.process);
    bytes = ReadShownBytes(memory, handle.get(), address, kBrowserRowBytes);
  }
  std::lock_guard showing(shownMutex_);
  // Tells a pass in flight that its bytes may be stale: one that loaded 4 finds 5 and skips its
  // cell, even for another row.
  ++shown_;
  ui.SetCell(kBrowser, kList, row, kHexColumn, HexBytesText(bytes));
  ui.SetCell(kBrowser, kList, row, kTextColumn, BytesAsText(bytes));
}

void MemoryBrowser::Destroying(ui::Ui& ui) {
  // Before the wait: StopWorkers pumps messages, and a focus loss handled there must find no edit
  // to commit.
  editing_.reset();
  StopWorkers(&ui);
}

// --- the refresh threads -----------------------------------------------------------------------

void MemoryBrowser::StartWorkers() {
  StopWorkers(nullptr);
  const auto period = [] { return static_cast<int>(kRefreshPeriod.count()); };
  // The comma makes each pass return true, whether or not it reached the last row.
  hexWorker_.StartPeriodic([this] { return RefreshColumn(hexWorker_, kHexColumn), true; }, period);
  textWorker_.StartPeriodic([this] { return RefreshColumn(textWorker_, kTextColumn), true; }, period);
}

void MemoryBrowser::StopWorkers(ui::Ui* pump) {
  const std::function<void()> serve = pump ? std::function<void()>([pump] { pump->WaitPumping(1); }) : nullptr;
  // Both are asked before either is joined, so they wind down together; a pass notices between
  // rows.
  hexWorker_.RequestStop();
  textWorker_.RequestStop();
  hexWorker_.JoinPumping(serve);
  textWorker_.JoinPumping(serve);
}

// One pass: the 16 bytes at each row's address, under one handle on the target.
void MemoryBrowser::RefreshColumn(const common::Worker& self, int column) {
  engine::GameMemory memory = target_.Memory(game_);
  engine::ScopedProcessHandle handle(memory, game_.process);
  const int rows = ui_.RowCount(kBrowser, kList);
  for (int row = 0; row < rows && !self.StopRequested(); ++row) {
    // Loaded before the address and the bytes are read. Loaded after, a commit falling in between
    // would go unnoticed and its row be overwritten with older bytes.
    const std::uint64_t seen = shown_.load();
    const engine::TargetAddress address = ParseHexAddress(ui_.Cell(kBrowser, kList, row, kAddressColumn), memory.AddressBits());
    const engine::ByteString bytes = ReadShownBytes(memory, handle.get(), address, kBrowserRowBytes);
    if (self.StopRequested()) break;
    const std::string text = column == kHexColumn ? HexBytesText(bytes) : BytesAsText(bytes);
    // Bytes read before a commit are older than what the commit has shown: left for the next pass.
    ui_.RunOnWindowThread([&] {
      std::lock_guard showing(shownMutex_);
      if (shown_.load() == seen) ui_.SetCell(kBrowser, kList, row, column, text);
    });
  }
}

}  // namespace scanner
