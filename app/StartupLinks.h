#pragma once
#include <string>
#include <string_view>

#include "app/WebAddresses.h"

namespace ui {
class Ui;
}

namespace app {

// The link buttons of 窗口_启动 by handler name ("OpenGroupLink", "OpenChatLink",
// "OpenSiteLink", "OpenDownloadPage") and the address each opens; empty when unknown or
// not set.
std::string LinkOfHandler(std::string_view handler, const WebAddresses& addresses);

// Greys out the link buttons of 窗口_启动 whose address this build does not set, so that
// the player sees they lead nowhere instead of clicking a dead button.
void DisableDeadLinks(ui::Ui& ui, const WebAddresses& addresses);

}  // namespace app
