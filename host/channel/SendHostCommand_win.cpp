#include "host/channel/SendHostCommand.h"

#include <string>

#include "host/channel/HostCommandMessage.h"
#include "host/channel/HostCommandReceiver.h"
#include "host/channel/MessageId_win.h"

namespace {

// Computed once per process; concurrent first calls are serialised by the static's guard.
const std::string& SenderIdText() {
  static const std::string text = std::to_string(GetCurrentProcessId());
  return text;
}

}  // namespace

bool SendHostCommand(HWND window, std::string_view name, const ByteString& payload) {
  const UINT messageId = CommandMessageId(name);
  if (!IsWindow(window)) return false;
  if (messageId == 0) return false;

  std::uint8_t reply = kReplyWaiting;
  const auto message = ComposeHostCommand(SenderIdText(), &reply, payload);
  if (!message) return false;

  SendMessageW(window, messageId, message->wParam,
               reinterpret_cast<LPARAM>(message->header.data()));
  // The host wrote into this variable from outside while we were blocked.
  return *static_cast<volatile std::uint8_t*>(&reply) == kReplyRecognised;
}
