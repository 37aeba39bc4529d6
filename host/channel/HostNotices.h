#pragma once
#include <cstdint>
#include <functional>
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

// A question the helper asks the host window while it takes a notice (a registered message,
// lParam the header's address in the host): is that header one of the host's notices that
// the helper may still take (NoticesUnderWay)? kNoticeUnderWay when it is, 0 otherwise. Any
// other bytes of that form in the host's memory are not, nor is a notice already taken.
inline constexpr const wchar_t* kHostNoticeQueryName = L"LancheHostNoticeUnderWay";
inline constexpr long kNoticeUnderWay = 1;

// Asks the host `hostId` (its window, as the helper holds it) whether the header at `header`
// in its memory is one of its notices the helper may still take.
using NoticeConfirmer = std::function<bool(std::uint32_t hostId, std::intptr_t header)>;

// The helper's side of a notice. `open` gives the memory of the host the message claims to
// come from, through the handle the helper holds of it (null when it holds no such running
// host). The notice is genuine only when that host's memory holds a well-formed header at
// `lParam` whose reply byte is waiting and the host confirms it as one of its notices; its
// reply byte is then set. The sender's id, or nothing.
std::optional<std::uint32_t> ReceiveHostNotice(std::uint64_t wParam, std::intptr_t lParam, const SenderOpener& open,
                                               const NoticeConfirmer& confirm);

}  // namespace host
