#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ByteString.h"

namespace host {

// What a sender puts into one command message: the header text (lParam points at its
// bytes) and wParam. The reply byte and the payload must stay where they are until the
// send returns.
struct HostCommandMessage {
  std::string header;
  std::uint32_t wParam = 0;
};

// nullopt when wParam cannot be composed (see ComposeHostCommandWParam).
std::optional<HostCommandMessage> ComposeHostCommand(std::string_view senderIdText,
                                                     const std::uint8_t* replyByte,
                                                     const engine::ByteString& payload);

}  // namespace host
