/*
 * Reduces the parent checks to one id or 0; equal start times still pass, a parent start time of 0
 * does not.
 */
#include "host/channel/ParentTrust.h"

namespace host {

std::uint32_t TrustedParentId(std::uint32_t parentId, std::uint64_t parentStarted, std::uint64_t ownStarted,
                              bool parentAlive) {
  if (parentId == 0 || !parentAlive || parentStarted == 0 || parentStarted > ownStarted) return 0;
  return parentId;
}

}  // namespace host
