/*
 * Keeps the list of notices the host can still vouch for, in sending order. Sending adds an entry,
 * Returned drops it or stamps it as late, and Holds answers from what remains after the stale ones
 * are purged.
 */
#include "host/channel/NoticesUnderWay.h"

#include <algorithm>

#include "host/channel/HostCommandReceiver.h"

namespace host {

void NoticesUnderWay::Sending(std::intptr_t header, const volatile std::uint8_t* reply) {
  notices_.push_back({header, reply, std::nullopt});
}

void NoticesUnderWay::Returned(std::intptr_t header, HostReply reply, std::uint64_t nowMs) {
  const auto it = std::find_if(notices_.begin(), notices_.end(),
                               [&](const Notice& n) { return n.header == header && !n.timedOutAt; });
  if (it == notices_.end()) return;
  if (reply != HostReply::TimedOut) {
    // Must go before the sender frees the reply byte, since Holds reads through that pointer.
    notices_.erase(it);
  } else {
    it->timedOutAt = nowMs;
  }
  Forget(nowMs);
}

bool NoticesUnderWay::Holds(std::intptr_t header, std::uint64_t nowMs) {
  Forget(nowMs);
  // Reading the byte afresh rules out a notice already taken, even before its send returns.
  return std::any_of(notices_.begin(), notices_.end(),
                     [&](const Notice& n) { return n.header == header && *n.reply == kReplyWaiting; });
}

void NoticesUnderWay::Forget(std::uint64_t nowMs) {
  // Late ones that were taken since, or waited too long.
  std::erase_if(notices_, [&](const Notice& n) {
    // Timed out at 1000, an untaken notice is kept at 31000 and dropped at 31001.
    return n.timedOutAt && (*n.reply != kReplyWaiting || nowMs - *n.timedOutAt > kLateNoticeMs);
  });
  // The oldest late ones first.
  auto late = static_cast<std::size_t>(
      std::count_if(notices_.begin(), notices_.end(), [](const Notice& n) { return n.timedOutAt.has_value(); }));
  // With ten late entries the first two go; sends still waiting are skipped and never count
  // towards the limit.
  for (auto it = notices_.begin(); late > kMostLate && it != notices_.end();) {
    if (it->timedOutAt) {
      it = notices_.erase(it);
      --late;
    } else {
      ++it;
    }
  }
}

}  // namespace host
