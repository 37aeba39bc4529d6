/*
 * Holds the lookup keys for the controls of this window as compile-time constants. Each is passed
 * as the control argument of a Ui call next to the window's name, and the match is on the exact
 * text. Since they are inline, every source file that includes them shares one object for each
 * name.
 */
#pragma once
#include <string_view>

// The controls of 窗口_扫描器, each named once: the window table and every handler use these
// constants, so a misspelt control name does not compile.
namespace ui::scanner {

inline constexpr std::string_view 分组框2 = "分组框2";
inline constexpr std::string_view 透明标签1 = "透明标签1";
inline constexpr std::string_view 透明标签3 = "透明标签3";
inline constexpr std::string_view 透明标签2 = "透明标签2";
inline constexpr std::string_view 进度条1 = "进度条1";
inline constexpr std::string_view 按钮_首次搜索 = "按钮_首次搜索";
inline constexpr std::string_view 按钮_再次搜索 = "按钮_再次搜索";
inline constexpr std::string_view 按钮_结束搜索 = "按钮_结束搜索";
// 标签 and 透明标签 are separate series: 标签1 and 透明标签1 both exist here and are different controls.
inline constexpr std::string_view 标签3 = "标签3";
inline constexpr std::string_view 搜索内容 = "搜索内容";
inline constexpr std::string_view 标签4 = "标签4";
inline constexpr std::string_view 搜索类型 = "搜索类型";
inline constexpr std::string_view 搜索方式 = "搜索方式";
inline constexpr std::string_view 搜索上限 = "搜索上限";
inline constexpr std::string_view 分组框1 = "分组框1";
inline constexpr std::string_view 单选框1 = "单选框1";
inline constexpr std::string_view 单选框2 = "单选框2";
inline constexpr std::string_view 选择框1 = "选择框1";
inline constexpr std::string_view 标签1 = "标签1";
inline constexpr std::string_view 起始地址 = "起始地址";
inline constexpr std::string_view 标签2 = "标签2";
inline constexpr std::string_view 结束地址 = "结束地址";
// The memory_browser namespace has the same text for a control of its own. The window name passed
// with it decides which list is meant, so mixing up the windows still compiles.
inline constexpr std::string_view 超级列表框1 = "超级列表框1";
inline constexpr std::string_view 按钮1 = "按钮1";
inline constexpr std::string_view 按钮2 = "按钮2";
inline constexpr std::string_view 按钮3 = "按钮3";
inline constexpr std::string_view 按钮_下拉按钮 = "按钮_下拉按钮";
inline constexpr std::string_view 分组框4 = "分组框4";
inline constexpr std::string_view 透明标签4 = "透明标签4";
inline constexpr std::string_view 编辑框2 = "编辑框2";
inline constexpr std::string_view 透明标签5 = "透明标签5";
inline constexpr std::string_view 类型 = "类型";
inline constexpr std::string_view 透明标签6 = "透明标签6";
inline constexpr std::string_view 编辑框3 = "编辑框3";
inline constexpr std::string_view 按钮4 = "按钮4";
inline constexpr std::string_view 分组框3 = "分组框3";
// Declared after 编辑框2 and 编辑框3; the number is part of the name and says nothing about order.
inline constexpr std::string_view 编辑框1 = "编辑框1";
inline constexpr std::string_view 超级列表框2 = "超级列表框2";
inline constexpr std::string_view 按钮_删除列表 = "按钮_删除列表";
inline constexpr std::string_view 按钮5 = "按钮5";
inline constexpr std::string_view 按钮6 = "按钮6";
inline constexpr std::string_view 按钮7 = "按钮7";
inline constexpr std::string_view 按钮8 = "按钮8";
inline constexpr std::string_view 透明标签7 = "透明标签7";
inline constexpr std::string_view 编辑框4 = "编辑框4";
inline constexpr std::string_view 透明标签8 = "透明标签8";
inline constexpr std::string_view 编辑框5 = "编辑框5";
inline constexpr std::string_view 透明标签9 = "透明标签9";
inline constexpr std::string_view 编辑框6 = "编辑框6";
inline constexpr std::string_view 按钮9 = "按钮9";

}  // namespace ui::scanner
