#pragma once
#include <windows.h>

#include <cstddef>
#include <string_view>

namespace host {

class HtmlView;

// The host's nine commands, registered in this order.
inline constexpr std::string_view kHostCommandNames[] = {
    "去掉边框", "加上边框", "清除白屏", "内存优化", "开启声音",
    "关闭声音", "可视真",   "跳转",     "刷新游戏",
};

// Registers the commands acting on `window` and `view`; both must outlive the message loop.
void RegisterHostCommands(HWND window, HtmlView& view);

}  // namespace host
