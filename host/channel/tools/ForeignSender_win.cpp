#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "host/channel/HostCommandMessage.h"
#include "host/channel/HostCommandReceiver.h"
#include "host/channel/MessageId_win.h"
#include "host/channel/SendHostCommand.h"

// A second sender for the channel tests: sends one command to a host window from a
// process that did not start it. With a claimed id it composes wParam with that id
// instead of its own, as a forger would.
// Usage: host_foreign_sender <window> <command> <payload> [claimed process id]
// Exit code: 1 when the host recognised the command, 0 when not, 2 on bad usage.
namespace {

std::string Utf8(const wchar_t* wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4 && argc != 5) return 2;
  const auto window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::wcstoull(argv[1], nullptr, 10)));
  const std::string name = Utf8(argv[2]);
  const std::string text = Utf8(argv[3]);
  const engine::ByteString payload(text.begin(), text.end());
  if (argc == 4) return host::SendHostCommand(window, name, payload) ? 1 : 0;

  std::uint8_t reply = host::kReplyWaiting;
  const auto message = host::ComposeHostCommand(Utf8(argv[4]), &reply, payload);
  if (!message) return 2;
  SendMessageW(window, host::CommandMessageId(name), message->wParam,
               reinterpret_cast<LPARAM>(message->header.data()));
  return *static_cast<volatile std::uint8_t*>(&reply) == host::kReplyRecognised ? 1 : 0;
}
