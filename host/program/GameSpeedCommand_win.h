#pragma once

namespace host {

// The command "游戏速度": its payload, the factor as text, becomes the speed of every clock
// of this process (host/clock). A text that is no factor, or one outside the accepted range,
// changes nothing. Registered after the nine commands.
void RegisterGameSpeedCommand();

}  // namespace host
