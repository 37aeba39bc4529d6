#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// The one number a command message carries besides the header address: the decimal digits
// of D (how many digits the sender id has, one digit), the sender id itself and the header
// length, read as one integer. Sender 7 with a 9-byte header gives 179.
//
// The receiver reads it back as a signed 32-bit decimal, so compositions above 2147483647
// cannot be decoded; a sender with a process id of 7 or more digits cannot use the channel.
inline constexpr std::int64_t kMaxHostWParam = 2147483647;

// nullopt when the sender id text is empty, longer than 9 digits, not all digits, or the
// composition exceeds kMaxHostWParam: such a command is not sent at all.
std::optional<std::uint32_t> ComposeHostCommandWParam(std::string_view senderIdText,
                                                      std::size_t headerLength);

struct DecodedHostWParam {
  std::int64_t senderId = 0;
  std::int64_t headerLength = 0;
  bool operator==(const DecodedHostWParam&) const = default;
};

// Decodes any message number. wParam is taken as the signed 32-bit value it was composed
// as; a value outside that range (possible in a 64-bit wParam) decodes to sender 0, which
// is never a host's parent. Negative and non-matching numbers decode to something that
// fails the sender check or the header bound, never to an error.
DecodedHostWParam DecodeHostCommandWParam(std::uint64_t wParam);

}  // namespace host
