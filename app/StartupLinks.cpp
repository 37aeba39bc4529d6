/*
 * Maps link actions to their addresses and greys out the start window's buttons whose address is
 * empty. The greying and the click handlers both ask LinkOfAction, so they agree on which links
 * lead somewhere.
 */
#include "app/StartupLinks.h"

#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "ui/controls/StartControls.h"

namespace app {

std::string LinkOfAction(ui::Action action, const WebAddresses& addresses) {
  switch (action) {
    case ui::Action::OpenGroupLink: return addresses.group;
    case ui::Action::OpenChatLink: return addresses.chat;
    case ui::Action::OpenSiteLink: return addresses.site;
    case ui::Action::OpenDownloadPage: return addresses.download;
    default: return {};
  }
}

void DisableDeadLinks(ui::Ui& ui, const WebAddresses& addresses) {
  // A new link needs a row here, a case in LinkOfAction and an entry in kLinkActions; without the
  // row its button stays enabled even when its address is empty.
  const struct {
    std::string_view button;
    ui::Action action;
  } links[] = {{ui::start::按钮6, ui::Action::OpenGroupLink},
               {ui::start::按钮5, ui::Action::OpenChatLink},
               {ui::start::按钮3, ui::Action::OpenSiteLink},
               {ui::start::按钮4, ui::Action::OpenDownloadPage}};
  for (const auto& link : links) {
    if (LinkOfAction(link.action, addresses).empty()) ui.SetEnabled(ui::kStartWindow, link.button, false);
  }
}

}  // namespace app
