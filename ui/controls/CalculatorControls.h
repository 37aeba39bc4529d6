/*
 * Gives the code one spelling for each control name of this window. A constant's text equals its
 * identifier, and that text is the key by which the Ui methods find a control, so the two should
 * be changed together. The views point at string literals, which live as long as the program, so
 * they can be stored and passed freely.
 */
#pragma once
#include <string_view>

// The controls of 窗口_极限计算, each named once: the window table and every handler use these
// constants, so a misspelt control name does not compile.
namespace ui::calculator {

// Unique within this window and no further: the scanner, start and code_lookup namespaces have a
// 分组框1 too. Pulling two of them into one scope with using directives makes the bare name
// ambiguous.
inline constexpr std::string_view 分组框1 = "分组框1";
inline constexpr std::string_view 祁水 = "祁水";
inline constexpr std::string_view 琉璃 = "琉璃";
inline constexpr std::string_view 若禅 = "若禅";
inline constexpr std::string_view 夷图 = "夷图";
inline constexpr std::string_view 花宴 = "花宴";
// The ending 1 makes this a different control from 祁水; the four names that follow pair with theirs
// in the same way.
inline constexpr std::string_view 祁水1 = "祁水1";
inline constexpr std::string_view 琉璃1 = "琉璃1";
inline constexpr std::string_view 若禅1 = "若禅1";
inline constexpr std::string_view 夷图1 = "夷图1";
inline constexpr std::string_view 花宴1 = "花宴1";
inline constexpr std::string_view 斗战 = "斗战";
inline constexpr std::string_view 金身 = "金身";
inline constexpr std::string_view 旃檀 = "旃檀";
inline constexpr std::string_view 净坛 = "净坛";
inline constexpr std::string_view 斗战1 = "斗战1";
inline constexpr std::string_view 金身1 = "金身1";
inline constexpr std::string_view 旃檀1 = "旃檀1";
inline constexpr std::string_view 净坛1 = "净坛1";
inline constexpr std::string_view 分组框3 = "分组框3";
inline constexpr std::string_view 透明标签1 = "透明标签1";
inline constexpr std::string_view 分组框2 = "分组框2";
inline constexpr std::string_view 透明标签2 = "透明标签2";
inline constexpr std::string_view 透明标签3 = "透明标签3";
inline constexpr std::string_view 透明标签4 = "透明标签4";
inline constexpr std::string_view 透明标签5 = "透明标签5";
inline constexpr std::string_view 透明标签6 = "透明标签6";
// Numbers do not follow the order of declaration, here 8 before 7, so a control must not be worked
// out from its position.
inline constexpr std::string_view 透明标签8 = "透明标签8";
inline constexpr std::string_view 透明标签7 = "透明标签7";
inline constexpr std::string_view 编辑框1 = "编辑框1";
inline constexpr std::string_view 编辑框2 = "编辑框2";
inline constexpr std::string_view 编辑框3 = "编辑框3";
inline constexpr std::string_view 编辑框4 = "编辑框4";
inline constexpr std::string_view 按钮19 = "按钮19";
inline constexpr std::string_view 编辑框5 = "编辑框5";
inline constexpr std::string_view 编辑框6 = "编辑框6";
inline constexpr std::string_view 编辑框7 = "编辑框7";
inline constexpr std::string_view 按钮20 = "按钮20";
inline constexpr std::string_view 编辑框11 = "编辑框11";
inline constexpr std::string_view 编辑框12 = "编辑框12";
inline constexpr std::string_view 编辑框8 = "编辑框8";
inline constexpr std::string_view 按钮21 = "按钮21";
inline constexpr std::string_view 编辑框16 = "编辑框16";
inline constexpr std::string_view 编辑框19 = "编辑框19";
inline constexpr std::string_view 编辑框9 = "编辑框9";
inline constexpr std::string_view 按钮22 = "按钮22";
inline constexpr std::string_view 编辑框17 = "编辑框17";
inline constexpr std::string_view 编辑框13 = "编辑框13";
inline constexpr std::string_view 编辑框21 = "编辑框21";
inline constexpr std::string_view 编辑框20 = "编辑框20";
inline constexpr std::string_view 按钮23 = "按钮23";
inline constexpr std::string_view 编辑框18 = "编辑框18";
inline constexpr std::string_view 编辑框14 = "编辑框14";
inline constexpr std::string_view 编辑框15 = "编辑框15";
inline constexpr std::string_view 编辑框10 = "编辑框10";
inline constexpr std::string_view 按钮24 = "按钮24";
inline constexpr std::string_view 按钮25 = "按钮25";
inline constexpr std::string_view 时钟1 = "时钟1";

}  // namespace ui::calculator
