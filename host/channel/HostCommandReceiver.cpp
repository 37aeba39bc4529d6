#include "host/channel/HostCommandReceiver.h"

#include <algorithm>
#include <string_view>

#include "host/channel/HostCommandHeader.h"
#include "host/channel/HostCommandWParam.h"

namespace host {

bool ReceiveHostCommand(HostCommandRegistry& registry, std::size_t index, std::uint64_t wParam,
                        std::intptr_t lParam, std::uint32_t parentId, const SenderOpener& open) {
  const DecodedHostWParam decoded = DecodeHostCommandWParam(wParam);
  // An unknown parent (0) accepts nobody.
  if (parentId == 0 || decoded.senderId != static_cast<std::int64_t>(parentId)) return false;
  if (decoded.headerLength <= 0 ||
      decoded.headerLength > static_cast<std::int64_t>(kMaxHostHeaderBytes)) {
    return false;
  }

  auto sender = open(parentId);
  if (!sender) return false;

  char headerBytes[kMaxHostHeaderBytes] = {};
  const auto headerLength = static_cast<std::size_t>(decoded.headerLength);
  if (!sender->Read(lParam, headerBytes, headerLength)) return false;
  // The id in wParam is only claimed; a header that is not exactly what our sender writes
  // means the message did not come from it.
  const auto header = ParseHostCommandHeader(std::string_view(headerBytes, headerLength));
  if (!header) return false;

  // Only a byte that is waiting for the reply is overwritten, and only once it is known how
  // the command went.
  std::uint8_t reply = 0;
  const bool waiting = sender->Read(header->replyAddress, &reply, 1) && reply == kReplyWaiting;

  engine::ByteString payload(header->payloadLength, 0);
  if (!payload.empty() && !sender->Read(header->payloadAddress, payload.data(), payload.size())) {
    std::fill(payload.begin(), payload.end(), 0);
  }
  registry.StorePayload(index, std::move(payload));

  // The sender stays open through the handler: while it is held its id names no other process.
  const HostCommandHandler handler = registry.Handler(index);
  const HostAnswer answer = handler ? handler() : HostAnswer::Done;
  if (waiting && sender->Read(header->replyAddress, &reply, 1) && reply == kReplyWaiting) {
    sender->WriteByte(header->replyAddress, ReplyByteOf(answer));
  }
  return true;
}

}  // namespace host
