#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/channel/HostCommandRegistry.h"

// The game speed as the command "游戏速度" carries it: the factor as decimal text ("2",
// "0.5", "1.5"), in whole thousandths of the real speed.
namespace host {

inline constexpr std::uint32_t kRealSpeed = 1000;
// The speeds the host accepts: a quarter of the real speed up to eight times it.
inline constexpr std::uint32_t kSlowestSpeed = 250;
inline constexpr std::uint32_t kFastestSpeed = 8000;

constexpr bool IsGameSpeed(std::uint32_t speed) { return speed >= kSlowestSpeed && speed <= kFastestSpeed; }

// "2000" -> "2", 500 -> "0.5", 1250 -> "1.25".
std::string SpeedFactorText(std::uint32_t speed);
// The inverse: digits, optionally a point and up to three more digits. Nothing for any other
// text, for more than three decimals and for factors of a million or more; the range is
// not checked here.
std::optional<std::uint32_t> ParseSpeedFactor(std::string_view text);

// The host's answer to the command with `text`: Refused for a text that is no factor or a
// speed outside the accepted range; Unavailable when the game's clocks are not the host's
// (`clocksHooked` false: nothing but the real speed can be had, which is then Done) or when
// `set` does not take the speed; Done once `set` has taken it.
HostAnswer AnswerGameSpeed(std::string_view text, bool clocksHooked, bool (*set)(std::uint32_t speed));

}  // namespace host
