#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/ByteString.h"
#include "host/channel/HostReply.h"

namespace host {

// Sends the command `name` (UTF-8) with `payload` to a host window and waits until the
// host's window procedure has returned. True when the host carried the command out. False,
// without sending, when the window is gone or this process's id is too long for wParam.
// The send waits at most `timeoutMs` and gives up at once on a host the system deems hung.
bool SendHostCommand(HWND window, std::string_view name, const engine::ByteString& payload);
HostReply SendHostCommandReply(HWND window, std::string_view name, const engine::ByteString& payload,
                               unsigned timeoutMs = kHostReplyTimeoutMs);
// The same, telling `underWay` the address of the header in this process just before the
// message goes (true) and once the send has returned, whatever its outcome (false): so the
// sender can answer whether a header it is asked about is one of its sends now.
HostReply SendHostCommandReply(HWND window, std::string_view name, const engine::ByteString& payload,
                               unsigned timeoutMs,
                               const std::function<void(std::intptr_t header, bool underWay)>& underWay);

}  // namespace host
