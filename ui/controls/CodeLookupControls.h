#pragma once
#include <string_view>

// The controls of 窗口_代码查询, each named once: the window table and every handler use these
// constants, so a misspelt control name does not compile.
namespace ui::code_lookup {

inline constexpr std::string_view 组合框1 = "组合框1";
inline constexpr std::string_view 组合框_选择 = "组合框_选择";
inline constexpr std::string_view 按钮1 = "按钮1";
inline constexpr std::string_view 编辑框_搜索 = "编辑框_搜索";
inline constexpr std::string_view 按钮2 = "按钮2";
inline constexpr std::string_view 分组框1 = "分组框1";
inline constexpr std::string_view 编辑框_代码 = "编辑框_代码";

}  // namespace ui::code_lookup
