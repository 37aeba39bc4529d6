#pragma once
#include <windows.h>

#include "host/channel/HostCommandNames.h"

namespace host {

class HtmlView;

// Registers the commands acting on `window` and `view`; both must outlive the message loop.
void RegisterHostCommands(HWND window, HtmlView& view);

#ifdef LANCHE_HOST_TEST_HOOKS
// Test builds only: the view raises one of its control's events (HostStateQuery.h).
LRESULT RaiseFakeViewEvent(WPARAM kind);
#endif

}  // namespace host
