#pragma once
#include <windows.h>

#include "host/channel/HostCommandNames.h"

namespace host {

class HtmlView;

// Registers the commands acting on `window` and `view`; both must outlive the message loop.
void RegisterHostCommands(HWND window, HtmlView& view);

}  // namespace host
