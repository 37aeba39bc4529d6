/*
 * Binds window actions to the start-up, hand-over, quit and close functions. One const Context
 * holds the services and addresses; the handlers that need it share it, so it lives until the last
 * of them is gone. The link actions share one handler body, which looks its address up at the
 * moment of the click.
 */
#include "app/AppHandlers.h"

#include <memory>

#include "app/Handover.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "app/StartupLinks.h"
#include "ui/Event.h"
#include "ui/Ui.h"

namespace app {
namespace {

struct Context {
  AppServices services;
  WebAddresses addresses;
};

}  // namespace

void RegisterAppHandlers(ui::HandlerRegistry& handlers, AppServices services, WebAddresses addresses) {
  auto c = std::make_shared<const Context>(Context{std::move(services), std::move(addresses)});
  handlers.Register(ui::Action::StartUpSequence, [c](ui::EventArgs& e) { RunStartUpSequence(e.ui, c->services, c->addresses); });
  handlers.Register(ui::Action::TerminateHostOnStartClose, [c](ui::EventArgs&) { TerminateHostOnStartClose(c->services); });
  handlers.Register(ui::Action::HandOver, [c](ui::EventArgs& e) { HandOver(e.ui, c->services, c->addresses); });
  handlers.Register(ui::Action::QuitWithConfirmation, [c](ui::EventArgs& e) { QuitWithConfirmation(e.ui, c->services); });
  handlers.Register(ui::Action::ConfirmMainClose, [](ui::EventArgs& e) { ConfirmMainClose(e); });
  // link is captured by value, so each handler keeps its own action after the loop has moved on.
  for (ui::Action link : kLinkActions)
    handlers.Register(link, [c, link](ui::EventArgs& e) { e.ui.OpenUrl(LinkOfAction(link, c->addresses)); });
}

}  // namespace app
