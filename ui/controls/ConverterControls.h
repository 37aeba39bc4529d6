#pragma once
#include <string_view>

// The controls of 窗口_互转换, each named once: the window table and every handler use these
// constants, so a misspelt control name does not compile.
namespace ui::converter {

inline constexpr std::string_view 单选框1 = "单选框1";
inline constexpr std::string_view 单选框2 = "单选框2";
inline constexpr std::string_view 标签1 = "标签1";
inline constexpr std::string_view 编辑框1 = "编辑框1";
inline constexpr std::string_view 标签2 = "标签2";
inline constexpr std::string_view 编辑框2 = "编辑框2";
inline constexpr std::string_view 按钮1 = "按钮1";
inline constexpr std::string_view 时钟1 = "时钟1";

}  // namespace ui::converter
