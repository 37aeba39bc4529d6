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
inline constexpr std::string_view kNoTempFolderText =
    "未找到系统临时文件夹，无法写出游戏窗口程序，辅助将退出。\r\n请检查系统的 TEMP 设置后重新打开辅助。";

// The start-up sequence, run by 窗口_启动's created handler, strictly in order: this run's
// host file is written ("开启辅助" stays greyed until then, so nothing can start the host
// before), the group question, the look, the usage counter, the update check (a newer
// release ends the process here), then the game host is launched: one an earlier run left
// running is terminated, this run's started. Without a temporary folder to write the host
// to, start-up says so and ends the process instead. When 窗口_启动 has gone during the
// update pause ("开启辅助" clicked: 窗口_主 has taken over), the host is not launched again.
// The window takes no click until this returns; the network steps hold that up (the
// program's fetch keeps the window painted and answering the system meanwhile).
void RunStartUpSequence(ui::Ui& ui, const AppServices& services, const WebAddresses& addresses);

}  // namespace app
