#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Which process a process id names: ids are reused once a process has ended, so the host is
// known by its id together with its start time and image name, as found at discovery.
struct ProcessIdentity {
  std::uint32_t id = 0;
  std::uint64_t started = 0;  // the system's creation time of the process, in its own units
  std::string image;          // the executable's file name, without its folder
  bool operator==(const ProcessIdentity&) const = default;
};

// What the system says of the process running under `id` now; nothing when there is none
// or it cannot be asked.
std::optional<ProcessIdentity> CurrentIdentity(std::uint32_t id);

// The host as discovered: every later open of its id must find that same process. An id of
// 0, or one whose process cannot be asked, forgets the pin.
void PinTargetIdentity(std::uint32_t id);
void PinTargetIdentity(const ProcessIdentity& identity);
void ForgetTargetIdentity();

// False only when `id` is the pinned one and `now` (what the opened process says of itself)
// is missing or a different process: a later process that reuses the id is never touched.
bool MatchesPinnedIdentity(std::uint32_t id, const std::optional<ProcessIdentity>& now);

}  // namespace engine
