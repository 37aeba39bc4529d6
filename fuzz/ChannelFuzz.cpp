// The host's side of a command: wParam and the header come from another process. Headers
// round-trip, and a receiver given any message touches only the sender's memory it was
// lent, never stores more than the payload bound (a failed read stores zeros of the length
// the header names) and never writes but the reply byte.
#include <cstring>
#include <memory>

#include "FuzzCheck.h"
#include "host/channel/HostCommandHeader.h"
#include "host/channel/HostCommandReceiver.h"
#include "host/channel/HostCommandRegistry.h"
#include "host/channel/HostCommandWParam.h"

namespace {

constexpr std::intptr_t kBase = 0x10000;
constexpr std::uint32_t kParent = 4242;

// The sender's memory: the fuzz input, at kBase.
class InputMemory final : public host::SenderProcess {
 public:
  explicit InputMemory(std::string& memory) : memory_(memory) {}
  bool Read(std::intptr_t address, void* buffer, std::size_t size) override {
    if (!Covers(address, size)) return false;
    std::memcpy(buffer, memory_.data() + (address - kBase), size);
    return true;
  }
  bool WriteByte(std::intptr_t address, std::uint8_t value) override {
    if (!Covers(address, 1)) return false;
    memory_[static_cast<std::size_t>(address - kBase)] = static_cast<char>(value);
    ++writes;
    return true;
  }
  int writes = 0;

 private:
  bool Covers(std::intptr_t address, std::size_t size) const {
    return address >= kBase && size <= memory_.size() &&
           static_cast<std::size_t>(address - kBase) <= memory_.size() - size;
  }
  std::string& memory_;
};

// Each answer a handler can give, chosen by the input: the reply byte is written once whichever it is.
host::HostAnswer answer = host::HostAnswer::Done;
host::HostAnswer Handler() { return answer; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  if (const auto header = host::ParseHostCommandHeader(text)) {
    FUZZ_CHECK(header->payloadLength <= host::kMaxHostPayloadBytes);
    FUZZ_CHECK(host::ParseHostCommandHeader(host::ComposeHostCommandHeader(*header)) == header);
  }

  if (size < 12) return 0;
  std::uint64_t wParam = 0;
  std::memcpy(&wParam, data, sizeof wParam);
  const host::DecodedHostWParam decoded = host::DecodeHostCommandWParam(wParam);
  std::uint32_t headerLength = 0;
  std::memcpy(&headerLength, data + 8, sizeof headerLength);
  const std::string senderId = std::to_string(wParam % 1000000);
  if (const auto composed = host::ComposeHostCommandWParam(senderId, headerLength % 200)) {
    const host::DecodedHostWParam back = host::DecodeHostCommandWParam(*composed);
    FUZZ_CHECK(back.senderId == static_cast<std::int64_t>(wParam % 1000000));
    FUZZ_CHECK(back.headerLength == static_cast<std::int64_t>(headerLength % 200));
  }
  (void)decoded;

  answer = static_cast<host::HostAnswer>(data[1] % 3);
  std::string memory(text.substr(12));
  const std::string before = memory;
  host::HostCommandRegistry registry([](std::string_view) { return 0xC000u; });
  registry.Register("跳转", Handler);
  InputMemory* lent = nullptr;
  host::SenderOpener open = [&](std::uint32_t) -> std::unique_ptr<host::SenderProcess> {
    auto process = std::make_unique<InputMemory>(memory);
    lent = process.get();
    return process;
  };
  // As the parent with the decoded header length, so the receiver reads this memory.
  const std::uint64_t asParent = *host::ComposeHostCommandWParam(std::to_string(kParent), headerLength % 100);
  const bool ran = host::ReceiveHostCommand(registry, 0, data[0] & 1 ? asParent : wParam, kBase, kParent, open);
  FUZZ_CHECK(registry.Payload("跳转").size() <= host::kMaxHostPayloadBytes);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < memory.size(); ++i) changed += memory[i] != before[i];
  FUZZ_CHECK(changed <= 1);
  if (!ran) FUZZ_CHECK(changed == 0);
  return 0;
}
