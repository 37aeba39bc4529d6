#pragma once
#include <windows.h>

namespace host {

// Whether the Flash player's ActiveX control is registered for this process (its class
// names an in-process server): what the HTML view needs to show the game.
bool FlashPlayerRegistered();

// Looks once, at the host's start; the answer to kHostFlashPlayerQueryName from then on.
void NoteFlashPlayer();
LRESULT FlashPlayerAnswer();

}  // namespace host
