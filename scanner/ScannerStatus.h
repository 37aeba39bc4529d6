#pragma once
#include <string_view>

namespace ui {
class Ui;
}

// 透明标签1, the scanner window's one line of words: the count of a search, or what the window
// could not do and why, in the failure colour until the next count.
namespace scanner {

void ShowScannerLine(ui::Ui& ui, std::string_view text);
void ShowScannerFailure(ui::Ui& ui, std::string_view text);

}  // namespace scanner
