/*
 * Turns leading decimal text into a signed 64-bit number in one pass, stopping at the first
 * character that is no digit.
 */
#include "host/channel/LeadingInteger.h"

#include <limits>

namespace host {

std::int64_t LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate negatively: the negative range is one larger than the positive one.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  bool saturated = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (saturated) continue;
    // Checked before multiplying, because signed overflow is undefined: after 922337203685477580 a
    // digit 8 still fits as kMin, while a 9 saturates.
    if (value < (kMin + digit) / 10) {
      saturated = true;
      continue;
    }
    value = value * 10 - digit;
  }
  if (negative) return saturated ? kMin : value;
  if (saturated || value == kMin) return std::numeric_limits<std::int64_t>::max();
  return -value;
}

}  // namespace host
