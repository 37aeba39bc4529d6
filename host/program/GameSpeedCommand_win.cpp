/*
 * Ties the speed command to the process clocks: registration stores whether the clock hooks
 * installed, and the handler later hands the payload's text, that flag and SetGameSpeed to
 * AnswerGameSpeed, whose result becomes the command's answer.
 */
#include "host/program/GameSpeedCommand_win.h"

#include <algorithm>
#include <string_view>

#include "host/channel/GameSpeedText.h"
#include "host/channel/HostCommandNames.h"
#include "host/channel/HostWindowProc.h"
#include "host/clock/ClockHooks_win.h"

namespace host {

namespace {

bool clocksHooked = false;

HostAnswer ChangeGameSpeed() {
  const engine::ByteString payload = HostCommandPayload(kGameSpeedCommand);
  // The text ends at the first zero byte, or at the payload's end when it has none: the bytes
  // "1.5", 0, "2" read as "1.5".
  const auto end = std::find(payload.begin(), payload.end(), std::uint8_t{0});
  const std::string_view text(reinterpret_cast<const char*>(payload.data()), static_cast<std::size_t>(end - payload.begin()));
  return AnswerGameSpeed(text, clocksHooked, SetGameSpeed);
}

}  // namespace

void RegisterGameSpeedCommand(bool hooked) {
  clocksHooked = hooked;
  RegisterHostCommand(kGameSpeedCommand, ChangeGameSpeed);
}

}  // namespace host
