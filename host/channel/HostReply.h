#pragma once

namespace host {

// How a command to the host went.
enum class HostReply {
  Recognised,    // the host read the command (its handler has run)
  NotRecognised, // delivered, but no host command of that name answered
  NoWindow,      // the window is gone: nothing was sent
  TimedOut,      // the host did not answer within the bound (hung or busy)
};

// A hung host must not freeze the helper: every send waits at most this long.
inline constexpr unsigned kHostReplyTimeoutMs = 5000;

}  // namespace host
