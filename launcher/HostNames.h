#pragma once
#include <string_view>

namespace launcher {

// How the helper finds its host: the file it writes and starts, and the title of the
// host's only window.
inline constexpr std::string_view kHostFileName = "岚澈_内嵌窗口.exe";
inline constexpr std::string_view kHostTitle = "岚澈_内嵌窗口";

// Where the host sits inside 窗口_主's client area, and its size when detached again
// (placed 50 pixels right and below 窗口_主's top left corner on the screen).
inline constexpr int kEmbeddedLeft = -1;
inline constexpr int kEmbeddedTop = -1;
inline constexpr int kEmbeddedWidth = 950;
inline constexpr int kEmbeddedHeight = 590;
inline constexpr int kDetachedOffset = 50;
inline constexpr int kDetachedWidth = 946;
inline constexpr int kDetachedHeight = 622;

}  // namespace launcher
