#include "app/StartupLinks.h"

#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "ui/controls/StartControls.h"

namespace app {

std::string LinkOfHandler(std::string_view handler, const WebAddresses& addresses) {
  if (handler == "OpenGroupLink") return addresses.group;
  if (handler == "OpenChatLink") return addresses.chat;
  if (handler == "OpenSiteLink") return addresses.site;
  if (handler == "OpenDownloadPage") return addresses.download;
  return {};
}

void DisableDeadLinks(ui::Ui& ui, const WebAddresses& addresses) {
  const struct {
    std::string_view button;
    std::string_view handler;
  } links[] = {{ui::start::按钮6, "OpenGroupLink"},
               {ui::start::按钮5, "OpenChatLink"},
               {ui::start::按钮3, "OpenSiteLink"},
               {ui::start::按钮4, "OpenDownloadPage"}};
  for (const auto& link : links) {
    if (LinkOfHandler(link.handler, addresses).empty()) ui.SetEnabled(ui::kStartWindow, link.button, false);
  }
}

}  // namespace app
