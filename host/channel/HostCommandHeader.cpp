/*
 * Writes and reads the header text of a host command. Parsing cuts the text at its separators and
 * passes each part through StrictDecimal, so one bad part rejects the whole header. For example
 * "4096$3&8192" gives reply address 4096, payload length 3 and payload address 8192.
 */
#include "host/channel/HostCommandHeader.h"

#include <charconv>
#include <limits>

namespace host {

namespace {

// A decimal of at most 20 digits with an optional minus, covering exactly `text`.
std::optional<std::int64_t> StrictDecimal(std::string_view text, bool allowSign) {
  // Twenty characters are just enough for the lowest 64-bit value, -9223372036854775808, minus
  // included.
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::size_t digitsAt = (allowSign && text.front() == '-') ? 1 : 0;
  if (digitsAt == text.size()) return std::nullopt;
  for (std::size_t i = digitsAt; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  std::int64_t value = 0;
  // Twenty digits can still overflow 64 bits; from_chars then reports an error and the text is
  // refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::intptr_t> Address(std::string_view text) {
  const auto value = StrictDecimal(text, true);
  if (!value) return std::nullopt;
  // Matters where pointers are 32 bits wide: without this check the cast below would cut a larger
  // address down to a different one.
  if (*value < std::numeric_limits<std::intptr_t>::min() ||
      *value > std::numeric_limits<std::intptr_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::intptr_t>(*value);
}

}  // namespace

std::string ComposeHostCommandHeader(const HostCommandHeader& header) {
  return std::to_string(header.replyAddress) + "$" + std::to_string(header.payloadLength) +
         "&" + std::to_string(header.payloadAddress);
}

std::optional<HostCommandHeader> ParseHostCommandHeader(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  const std::size_t dollar = text.find('$');
  if (dollar == std::string_view::npos) return std::nullopt;
  // The search starts behind "$", so an "&" in front of it is never taken as the separator.
  const std::size_t amp = text.find('&', dollar + 1);
  if (amp == std::string_view::npos) return std::nullopt;

  const auto reply = Address(text.substr(0, dollar));
  const auto length = StrictDecimal(text.substr(dollar + 1, amp - dollar - 1), false);
  const auto payload = Address(text.substr(amp + 1));
  if (!reply || !length || !payload) return std::nullopt;
  if (*length < 0 || static_cast<std::uint64_t>(*length) > kMaxHostPayloadBytes) {
    return std::nullopt;
  }
  return HostCommandHeader{*reply, static_cast<std::size_t>(*length), *payload};
}

}  // namespace host
