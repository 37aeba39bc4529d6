/*
 * Composes a command in two steps that depend on each other: the header text comes first, because
 * wParam carries that text's length. The header holds only the addresses of the reply byte and
 * payload; no payload bytes are copied into the message.
 */
#include "host/channel/HostCommandMessage.h"

#include "host/channel/HostCommandHeader.h"
#include "host/channel/HostCommandWParam.h"

namespace host {

std::optional<HostCommandMessage> ComposeHostCommand(std::string_view senderIdText,
                                                     const std::uint8_t* replyByte,
                                                     const engine::ByteString& payload) {
  HostCommandMessage message;
  message.header = ComposeHostCommandHeader({reinterpret_cast<std::intptr_t>(replyByte),
                                             payload.size(),
                                             reinterpret_cast<std::intptr_t>(payload.data())});
  const auto wParam = ComposeHostCommandWParam(senderIdText, message.header.size());
  if (!wParam) return std::nullopt;
  message.wParam = *wParam;
  return message;
}

}  // namespace host
