#pragma once
#include <optional>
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
// selected saved row. One dialog at a time (it is modal).
class EditDialog {
 public:
  explicit EditDialog(DialogTarget target) : target_(std::move(target)) {}

  // Shows the dialog for `row` in `mode`; returns when it has closed.
  void Open(ui::Ui& ui, int row, EditMode mode);

  // Handlers of the window's events.
  void Created(ui::Ui& ui);
  void Ok(ui::Ui& ui);
  void Cancel(ui::Ui& ui);

 private:
  void WriteValue(ui::Ui& ui, std::string_view text);

  DialogTarget target_;
  engine::Game game_;  // current when the dialog opened
  int row_ = -1;
  std::optional<EditMode> mode_;
};

}  // namespace scanner
