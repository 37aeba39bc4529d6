#pragma once
#include <string_view>

namespace ui {
class Ui;
}

// The two windows the saved-address list of 窗口_扫描器 opens.
namespace scanner {

// What 窗口_更改 edits in the saved row.
enum class EditMode { Address = 1, Type = 2, Length = 3, Value = 4, Remark = 5 };

// Opens 窗口_更改 for `row` of the saved-address list in `mode`.
void OpenEditDialog(ui::Ui& ui, int row, EditMode mode);
// Opens 窗口_内存浏览 at the address text of the saved row `row`.
void OpenMemoryBrowser(ui::Ui& ui, int row);

}  // namespace scanner
