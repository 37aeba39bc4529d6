#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/channel/SenderProcess.h"

namespace host {

// What the host tells the helper of its own accord, in the command channel's format the
// other way round: the host sends, and the helper's notice window (a message-only window of
// this class in the helper's process) reads the header from the host's memory. Not one of
// the helper's commands: the host registers no handler under this name.
inline constexpr std::string_view kPageLoadNotice = "游戏页面载入";
inline constexpr const wchar_t* kHelperNoticeClass = L"LancheHelperNotices";
// The host waits this long at most for the helper to take note before the page goes on.
inline constexpr unsigned kPageLoadNoticeTimeoutMs = 2000;

// The helper's side of a notice. `open` gives the memory of the host the message claims to
// come from, through the handle the helper holds of it (null when it holds no such running
// host). The notice is genuine only when that host's memory holds a well-formed header at
// `lParam`; its reply byte is then set. The sender's id, or nothing.
std::optional<std::uint32_t> ReceiveHostNotice(std::uint64_t wParam, std::intptr_t lParam, const SenderOpener& open);

}  // namespace host
