#include "host/channel/SendHostCommand.h"

#include <memory>
#include <optional>
#include <string>

#include "host/channel/HostCommandMessage.h"
#include "host/channel/HostCommandReceiver.h"
#include "host/channel/MessageId_win.h"

namespace host {

namespace {

// Computed once per process; concurrent first calls are serialised by the static's guard.
const std::string& SenderIdText() {
  static const std::string text = std::to_string(GetCurrentProcessId());
  return text;
}

}  // namespace

HostReply SendHostCommandReply(HWND window, std::string_view name, const engine::ByteString& payload, unsigned timeoutMs) {
  return SendHostCommandReply(window, name, payload, timeoutMs, nullptr);
}

HostReply SendHostCommandReply(HWND window, std::string_view name, const engine::ByteString& payload,
                               unsigned timeoutMs, const SendObserver& observe) {
  const UINT messageId = CommandMessageId(name);
  if (!IsWindow(window)) return HostReply::NoWindow;
  if (messageId == 0) return HostReply::NotRecognised;

  // What the host reads and writes in this process. A host that answers after the timeout
  // still reads the header and payload and writes the reply byte at the addresses it was
  // given, so after a timeout these are left in place for good (a few bytes per hung send).
  struct InFlight {
    std::uint8_t reply = kReplyWaiting;
    engine::ByteString payload;
    std::optional<HostCommandMessage> message;
  };
  auto flight = std::make_unique<InFlight>();
  flight->payload = payload;
  flight->message = ComposeHostCommand(SenderIdText(), &flight->reply, flight->payload);
  if (!flight->message) return HostReply::NotRecognised;

  DWORD_PTR result = 0;
  const auto header = reinterpret_cast<std::intptr_t>(flight->message->header.data());
  const volatile std::uint8_t* reply = &flight->reply;
  if (observe) observe(header, reply, std::nullopt);
  // SMTO_NORMAL: while it waits this thread answers what is sent to it, the receiver's
  // questions about this very send among them.
  const LRESULT sent = SendMessageTimeoutW(window, messageId, flight->message->wParam, static_cast<LPARAM>(header),
                                           SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &result);
  HostReply outcome = HostReply::NoWindow;
  if (sent == 0) {
    if (IsWindow(window)) {
      (void)flight.release();
      outcome = HostReply::TimedOut;
    }
  } else {
    // The host wrote into this variable from outside while we were blocked.
    outcome = ReplyOfByte(*reply);
  }
  if (observe) observe(header, reply, outcome);
  return outcome;
}

bool SendHostCommand(HWND window, std::string_view name, const engine::ByteString& payload) {
  return SendHostCommandReply(window, name, payload) == HostReply::Recognised;
}

}  // namespace host
