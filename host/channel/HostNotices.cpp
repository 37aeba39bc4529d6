#include "host/channel/HostNotices.h"

#include <limits>

#include "host/channel/HostCommandHeader.h"
#include "host/channel/HostCommandReceiver.h"
#include "host/channel/HostCommandWParam.h"

namespace host {

std::optional<std::uint32_t> ReceiveHostNotice(std::uint64_t wParam, std::intptr_t lParam, const SenderOpener& open,
                                               const NoticeConfirmer& confirm) {
  const DecodedHostWParam decoded = DecodeHostCommandWParam(wParam);
  if (decoded.senderId <= 0 || decoded.senderId > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  if (decoded.headerLength <= 0 || decoded.headerLength > static_cast<std::int64_t>(kMaxHostHeaderBytes))
    return std::nullopt;
  const auto id = static_cast<std::uint32_t>(decoded.senderId);
  auto sender = open(id);
  if (!sender) return std::nullopt;
  char headerBytes[kMaxHostHeaderBytes] = {};
  const auto headerLength = static_cast<std::size_t>(decoded.headerLength);
  if (!sender->Read(lParam, headerBytes, headerLength)) return std::nullopt;
  const auto header = ParseHostCommandHeader(std::string_view(headerBytes, headerLength));
  if (!header) return std::nullopt;
  std::uint8_t reply = 0;
  if (!sender->Read(header->replyAddress, &reply, 1) || reply != kReplyWaiting) return std::nullopt;
  // Whoever can read the host's memory can find a header there and point at it: only the host
  // knows which of its headers belong to a notice it sent.
  if (!confirm || !confirm(id, lParam)) return std::nullopt;
  sender->WriteByte(header->replyAddress, kReplyRecognised);
  return id;
}

}  // namespace host
