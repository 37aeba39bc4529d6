#pragma once
#include <string_view>

// The controls of 窗口_更改, each named once: the window table and every handler use these
// constants, so a misspelt control name does not compile.
namespace ui::edit_dialog {

inline constexpr std::string_view 透明标签1 = "透明标签1";
inline constexpr std::string_view 透明标签2 = "透明标签2";
inline constexpr std::string_view 编辑框1 = "编辑框1";
inline constexpr std::string_view 透明标签3 = "透明标签3";
inline constexpr std::string_view 组合框1 = "组合框1";
inline constexpr std::string_view 按钮1 = "按钮1";
inline constexpr std::string_view 按钮2 = "按钮2";

}  // namespace ui::edit_dialog
