#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace host {

// The memory of the process that sent a command, as the receiver sees it: it reads the
// header and payload from there and writes the reply byte back.
class SenderProcess {
 public:
  virtual ~SenderProcess() = default;
  virtual bool Read(std::intptr_t address, void* buffer, std::size_t size) = 0;
  virtual bool WriteByte(std::intptr_t address, std::uint8_t value) = 0;
};

// Opens a sender by process id; null when it cannot be opened.
using SenderOpener = std::function<std::unique_ptr<SenderProcess>(std::uint32_t processId)>;

}  // namespace host
