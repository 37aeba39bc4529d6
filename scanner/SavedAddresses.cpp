// The saved-address half of 窗口_扫描器: pulling results down, inserting, locks, deleting,
// the edit dialog and memory browser entry points, the rough text view and the three list
// threads.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Gbk.h"
#include "engine/Text.h"
#include "scanner/Scanner.h"
#include "scanner/ScannerDialogs.h"
#include "scanner/ScannerStatus.h"
#include "ui/StatusBox.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {
namespace {

using namespace ui::scanner;
constexpr std::string_view kWindow = ui::kScannerWindow;
constexpr std::string_view kBoxTitle = "霁川·☆★";

// Columns of 超级列表框2.
enum SavedColumn { kLocked = 0, kAddress = 1, kType = 2, kLength = 3, kValue = 4, kRemark = 5 };

// A length typed by the user never sizes more than this many bytes of one read.
constexpr int kMaxReadBytes = 64 * 1024;

// Negative lengths become 0 and 100000 becomes 65536, so the result can size a buffer directly.
std::size_t LengthFrom(std::string_view text) {
  return static_cast<std::size_t>(std::clamp(engine::TextToInt(text), 0, kMaxReadBytes));
}

// A row with fewer cells than expected, or none, reads as empty text instead of out of range.
std::string Cell(const std::vector<std::string>& cells, int column) {
  return column < static_cast<int>(cells.size()) ? cells[column] : std::string();
}

// UTF-16LE bytes up to the first zero character, as the GBK text a code-page-936 conversion
// of them gives (characters GBK lacks become '?').
std::string Utf16ToGbkText(const engine::ByteString& bytes) {
  std::string utf8;
  // Appends one code point as UTF-8 in one to four bytes, the form GbkText is given at the end.
  const auto put = [&](char32_t c) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  // Rounds down, so an odd trailing byte is ignored.
  const std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    char32_t unit = bytes[2 * i] | (bytes[2 * i + 1] << 8);
    if (unit == 0) break;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      const char32_t low = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
        // extra ++i steps over the low half.
        put(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // A surrogate without its partner has no valid UTF-8 form, so it is shown as '?'.
    put(unit >= 0xD800 && unit <= 0xDFFF ? U'?' : unit);
  }
  return engine::GbkToUtf8(engine::GbkText(utf8));
}

}  // namespace

// --- pull down ------------------------------------------------------------------------------

// --- rows and their games -------------------------------------------------------------------

void Scanner::AddSavedRow(const std::vector<std::string>& cells, const engine::Game& game) {
  std::int64_t id = 0;
  {
    std::lock_guard lock(rowsMutex_);
    id = ++lastRowId_;
    rows_[id] = {game, std::nullopt};
  }
  ui_.AddRow(kWindow, 超级列表框2, cells, id);
}

engine::Game Scanner::GameOfRow(std::int64_t id) const {
  std::lock_guard lock(rowsMutex_);
  const auto it = rows_.find(id);
  return it == rows_.end() ? engine::Game{} : it->second.game;
}

void Scanner::BindRow(std::int64_t id, const engine::Game& game) {
  std::lock_guard lock(rowsMutex_);
  rows_[id].game = game;
}

std::optional<Scanner::HeldValue> Scanner::LockOf(std::int64_t id) const {
  std::lock_guard lock(rowsMutex_);
  const auto it = rows_.find(id);
  return it == rows_.end() ? std::nullopt : it->second.lock;
}

void Scanner::DropLock(std::int64_t id) {
  std::lock_guard lock(rowsMutex_);
  if (const auto it = rows_.find(id); it != rows_.end()) it->second.lock.reset();
}

void Scanner::DropAllLocks() {
  std::lock_guard lock(rowsMutex_);
  for (auto& [id, row] : rows_) row.lock.reset();
}

void Scanner::ForgetRows(const std::vector<int>& rows) {
  std::vector<std::int64_t> ids;
  for (int row : rows) ids.push_back(ui_.RowData(kWindow, 超级列表框2, row));
  std::lock_guard lock(rowsMutex_);
  for (std::int64_t id : ids) rows_.erase(id);
}

void Scanner::RowEdited(std::int64_t id, EditMode mode) {
  std::lock_guard changing(lockChanges_);
  DropLock(id);
  // An address typed now means something in the game of now.
  if (mode == EditMode::Address) BindRow(id, CurrentGame());
}

void Scanner::ValueWritten(std::int64_t id, const engine::Game& game, const engine::ByteString& bytes) {
  std::lock_guard lock(rowsMutex_);
  const auto it = rows_.find(id);
  if (it != rows_.end() && it->second.lock && it->second.lock->game == game) it->second.lock->bytes = bytes;
}

bool Scanner::HeldFor(const HeldValue& held, const std::vector<std::string>& cells) {
  ValueType type;
  if (!TypeFromSavedName(Cell(cells, kType), type) || type != held.type) return false;
  if (HexToAddress(Cell(cells, kAddress)) != held.address) return false;
  const bool sized = type == ValueType::Text || type == ValueType::Bytes;
  return !sized || LengthFrom(Cell(cells, kLength)) == held.length;
}

// --- pull down ------------------------------------------------------------------------------

std::size_t Scanner::SavedRoom() const {
  // The clamp matters when the list already holds more than the cap: a negative difference cast to
  // size_t would become a huge room.
  return static_cast<std::size_t>(std::max(0, options_.savedCap - ui_.RowCount(kWindow, 超级列表框2)));
}

// Copies results into the saved list, opening the process once for the whole batch. Callers trim
// indices to the room left but pass the untrimmed count as requested, so the message can report
// the shortfall: 500 requested with room for 120 reports 120 pulled and 380 not.
void Scanner::PullRows(const std::vector<std::size_t>& indices, std::size_t requested) {
  const ValueType type = SearchType();
  const std::size_t size = std::min<std::size_t>(SearchReadSize(type, ui_.Text(kWindow, 搜索内容)), kMaxReadBytes);
  engine::GameMemory target = MemoryOf(ResultsGame());
  engine::ScopedProcessHandle process(target, target.game().process);
  engine::ByteString bytes(size);
  // Read once before the loop; pulled then counts against it, since the rows added here would
  // otherwise shrink the room a second time.
  const std::size_t room = SavedRoom();
  std::size_t pulled = 0;
  for (std::size_t index : indices) {
    if (pulled >= room) break;
    ++pulled;
    const engine::TargetAddress address = ResultAddress(index);
    // The row's value text as the refresh shows it, read now: rows off screen have none yet.
    if (!process || !target.ReadProcessMemory(process.get(), address, bytes.data(), size))
      std::fill(bytes.begin(), bytes.end(), 0);
    const std::string value = FormatValue(type, bytes);
    AddSavedRow({"", AddressHex(address), std::string(SavedTypeName(type)), PulledLength(type, value), "", ""},
                target.game());
  }
  if (pulled < requested) {
    ui_.ShowMessage("已拉下" + std::to_string(pulled) + "个地址，" + std::to_string(requested - pulled) +
                        "个未拉下[保存列表最多" + std::to_string(options_.savedCap) + "个地址，请先删除不需要的]",
                    kBoxTitle, ui::Buttons::Ok, ui::Icon::Warning);
  }
}

// A negative row stands for the current row of the result list. The second test covers both no
// current row and a row beyond the results now held.
void Scanner::PullResult(int row) {
  if (row < 0) row = ui_.CurrentRow(kWindow, 超级列表框1);
  if (row < 0 || static_cast<std::size_t>(row) >= ResultCount()) return;
  PullRows({static_cast<std::size_t>(row)}, 1);
}

// A row number in the result list is used directly as the index into the results. Stopping at the
// room left avoids collecting indices that PullRows would not use.
void Scanner::PullSelectedResults() {
  const std::vector<int> selected = ui_.SelectedRows(kWindow, 超级列表框1);
  const std::size_t room = SavedRoom();
  std::vector<std::size_t> indices;
  for (int row : selected) {
    if (indices.size() >= room) break;
    indices.push_back(static_cast<std::size_t>(row));
  }
  PullRows(indices, selected.size());
}

// Sizes the index list by the smaller of results and room, so millions of results with room for
// 200 build just 200 indices.
void Scanner::PullAllResults() {
  const std::size_t total = ResultCount();
  std::vector<std::size_t> indices(std::min(total, SavedRoom()));
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  PullRows(indices, total);
}

// --- inserting ------------------------------------------------------------------------------

void Scanner::InsertAddress() {
  // The address stays as typed and is parsed by HexToAddress each time a pass or a lock uses the
  // row. The value cell starts empty and is filled by the refresh.
  const std::string address = ui_.Text(kWindow, 编辑框2);
  if (address.empty()) return;
  if (SavedRoom() == 0) {
    ui_.ShowMessage("保存列表已满[最多" + std::to_string(options_.savedCap) + "个地址，请先删除不需要的]", kBoxTitle,
                    ui::Buttons::Ok, ui::Icon::Warning);
    return;
  }
  const ValueType type = TypeFromIndex(ui_.Selection(kWindow, 类型));
  // Text and Bytes are the types whose length the user chooses; for the others the length cell
  // starts empty and KeepLengthsPass fills it.
  const bool sized = type == ValueType::Text || type == ValueType::Bytes;
  AddSavedRow({"", address, std::string(SavedTypeName(type)), sized ? ui_.Text(kWindow, 编辑框3) : "", "", ""},
              CurrentGame());
}

void Scanner::InsertTypeChanged() {
  const ValueType type = TypeFromIndex(ui_.Selection(kWindow, 类型));
  const bool sized = type == ValueType::Text || type == ValueType::Bytes;
  ui_.SetVisible(kWindow, 透明标签6, sized);
  ui_.SetVisible(kWindow, 编辑框3, sized);
  // Resets the length to 1 on each change to a sized type, so a length typed for an earlier choice
  // is not carried over.
  if (sized) ui_.SetText(kWindow, 编辑框3, "1");
}

// --- locks and deleting ---------------------------------------------------------------------

namespace {

// Why rows were left unlocked, by kind.
struct Unlocked {
  int unreadable = 0;
  int notInteger = 0;  // a Flash整数 row over a word that holds no integer now
  int ofEndedGame = 0;
  int total() const { return unreadable + notInteger + ofEndedGame; }
};

// What 选中锁定 and its kin say when some rows stay unlocked, short enough for the window's
// status line: one kind with its reason, several by their kinds alone.
std::string UnlockedText(int locked, const Unlocked& left) {
  const struct {
    int count;
    std::string_view reason;  // when it is the only kind
    std::string_view kind;    // among others
  } kinds[] = {{left.unreadable, "地址无法读取", "无法读取"},
               {left.notInteger, "地址的数值现在不是整数", "不是整数"},
               {left.ofEndedGame, "地址属于之前的游戏", "属于之前的游戏"}};
  std::vector<std::string_view> present;
  std::string_view alone;
  for (const auto& k : kinds) {
    if (k.count == 0) continue;
    present.push_back(k.kind);
    alone = k.reason;
  }
  std::string reason;
  if (present.size() == 1) {
    reason = alone;
  } else {
    reason = "地址";
    for (std::size_t i = 0; i < present.size(); ++i)
      reason += std::string(i == 0 ? "" : i + 1 == present.size() ? "或" : "、") + std::string(present[i]);
  }
  // An address of an ended game means nothing now: the value is to be found again.
  const std::string again = present.size() == 1 && left.ofEndedGame > 0 ? "，请重新搜索" : "";
  const std::string unlocked = std::to_string(left.total()) + "个";
  if (locked == 0) return "锁定失败[" + unlocked + reason + "，未锁定" + again + "]";
  return "已锁定" + std::to_string(locked) + "个地址，" + unlocked + "未锁定[" + reason + again + "]";
}

}  // namespace

// A lock holds the bytes its row's address holds in the current game, read as it is locked
// (a value typed later through the edit dialog replaces them): never a value left in the
// row's cell from before, nor that cell's text encoded again (a double shown with 13 digits,
// text bytes that are no GBK character). A row whose value cannot be read, or holds no value
// of its type, is not locked; nor is a row found in a game that has ended since: its address
// names something else in the game of now. A row typed while no game was known takes the
// game it is locked in.
void Scanner::LockRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  std::lock_guard changing(lockChanges_);
  engine::GameMemory target = MemoryOf(CurrentGame());
  engine::ScopedProcessHandle process(target, target.game().process);
  int locked = 0;
  Unlocked left;
  for (int row : rows) {
    const std::int64_t id = ui_.RowData(kWindow, 超级列表框2, row);
    const bool ticked = ui_.IsRowChecked(kWindow, 超级列表框2, row);
    const std::optional<HeldValue> lock = LockOf(id);
    if (ticked && lock && lock->game == target.game()) continue;
    const engine::Game rowGame = GameOfRow(id);
    const std::vector<std::string> cells = ui_.Row(kWindow, 超级列表框2, row);
    HeldValue held{target.game(), HexToAddress(Cell(cells, kAddress)), ValueType::Int32,
                   LengthFrom(Cell(cells, kLength)), {}};
    const bool ended = rowGame && rowGame != target.game();
    bool read = process && !ended && !cells.empty() && TypeFromSavedName(Cell(cells, kType), held.type);
    bool holds = true;
    if (read) {
      held.bytes.resize(ReadSize(held.type, held.length));
      read = !held.bytes.empty() &&
             target.ReadProcessMemory(process.get(), held.address, held.bytes.data(), held.bytes.size());
      holds = read && HoldsValue(held.type, held.bytes);
    }
    if (!read || !holds) {
      // A box ticked by hand that holds nothing is no lock.
      if (ticked) ui_.SetRowChecked(kWindow, 超级列表框2, row, false);
      if (ended) ++left.ofEndedGame;
      else if (read) ++left.notInteger;
      else ++left.unreadable;
      continue;
    }
    // Ticked first: from then on the refresh leaves the value cell to the lock.
    ui_.SetRowChecked(kWindow, 超级列表框2, row, true);
    const std::string shown = FormatValue(held.type, held.bytes);
    {
      std::lock_guard guard(rowsMutex_);
      rows_[id] = {target.game(), std::move(held)};
    }
    ui_.SetCell(kWindow, 超级列表框2, row, kValue, shown);
    ++locked;
  }
  if (left.total() == 0) return;
  if (!process) {
    ShowScannerFailure(ui_, "锁定失败" + std::string(ui::kNoTargetReason));
  } else {
    ShowScannerFailure(ui_, UnlockedText(locked, left));
  }
}

void Scanner::SettleLock(std::int64_t id) {
  std::lock_guard changing(lockChanges_);
  const std::optional<ui::Ui::KeyedRow> row = ui_.RowWithData(kWindow, 超级列表框2, id);
  if (!row) return;
  const std::optional<HeldValue> lock = LockOf(id);
  if (!row->checked) {
    DropLock(id);
  } else if (!lock) {
    LockRows({row->row});
  } else if (!HeldFor(*lock, row->cells)) {
    ui_.SetRowChecked(kWindow, 超级列表框2, row->row, false);
    DropLock(id);
    ShowScannerFailure(ui_, "已取消锁定[地址或类型已更改，请重新锁定]");
  }
}

void Scanner::LockAll() {
  std::vector<int> rows(static_cast<std::size_t>(std::max(0, ui_.RowCount(kWindow, 超级列表框2))));
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  LockRows(rows);
}

void Scanner::LockSelected() { LockRows(ui_.SelectedRows(kWindow, 超级列表框2)); }

void Scanner::UnlockAll() {
  std::lock_guard changing(lockChanges_);
  const int rows = ui_.RowCount(kWindow, 超级列表框2);
  for (int row = 0; row < rows; ++row) ui_.SetRowChecked(kWindow, 超级列表框2, row, false);
  DropAllLocks();
}

void Scanner::DeleteSelectedSaved() {
  std::vector<int> rows = ui_.SelectedRows(kWindow, 超级列表框2);
  // Must come before the removal, because ForgetRows reads each id from the row itself.
  ForgetRows(rows);
  // From the last, so the indices still to remove stay valid.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) ui_.RemoveRow(kWindow, 超级列表框2, *it);
}

void Scanner::DeleteAllSaved() {
  if (ui_.ShowMessage("是否删除全部列表", kBoxTitle, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
    return;
  ui_.ClearRows(kWindow, 超级列表框2);
  std::lock_guard lock(rowsMutex_);
  rows_.clear();
}

// --- dialogs --------------------------------------------------------------------------------

void Scanner::EditCell(int row, int column) {
  if (column < kAddress || column > kRemark || row < 0) return;
  if (ui_.SelectedRows(kWindow, 超级列表框2).empty()) return;
  OpenEditDialog(ui_, row, static_cast<EditMode>(column), this);
}

void Scanner::EditValue() {
  const std::vector<int> selected = ui_.SelectedRows(kWindow, 超级列表框2);
  if (selected.empty()) {
    ui_.ShowMessage("当前未选择列表");
    return;
  }
  int row = ui_.CurrentRow(kWindow, 超级列表框2);
  if (row < 0) row = selected.front();
  OpenEditDialog(ui_, row, EditMode::Value, this);
}

void Scanner::BrowseMemory() {
  const int row = ui_.CurrentRow(kWindow, 超级列表框2);
  if (row >= 0) OpenMemoryBrowser(ui_, row, this);
}

// --- rough text view ------------------------------------------------------------------------

void Scanner::ShowRoughText(std::string_view list, int row) {
  // Cleared first, so every early return below leaves the view empty instead of showing text from
  // an earlier row.
  ui_.SetText(kWindow, 编辑框1, "");
  if (row < 0) row = ui_.CurrentRow(kWindow, list);
  if (row < 0) return;
  engine::TargetAddress address = 0;
  if (list == 超级列表框2) {
    address = HexToAddress(ui_.Cell(kWindow, 超级列表框2, row, kAddress));
  } else {
    if (static_cast<std::size_t>(row) >= ResultCount()) return;
    address = ResultAddress(static_cast<std::size_t>(row));
  }
  // The length counts bytes, not characters: 20 shows at most 10 UTF-16 units. Empty or zero input
  // reads nothing.
  engine::ByteString bytes(LengthFrom(ui_.Text(kWindow, 编辑框6)));
  if (bytes.empty()) return;
  {
    // Saved rows are read from the current game, results from the game they were found in. The
    // inner block ends the process handle's scope before the text is set.
    engine::GameMemory target = MemoryOf(list == 超级列表框2 ? CurrentGame() : ResultsGame());
    engine::ScopedProcessHandle process(target, target.game().process);
    if (!process || !target.ReadProcessMemory(process.get(), address, bytes.data(), bytes.size()))
      std::fill(bytes.begin(), bytes.end(), 0);
  }
  ui_.SetText(kWindow, 编辑框1, Utf16ToGbkText(bytes));
}

// --- list threads ---------------------------------------------------------------------------
// Each works row by row through the row's id: one call reads the row whole, one call writes
// its cell, and a row removed in between is simply not found.

void Scanner::ForEachRowOfTheGame(bool locked, const RowAction& act) {
  // Takes the ids once, then fetches each row again just before acting on it. A row added
  // meanwhile waits for the next pass, and one removed or switched between locked and unlocked is
  // skipped. The locked argument splits the rows between the refresh and the lock writer.
  const std::vector<std::int64_t> ids = ui_.RowDataList(kWindow, 超级列表框2);
  engine::GameMemory target = MemoryOf(CurrentGame());
  if (ids.empty() || !target.Current()) return;
  engine::ScopedProcessHandle process(target, target.game().process);
  if (!process) return;
  for (std::int64_t id : ids) {
    // A row of an ended game is neither read nor written.
    if (GameOfRow(id) != target.game()) continue;
    const std::optional<ui::Ui::KeyedRow> row = ui_.RowWithData(kWindow, 超级列表框2, id);
    if (!row || row->checked != locked) continue;
    ValueType type;
    // A type cell that names no known type gives no read size or encoding, so the row is passed
    // over.
    if (!TypeFromSavedName(Cell(row->cells, kType), type)) continue;
    act(target, process.get(), id, type, row->cells);
  }
}

void Scanner::RefreshSavedPass() {
  // Unlocked rows only: the lock writer owns locked ones.
  ForEachRowOfTheGame(false, [this](engine::GameMemory& target, engine::ProcessHandle process, std::int64_t id,
                                    ValueType type, const std::vector<std::string>& cells) {
    engine::ByteString bytes(ReadSize(type, LengthFrom(Cell(cells, kLength))));
    if (!target.ReadProcessMemory(process, HexToAddress(Cell(cells, kAddress)), bytes.data(), bytes.size()))
      std::fill(bytes.begin(), bytes.end(), 0);
    // The row may have been locked since it was fetched. Writing only to an unchecked row keeps
    // this older reading from replacing the value the lock holds.
    ui_.SetCellOfData(kWindow, 超级列表框2, id, kValue, FormatValue(type, bytes), /*onlyUnchecked=*/true);
  });
}

// Derives the length cell from the value text, in rows of any game. Text and Bytes rows are left
// alone because their length is an input: RefreshSavedPass uses it as the read size, so
// overwriting it would change what is read.
void Scanner::KeepLengthsPass() {
  for (std::int64_t id : ui_.RowDataList(kWindow, 超级列表框2)) {
    const std::optional<ui::Ui::KeyedRow> row = ui_.RowWithData(kWindow, 超级列表框2, id);
    if (!row) continue;
    const std::string type = Cell(row->cells, kType);
    if (type == SavedTypeName(ValueType::Text) || type == SavedTypeName(ValueType::Bytes)) continue;
    ui_.SetCellOfData(kWindow, 超级列表框2, id, kLength, GbkLengthText(Cell(row->cells, kValue)));
  }
}

// Each ticked row writes the bytes its lock holds, in the lock's game. A box and a lock that
// disagree are settled on the window thread, where the buttons change both.
void Scanner::WriteLocksPass() {
  const std::vector<std::int64_t> ids = ui_.RowDataList(kWindow, 超级列表框2);
  if (ids.empty()) return;
  engine::GameMemory target = MemoryOf(CurrentGame());
  engine::ScopedProcessHandle process(target, target.game().process);
  for (std::int64_t id : ids) {
    const std::optional<HeldValue> lock = LockOf(id);
    const std::optional<ui::Ui::KeyedRow> row = ui_.RowWithData(kWindow, 超级列表框2, id);
    if (!row || (!row->checked && !lock)) continue;
    if (!row->checked || !lock || !HeldFor(*lock, row->cells)) {
      ui_.RunOnWindowThread([this, id] { SettleLock(id); });
      continue;
    }
    // A lock of an ended game writes nothing there.
    if (!process || lock->game != target.game()) continue;
    target.WriteProcessMemory(process.get(), lock->address, lock->bytes.data(), lock->bytes.size());
  }
}

}  // namespace scanner
