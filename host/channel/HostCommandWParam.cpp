/*
 * Packs a sender id and a header length into one decimal number and takes them apart again. The
 * leading digit tells where the id ends: id 1234 with a 30-byte header gives 4123430, which
 * decodes to 4, then 1234, then 30.
 */
#include "host/channel/HostCommandWParam.h"

#include <string>

#include "host/channel/LeadingInteger.h"

namespace host {

std::optional<std::uint32_t> ComposeHostCommandWParam(std::string_view senderIdText,
                                                      std::size_t headerLength) {
  if (senderIdText.empty() || senderIdText.size() > 9) return std::nullopt;
  for (char c : senderIdText) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const std::string digits = std::to_string(senderIdText.size()) + std::string(senderIdText) +
                             std::to_string(headerLength);
  // The largest allowed value has ten digits, so a longer text cannot fit.
  if (digits.size() > 10) return std::nullopt;
  const std::int64_t value = LeadingInteger(digits);
  if (value > kMaxHostWParam) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

DecodedHostWParam DecodeHostCommandWParam(std::uint64_t wParam) {
  // Upper bits beyond 32 are not part of any composition.
  if (wParam > 0xFFFFFFFFull) return {};
  const auto asSigned = static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam));
  std::string text = std::to_string(asSigned);

  const std::int64_t idDigits = LeadingInteger(text.substr(0, 1));
  text.erase(0, 1);
  // Keeps the split inside the text, since substr throws beyond its end: 95 asks for nine id
  // digits but has one left, so the split becomes 1.
  const auto split = static_cast<std::size_t>(idDigits) < text.size()
                         ? static_cast<std::size_t>(idDigits)
                         : text.size();
  return {LeadingInteger(text.substr(0, split)), LeadingInteger(text.substr(split))};
}

}  // namespace host
