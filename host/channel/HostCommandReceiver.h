#pragma once
#include <cstddef>
#include <cstdint>

#include "host/channel/HostCommandRegistry.h"
#include "host/channel/HostReply.h"
#include "host/channel/SenderProcess.h"

namespace host {

// The reply byte holds kReplyWaiting while the sender waits. Once the handler has run, the
// receiver puts its answer there: kReplyRecognised when it was done (the one answer of every
// command but the game speed), kReplyRefused or kReplyUnavailable when it was not.
inline constexpr std::uint8_t kReplyWaiting = 0x01;
inline constexpr std::uint8_t kReplyRecognised = 0x02;
inline constexpr std::uint8_t kReplyRefused = 0x03;
inline constexpr std::uint8_t kReplyUnavailable = 0x04;

constexpr std::uint8_t ReplyByteOf(HostAnswer answer) {
  switch (answer) {
    case HostAnswer::Refused: return kReplyRefused;
    case HostAnswer::Unavailable: return kReplyUnavailable;
    case HostAnswer::Done: break;
  }
  return kReplyRecognised;
}

// What the sender makes of its reply byte after the send returned; a byte still waiting (or
// anything else) means no host command of that name read it.
constexpr HostReply ReplyOfByte(std::uint8_t reply) {
  switch (reply) {
    case kReplyRecognised: return HostReply::Recognised;
    case kReplyRefused: return HostReply::Refused;
    case kReplyUnavailable: return HostReply::Unavailable;
    default: return HostReply::NotRecognised;
  }
}

// Acts on one message that matched entry `index` of the registry: checks the sender against
// `parentId`, reads the header, stores the payload, runs the handler and then writes its
// answer into the reply byte, so that the sender learns what was done, not only that the
// command arrived. Returns true when the handler ran. A message from any process but the
// parent, with a header length beyond kMaxHostHeaderBytes, from a sender that cannot be
// opened or whose header does not parse changes nothing, in this process or the sender.
bool ReceiveHostCommand(HostCommandRegistry& registry, std::size_t index, std::uint64_t wParam,
                        std::intptr_t lParam, std::uint32_t parentId, const SenderOpener& open);

}  // namespace host
