#include "app/StartupLinks.h"

namespace app {

std::string LinkOfHandler(std::string_view handler, const WebAddresses& addresses) {
  if (handler == "OpenGroupLink") return addresses.group;
  if (handler == "OpenChatLink") return addresses.chat;
  if (handler == "OpenSiteLink") return addresses.site;
  if (handler == "OpenDownloadPage") return addresses.download;
  return {};
}

}  // namespace app
