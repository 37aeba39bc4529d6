#pragma once
#include <string_view>

namespace host {

// The class of the host's only window (plain ASCII). The helper embeds a window of this
// class only, never another window that merely carries the host's title.
inline constexpr std::string_view kHostWindowClass = "LancheHostWindow";

}  // namespace host
