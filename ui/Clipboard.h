#pragma once
#include <string_view>

#include "ui/Ui.h"

namespace ui {

inline constexpr std::string_view kClipboardTakenText = "复制失败[剪贴板正被其他程序占用，请稍后再试]";

// The copy buttons of the utility windows: puts the text on the clipboard for `window`;
// when another program holds the clipboard, a box says so. False then.
bool CopyToClipboard(Ui& ui, std::string_view window, std::string_view text);

}  // namespace ui
