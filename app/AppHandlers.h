#pragma once
#include "app/AppServices.h"
#include "app/WebAddresses.h"

namespace ui {
class HandlerRegistry;
}

namespace app {

// Registers the handlers of 窗口_启动 ("StartUpSequence", "TerminateHostOnStartClose",
// "HandOver", "QuitWithConfirmation" and the four link buttons) and 窗口_主's close query
// ("ConfirmMainClose"). Services and addresses are copied.
void RegisterAppHandlers(ui::HandlerRegistry& handlers, AppServices services, WebAddresses addresses);

}  // namespace app
