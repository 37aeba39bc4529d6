#include "host/program/GameSpeedCommand_win.h"

#include <algorithm>
#include <string_view>

#include "host/channel/GameSpeedText.h"
#include "host/channel/HostCommandNames.h"
#include "host/channel/HostWindowProc.h"
#include "host/clock/ClockHooks_win.h"

namespace host {

namespace {

void ChangeGameSpeed() {
  const engine::ByteString payload = HostCommandPayload(kGameSpeedCommand);
  const auto end = std::find(payload.begin(), payload.end(), std::uint8_t{0});
  const std::string_view text(reinterpret_cast<const char*>(payload.data()), static_cast<std::size_t>(end - payload.begin()));
  if (const auto speed = ParseSpeedFactor(text)) SetGameSpeed(*speed);  // refuses what is out of range
}

}  // namespace

void RegisterGameSpeedCommand() { RegisterHostCommand(kGameSpeedCommand, ChangeGameSpeed); }

}  // namespace host
