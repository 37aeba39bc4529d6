#pragma once
#include "app/AppServices.h"
#include "app/WebAddresses.h"

namespace ui {
class Ui;
}

namespace app {

// "开启辅助": starts the host once more (the file is not written again), opens 窗口_主 and
// loads its hidden statistics page, then destroys 窗口_启动, whose destroy handler ends
// the older host.
void HandOver(ui::Ui& ui, const AppServices& services, const WebAddresses& addresses);

}  // namespace app
