#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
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
// The same, telling `observe` where the header and the reply byte of the send are just before
// the message goes (no reply yet) and once the send has returned, with its outcome: so the
// sender can answer whether a header it is asked about is one of its sends. After a timeout
// both stay where they are for good.
using SendObserver =
    std::function<void(std::intptr_t header, const volatile std::uint8_t* reply, std::optional<HostReply> returned)>;
HostReply SendHostCommandReply(HWND window, std::string_view name, const engine::ByteString& payload,
                               unsigned timeoutMs, const SendObserver& observe);

}  // namespace host
