#pragma once
#include <cstddef>
#include <cstdint>

#include "host/channel/HostCommandRegistry.h"
#include "host/channel/SenderProcess.h"

namespace host {

// The reply byte holds kReplyWaiting while the sender waits and kReplyRecognised once the
// receiver has recognised the command and decoded its header.
inline constexpr std::uint8_t kReplyWaiting = 0x01;
inline constexpr std::uint8_t kReplyRecognised = 0x02;

// Acts on one message that matched entry `index` of the registry: checks the sender against
// `parentId`, reads the header, acknowledges, stores the payload and runs the handler.
// Returns true when the handler ran. A message from any process but the parent, with a
// header length beyond kMaxHostHeaderBytes, from a sender that cannot be opened or whose
// header does not parse changes nothing, in this process or the sender.
bool ReceiveHostCommand(HostCommandRegistry& registry, std::size_t index, std::uint64_t wParam,
                        std::intptr_t lParam, std::uint32_t parentId, const SenderOpener& open);

}  // namespace host
