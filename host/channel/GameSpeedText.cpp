/*
 * Converts a speed between whole thousandths and decimal text in integer arithmetic, so no
 * rounding occurs, and answers a speed request by parsing, range-checking and only then calling
 * the setter.
 */
#include "host/channel/GameSpeedText.h"

namespace host {

std::string SpeedFactorText(std::uint32_t speed) {
  std::string text = std::to_string(speed / kRealSpeed);
  std::uint32_t fraction = speed % kRealSpeed;
  if (fraction == 0) return text;
  // For 1050 the fraction 50 becomes "1050", then "050", and the text "1.05". The loop below stops
  // because a nonzero fraction has a nonzero digit.
  std::string digits = std::to_string(kRealSpeed + fraction).substr(1);  // three digits, leading zeros kept
  while (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

std::optional<std::uint32_t> ParseSpeedFactor(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Six whole digits keep the largest result at 999999999, which fits 32 bits; leading zeros count
  // too.
  if (whole.empty() || whole.size() > 6 || fraction.size() > 3) return std::nullopt;
  if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
  std::uint32_t speed = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    speed = speed * 10 + static_cast<std::uint32_t>(c - '0');
  }
  speed *= kRealSpeed;
  // Decimals weigh 100, 10, 1: "1.25" gives 1000 + 200 + 50.
  std::uint32_t scale = kRealSpeed / 10;
  for (char c : fraction) {
    if (c < '0' || c > '9') return std::nullopt;
    speed += static_cast<std::uint32_t>(c - '0') * scale;
    scale /= 10;
  }
  return speed;
}

HostAnswer AnswerGameSpeed(std::string_view text, bool clocksHooked, bool (*set)(std::uint32_t speed)) {
  const std::optional<std::uint32_t> speed = ParseSpeedFactor(text);
  if (!speed || !IsGameSpeed(*speed)) return HostAnswer::Refused;
  if (!clocksHooked) return *speed == kRealSpeed ? HostAnswer::Done : HostAnswer::Unavailable;
  return set(*speed) ? HostAnswer::Done : HostAnswer::Unavailable;
}

}  // namespace host
