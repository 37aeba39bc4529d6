#include "scanner/EditDialog.h"

#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"
#include "engine/TargetMemory.h"
#include "scanner/MemoryBrowserText.h"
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
constexpr int kValueColumn = 4;

constexpr std::string_view kUnreadableValueText = "修改失败[数值与类型不符，未作修改]";
constexpr std::string_view kUnwrittenValueText = "修改失败[地址无法写入或游戏已重新载入，";

struct ModeTexts {
  std::string_view title;
  std::string_view caption;
};

ModeTexts TextsOf(EditMode mode) {
  switch (mode) {
    case EditMode::Address: return {"岚澈—更改地址", "更改地址"};
    case EditMode::Type: return {"岚澈—更改类型", ""};
    case EditMode::Length: return {"岚澈—更改长度", "更改长度"};
    case EditMode::Value: return {"岚澈—更改数值", "更改数值"};
    case EditMode::Remark: return {"岚澈—更改备注", "更改备注"};
  }
  return {};
}

}  // namespace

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

void EditDialog::Open(ui::Ui& ui, int row, EditMode mode) {
  row_ = row;
  mode_ = mode;
  game_ = target_.Current();
  ui.ShowModal(kDialog);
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
    const bool rowExists = row_ >= 0 && row_ < ui.RowCount(kScanner, kSaved);
    switch (*mode_) {
      case EditMode::Address:
      case EditMode::Length:
      case EditMode::Remark:
        if (rowExists) ui.SetCell(kScanner, kSaved, row_, static_cast<int>(*mode_), text);
        break;
      case EditMode::Type: {
        const std::string type = ui.Text(kDialog, ui::edit_dialog::组合框1);
        if (rowExists && !type.empty()) ui.SetCell(kScanner, kSaved, row_, kTypeColumn, type);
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

void EditDialog::WriteValue(ui::Ui& ui, std::string_view text) {
  const std::vector<int> rows = ui.SelectedRows(kScanner, kSaved);
  if (rows.empty()) {
    ui.ShowMessage("当前未选择列表");
    return;
  }
  engine::GameMemory memory = target_.Memory(game_);
  const std::uint32_t id = game_.process;
  int unreadable = 0;
  int unwritten = 0;
  for (int row : rows) {
    const std::vector<std::string> cells = ui.Row(kScanner, kSaved, row);
    if (cells.size() <= kValueColumn) continue;
    const std::optional<engine::ByteString> bytes = SavedValueBytes(cells[kTypeColumn], text);
    if (!bytes) {
      ++unreadable;
      continue;
    }
    // A row shows only a value its address really holds.
    if (!engine::WriteBytes(memory, id, ParseHexAddress(cells[kAddressColumn], memory.AddressBits()), *bytes)) {
      ++unwritten;
      continue;
    }
    // A locked row writes its "数值" text again and again: it must hold the new value.
    ui.SetCell(kScanner, kSaved, row, kValueColumn, text);
  }
  if (unreadable > 0) ui.ShowMessage(kUnreadableValueText);
  if (unwritten > 0) ui.ShowMessage(std::string(kUnwrittenValueText) + std::to_string(unwritten) + "个地址未写入]");
}

}  // namespace scanner
