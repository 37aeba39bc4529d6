#pragma once
#include <string_view>

// The controls of 窗口_内存浏览, each named once: the window table and every handler use these
// constants, so a misspelt control name does not compile.
namespace ui::memory_browser {

inline constexpr std::string_view 超级列表框1 = "超级列表框1";
inline constexpr std::string_view 编辑框1 = "编辑框1";

}  // namespace ui::memory_browser
