#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

// The process id of the running game host: written by the launcher when it finds (or
// finds again) the host, read by every memory operation; 0 while no host is known.
// One 32-bit word shared by the window thread and the workers.
inline std::atomic<std::uint32_t>& TargetProcessId() {
  static std::atomic<std::uint32_t> id{0};
  return id;
}

}  // namespace engine
