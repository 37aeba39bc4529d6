#pragma once

namespace host {

// The command "游戏速度": its payload, the factor as text, becomes the speed of every clock
// of this process (host/clock), and only then is it answered as done. A text that is no
// factor, or one outside the accepted range, changes nothing and is answered as refused; with
// `clocksHooked` false (the hooks did not install) every speed but the real one is answered
// as unavailable. Registered after the nine commands.
void RegisterGameSpeedCommand(bool clocksHooked);

}  // namespace host
