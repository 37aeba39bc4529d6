#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ByteString.h"
#include "scanner/ScannerDialogs.h"

namespace ui {
class Ui;
}

namespace scanner {

// The bytes a value text stands for in a saved row of the given type name ("文本",
// "2字节", "4字节", "8字节", "双浮点数", "字节数组", "Flash整数"); nothing for an unknown
// type, for hexadecimal that is not blank-separated byte pairs, for a Flash整数 its atom
// cannot keep, or for an empty text.
std::optional<engine::ByteString> SavedValueBytes(std::string_view type, std::string_view text);

// 窗口_更改: edits one field of a saved row, or, for the value, the memory of every
// selected saved row, each in its own game. One dialog at a time (it is modal). An edit of
// a locked row's address, type or length unlocks the row and says so.
class EditDialog {
 public:
  explicit EditDialog(DialogTarget target) : target_(std::move(target)) {}

  // Shows the dialog for `row` in `mode`; returns when it has closed.
  void Open(ui::Ui& ui, int row, EditMode mode, SavedRowOwner* owner = nullptr);

  // Handlers of the window's events.
  void Created(ui::Ui& ui);
  void Ok(ui::Ui& ui);
  void Cancel(ui::Ui& ui);

 private:
  void WriteValue(ui::Ui& ui, std::string_view text);
  void EditField(ui::Ui& ui, int column, const std::string& text);
  engine::Game GameOfRow(ui::Ui& ui, int row) const;

  DialogTarget target_;
  SavedRowOwner* owner_ = nullptr;
  // The game of each row, pinned at the opening: a reload while the dialog is open makes
  // its write a refused one, never one into the new page.
  std::map<std::int64_t, engine::Game> games_;
  int row_ = -1;
  std::optional<EditMode> mode_;
};

}  // namespace scanner
