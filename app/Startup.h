#pragma once
#include <string_view>

#include "app/AppServices.h"
#include "app/WebAddresses.h"

namespace ui {
class Ui;
}

namespace app {

inline constexpr std::string_view kGroupQuestion = "是否加入官方QQ群";
inline constexpr std::string_view kGroupQuestionTitle = "温馨提示";

// The start-up sequence, run by 窗口_启动's created handler, strictly in order: the group
// question, the look, the usage counter, the update check (a newer release ends the
// process here), then the game host is launched: one left running is terminated, the file
// written afresh and started.
// The window does not react until this returns; the network steps hold it up.
void RunStartUpSequence(ui::Ui& ui, const AppServices& services, const WebAddresses& addresses);

}  // namespace app
