#include "host/channel/HostWindowProc.h"

#include <memory>

#include "host/channel/HostCommandReceiver.h"
#include "host/channel/MessageId_win.h"
#include "host/channel/ParentProcess_win.h"
#include "host/channel/ParentTrust.h"
#include "common/win/Owned.h"

namespace host {

namespace {

HostCommandRegistry& Registry() {
  static HostCommandRegistry registry(CommandMessageId);
  return registry;
}

WNDPROC previousProc = nullptr;
std::uint32_t parentId = 0;
// Held for the host's whole life: while it is open the system gives the parent's id to no
// other process, so a sender with that id is the parent itself.
HANDLE parentProcess = nullptr;

std::uint64_t StartTime(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!process || !GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return static_cast<std::uint64_t>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
}

bool ParentAlive() { return parentProcess && WaitForSingleObject(parentProcess, 0) == WAIT_TIMEOUT; }

// The parent as found at start, checked to be the process that started us.
void PinParent() {
  const std::uint32_t listed = ParentProcessId();
  parentProcess = listed ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, listed) : nullptr;
  parentId = TrustedParentId(listed, StartTime(parentProcess), StartTime(GetCurrentProcess()), ParentAlive());
}

class Win32SenderProcess final : public SenderProcess {
 public:
  explicit Win32SenderProcess(win::Handle process) : process_(std::move(process)) {}
  bool Read(std::intptr_t address, void* buffer, std::size_t size) override {
    SIZE_T done = 0;
    return ReadProcessMemory(process_.Get(), reinterpret_cast<LPCVOID>(address), buffer, size, &done) &&
           done == size;
  }
  bool WriteByte(std::intptr_t address, std::uint8_t value) override {
    SIZE_T done = 0;
    return WriteProcessMemory(process_.Get(), reinterpret_cast<LPVOID>(address), &value, 1, &done) &&
           done == 1;
  }

 private:
  win::Handle process_;
};

std::unique_ptr<SenderProcess> OpenSender(std::uint32_t processId) {
  // Only what reading the header and payload and writing the reply byte need.
  win::Handle process(OpenProcess(PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION |
                                       PROCESS_QUERY_INFORMATION,
                                   FALSE, processId));
  if (!process) return nullptr;
  return std::make_unique<Win32SenderProcess>(std::move(process));
}

// The header lives in the sender's memory only while the sender is blocked in a send from
// another thread; posted and notify messages carry no such guarantee and are not acted on.
bool IsBlockingSendFromElsewhere() {
  const DWORD how = InSendMessageEx(nullptr);
  return (how & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) == ISMEX_SEND;
}

}  // namespace

bool RegisterHostCommand(std::string_view name, HostCommandHandler handler) {
  return Registry().Register(name, handler);
}

engine::ByteString HostCommandPayload(std::string_view name) { return Registry().Payload(name); }

bool InstallHostWindowProc(HWND window) {
  PinParent();
  const LONG_PTR previous =
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostWindowProc));
  if (previous == 0) return false;
  previousProc = reinterpret_cast<WNDPROC>(previous);
  return true;
}

std::uint32_t HostParentId() { return ParentAlive() ? parentId : 0; }

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto index = Registry().Find(message); index && IsBlockingSendFromElsewhere()) {
    ReceiveHostCommand(Registry(), *index, wParam, static_cast<std::intptr_t>(lParam),
                       ParentAlive() ? parentId : 0, OpenSender);
  }
  return CallWindowProcW(previousProc, window, message, wParam, lParam);
}

}  // namespace host
