#pragma once
#include <string_view>

// The controls of 窗口_启动, each named once: the window table and every handler use these
// constants, so a misspelt control name does not compile.
namespace ui::start {

inline constexpr std::string_view 分组框1 = "分组框1";
inline constexpr std::string_view 编辑框1 = "编辑框1";
inline constexpr std::string_view 分组框2 = "分组框2";
inline constexpr std::string_view 编辑框4 = "编辑框4";
inline constexpr std::string_view 分组框5 = "分组框5";
inline constexpr std::string_view 超级链接框1 = "超级链接框1";
inline constexpr std::string_view 超级链接框2 = "超级链接框2";
inline constexpr std::string_view 超级链接框3 = "超级链接框3";
inline constexpr std::string_view 超级链接框4 = "超级链接框4";
inline constexpr std::string_view 分组框3 = "分组框3";
inline constexpr std::string_view 编辑框2 = "编辑框2";
inline constexpr std::string_view 分组框4 = "分组框4";
inline constexpr std::string_view 编辑框3 = "编辑框3";
inline constexpr std::string_view 分组框6 = "分组框6";
inline constexpr std::string_view 按钮1 = "按钮1";
inline constexpr std::string_view 按钮2 = "按钮2";
inline constexpr std::string_view 按钮4 = "按钮4";
inline constexpr std::string_view 按钮3 = "按钮3";
inline constexpr std::string_view 分组框7 = "分组框7";
inline constexpr std::string_view 标签1 = "标签1";
inline constexpr std::string_view 按钮5 = "按钮5";
inline constexpr std::string_view 按钮6 = "按钮6";

}  // namespace ui::start
