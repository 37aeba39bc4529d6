#include "app/Handover.h"

#include "ui/Definitions.h"
#include "ui/Ui.h"

namespace app {

void HandOver(ui::Ui& ui, const AppServices& services, const WebAddresses& addresses) {
  if (services.startHost) services.startHost();
  if (!ui.OpenWindow(ui::kMainWindow)) return;  // keep the start page rather than leave none
  if (services.mainWindowOpened) services.mainWindowOpened();
  // The hidden HTML view only registers a visit; nothing reads the page.
  if (!addresses.stats.empty() && services.loadInBackground) services.loadInBackground(addresses.stats);
  ui.CloseWindow(ui::kStartWindow);
}

}  // namespace app
