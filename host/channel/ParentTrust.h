#pragma once
#include <cstdint>

namespace host {

// The parent this host takes commands from. Process ids are reused: a process listed as our
// parent that started after us cannot be the one that started us (it ended and another got
// its id), so no one is trusted then. A parent that has ended is trusted no longer either.
std::uint32_t TrustedParentId(std::uint32_t parentId, std::uint64_t parentStarted, std::uint64_t ownStarted,
                              bool parentAlive);

}  // namespace host
