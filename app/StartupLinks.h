#pragma once
#include <string>
#include <string_view>

#include "app/WebAddresses.h"

namespace app {

// The link buttons of 窗口_启动 by handler name ("OpenGroupLink", "OpenChatLink",
// "OpenSiteLink", "OpenDownloadPage") and the address each opens; empty when unknown or
// not set.
std::string LinkOfHandler(std::string_view handler, const WebAddresses& addresses);

}  // namespace app
