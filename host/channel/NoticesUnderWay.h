#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "host/channel/HostReply.h"

namespace host {

// The host's record of its notices that the helper may still take: each one while its send
// waits, and one whose send timed out for a while after (the helper's notice window still has
// the message and may take it late), as long as its reply byte still waits. What the host
// answers when the helper asks whether a header is one of its notices (kHostNoticeQueryName).
class NoticesUnderWay {
 public:
  // A notice that timed out is kept this long at most.
  static constexpr std::uint64_t kLateNoticeMs = 30000;
  // And no more than this many of them.
  static constexpr std::size_t kMostLate = 8;

  void Sending(std::intptr_t header, const volatile std::uint8_t* reply);
  // The send has returned: answered, it is over; timed out, it may still be taken late.
  void Returned(std::intptr_t header, HostReply reply, std::uint64_t nowMs);
  bool Holds(std::intptr_t header, std::uint64_t nowMs);

 private:
  struct Notice {
    std::intptr_t header;
    const volatile std::uint8_t* reply;  // stays where it is: a timed-out send leaves it in place
    std::optional<std::uint64_t> timedOutAt;
  };
  void Forget(std::uint64_t nowMs);
  std::vector<Notice> notices_;
};

}  // namespace host
