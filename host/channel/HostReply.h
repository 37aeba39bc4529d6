#pragma once

namespace host {

// How a command to the host went.
enum class HostReply {
  Recognised,    // the host read the command and carried it out
  Refused,       // the host read the command and would not carry out what it carried
  Unavailable,   // the host read the command but cannot carry it out at all
  NotRecognised, // delivered, but no host command of that name answered
  NoWindow,      // the window is gone: nothing was sent
  TimedOut,      // the host did not answer within the bound (hung or busy)
};

// A hung host must not freeze the helper: every send waits at most this long.
inline constexpr unsigned kHostReplyTimeoutMs = 5000;

}  // namespace host
