/*
 * Fills the modal edit window for a saved row and carries out its confirm. Open pins the game of
 * each row involved before showing the window, Created then shapes the controls for the mode, and
 * Ok either changes one cell through EditField or writes process memory through WriteValue. The
 * mode, row, owner and pinned games set by Open are the state those handlers share, so Open has to
 * fill them before the window appears. With an owner present, edits other than remarks are
 * reported back to it.
 */
#include "scanner/EditDialog.h"

#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"
#include "engine/TargetMemory.h"
#include "scanner/MemoryBrowserText.h"
#include "scanner/ScannerStatus.h"
#include "scanner/ValueCodec.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "ui/controls/EditDialogControls.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {
namespace {

constexpr std::string_view kDialog = ui::kEditDialogWindow;
constexpr std::string_view kScanner = ui::kScannerWindow;
constexpr std::string_view kSaved = ui::scanner::超级列表框2;

// Columns of the saved-address list; a mode edits the column of its own number.
constexpr int kAddressColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kLengthColumn = 3;
constexpr int kValueColumn = 4;

constexpr std::string_view kUnreadableValueText = "修改失败[数值与类型不符，未作修改]";
// Left without its closing bracket because WriteValue appends the count: two failed rows end the
// message with "2个地址未写入]".
constexpr std::string_view kUnwrittenValueText = "修改失败[地址无法写入或游戏已重新载入，";

struct ModeTexts {
  std::string_view title;
  std::string_view caption;
};

ModeTexts TextsOf(EditMode mode) {
  switch (mode) {
    case EditMode::Address: return {"岚澈—更改地址", "更改地址"};
    // No caption is needed here, as Created hides the label in this mode.
    case EditMode::Type: return {"岚澈—更改类型", ""};
    case EditMode::Length: return {"岚澈—更改长度", "更改长度"};
    case EditMode::Value: return {"岚澈—更改数值", "更改数值"};
    case EditMode::Remark: return {"岚澈—更改备注", "更改备注"};
  }
  return {};
}

// Said when an edit gives up the row's lock: the bytes it held belong to the old field.
std::string_view UnlockedText(int column) {
  // An empty result means the column's edit leaves the lock alone; EditField tests for exactly
  // that, so a new column that must unlock needs a text here.
  switch (column) {
    case kAddressColumn: return "已取消锁定[地址已更改，请重新锁定]";
    case kTypeColumn: return "已取消锁定[类型已更改，请重新锁定]";
    case kLengthColumn: return "已取消锁定[长度已更改，请重新锁定]";
  }
  return {};
}

}  // namespace

// Empty bytes serve as the failure sign for both an unknown type name and a refused text. The byte
// array branch returns directly, so its parser's own result stands and skips that check.
std::optional<engine::ByteString> SavedValueBytes(std::string_view type, std::string_view text) {
  engine::ByteString bytes;
  if (type == "文本") bytes = engine::GbkText(text);
  else if (type == "2字节") bytes = engine::Int16(text);
  else if (type == "4字节") bytes = engine::Int32(text);
  else if (type == "8字节") bytes = engine::Int64(text);
  else if (type == "双浮点数") bytes = engine::DecimalDouble(text);
  else if (type == "字节数组") return StrictHexBytes(text);
  else if (type == SavedTypeName(ValueType::FlashInt)) bytes = EncodeValue(ValueType::FlashInt, text);
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

void EditDialog::Open(ui::Ui& ui, int row, EditMode mode, SavedRowOwner* owner) {
  row_ = row;
  mode_ = mode;
  owner_ = owner;
  games_.clear();
  // Without an owner the game is taken once, so all rows share the same one even if the current
  // game changes during the loop.
  const engine::Game current = owner ? engine::Game{} : target_.Current();
  std::vector<int> rows = ui.SelectedRows(kScanner, kSaved);
  // The edited row need not be selected, so it is added; if it is, the map simply stores the same
  // key again.
  rows.push_back(row);
  for (int r : rows) {
    const std::int64_t id = ui.RowData(kScanner, kSaved, r);
    games_[id] = owner ? owner->GameOfRow(id) : current;
  }
  ui.ShowModal(kDialog);
  // Dropped once the modal call returns, so no pointer to the owner outlives the edit.
  owner_ = nullptr;
}

// A row that was not pinned, such as one selected after the opening, gets a default Game rather
// than the current one.
engine::Game EditDialog::GameOfRow(ui::Ui& ui, int row) const {
  const auto it = games_.find(ui.RowData(kScanner, kSaved, row));
  return it == games_.end() ? engine::Game{} : it->second;
}

void EditDialog::Created(ui::Ui& ui) {
  if (!mode_) return;  // shown on its own: the defined layout
  const ModeTexts texts = TextsOf(*mode_);
  ui.SetCaption(kDialog, texts.title);
  if (*mode_ == EditMode::Type) {
    ui.SetVisible(kDialog, ui::edit_dialog::编辑框1, false);
    ui.SetVisible(kDialog, ui::edit_dialog::透明标签2, false);
    ui.SetVisible(kDialog, ui::edit_dialog::透明标签3, true);
    ui.SetVisible(kDialog, ui::edit_dialog::组合框1, true);
    // Starts at the row's own type, so "确定" without a choice keeps it.
    ui.SetText(kDialog, ui::edit_dialog::组合框1, ui.Cell(kScanner, kSaved, row_, kTypeColumn));
  } else {
    ui.SetText(kDialog, ui::edit_dialog::透明标签2, texts.caption);
  }
}

void EditDialog::Ok(ui::Ui& ui) {
  if (mode_) {
    const std::string text = ui.Text(kDialog, ui::edit_dialog::编辑框1);
    // Guards the single-cell edits only; a value edit works on the selection and never reads row_.
    const bool rowExists = row_ >= 0 && row_ < ui.RowCount(kScanner, kSaved);
    switch (*mode_) {
      case EditMode::Address:
      case EditMode::Length:
      case EditMode::Remark:
        if (rowExists) EditField(ui, static_cast<int>(*mode_), text);
        break;
      case EditMode::Type: {
        const std::string type = ui.Text(kDialog, ui::edit_dialog::组合框1);
        if (rowExists && !type.empty()) EditField(ui, kTypeColumn, type);
        break;
      }
      case EditMode::Value:
        WriteValue(ui, text);
        break;
    }
  }
  ui.CloseWindow(kDialog);
}

void EditDialog::Cancel(ui::Ui& ui) { ui.CloseWindow(kDialog); }

void EditDialog::EditField(ui::Ui& ui, int column, const std::string& text) {
  // Confirming an unchanged text must neither unlock the row nor notify the owner.
  if (ui.Cell(kScanner, kSaved, row_, column) == text) return;
  // Unticked before the cell changes, so no lock pass writes the held bytes at the new field.
  const bool unlocked = !UnlockedText(column).empty() && ui.IsRowChecked(kScanner, kSaved, row_);
  if (unlocked) ui.SetRowChecked(kScanner, kSaved, row_, false);
  ui.SetCell(kScanner, kSaved, row_, column, text);
  // Comes after SetCell, so an owner that reads the row sees the new text.
  if (owner_ && column != static_cast<int>(EditMode::Remark))
    owner_->RowEdited(ui.RowData(kScanner, kSaved, row_), static_cast<EditMode>(column));
  if (unlocked) ShowScannerFailure(ui, UnlockedText(column));
}

void EditDialog::WriteValue(ui::Ui& ui, std::string_view text) {
  const std::vector<int> rows = ui.SelectedRows(kScanner, kSaved);
  if (rows.empty()) {
    ui.ShowMessage("当前未选择列表");
    return;
  }
  int unreadable = 0;
  int unwritten = 0;
  std::string outOfRange;  // why a number was refused, naming the range its type keeps
  for (int row : rows) {
    const std::vector<std::string> cells = ui.Row(kScanner, kSaved, row);
    // The value cell has index 4, so a row needs at least five cells; a shorter one is skipped
    // uncounted.
    if (cells.size() <= kValueColumn) continue;
    const std::optional<engine::ByteString> bytes = SavedValueBytes(cells[kTypeColumn], text);
    if (!bytes) {
      ValueType type;
      // `type` has no initial value and is read only when the name lookup succeeds.
      const std::string why = TypeFromSavedName(cells[kTypeColumn], type) ? RefusalOf(type, text) : std::string();
      if (why.empty()) ++unreadable;
      else outOfRange = why;
      continue;
    }
    // Each row in its own game, as pinned at the opening.
    const engine::Game game = GameOfRow(ui, row);
    engine::GameMemory memory = target_.Memory(game);
    // A row shows only a value its address really holds.
    if (!engine::WriteBytes(memory, game.process, ParseHexAddress(cells[kAddressColumn], memory.AddressBits()), *bytes)) {
      ++unwritten;
      continue;
    }
    ui.SetCell(kScanner, kSaved, row, kValueColumn, text);
    // A locked row holds the value typed from now on.
    if (owner_) owner_->ValueWritten(ui.RowData(kScanner, kSaved, row), game, *bytes);
  }
  // Failures are reported after the loop, at most one message per kind; rows already written keep
  // their new value.
  if (!outOfRange.empty()) ui.ShowMessage("修改失败[" + outOfRange + "，未作修改]");
  if (unreadable > 0) ui.ShowMessage(kUnreadableValueText);
  if (unwritten > 0) ui.ShowMessage(std::string(kUnwrittenValueText) + std::to_string(unwritten) + "个地址未写入]");
}

}  // namespace scanner
