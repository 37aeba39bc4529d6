#pragma once
#include <string>
#include <string_view>

#include "app/WebAddresses.h"
#include "ui/Action.h"

namespace ui {
class Ui;
}

namespace app {

// The actions of 窗口_启动's link buttons.
inline constexpr ui::Action kLinkActions[] = {ui::Action::OpenGroupLink, ui::Action::OpenChatLink,
                                              ui::Action::OpenSiteLink, ui::Action::OpenDownloadPage};

// The address a link button's action opens; empty when unknown or not set.
std::string LinkOfAction(ui::Action action, const WebAddresses& addresses);

// Greys out the link buttons of 窗口_启动 whose address this build does not set, so that
// the player sees they lead nowhere instead of clicking a dead button.
void DisableDeadLinks(ui::Ui& ui, const WebAddresses& addresses);

}  // namespace app
