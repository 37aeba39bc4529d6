#pragma once
#include <string_view>

#include "app/AppServices.h"

namespace ui {
struct EventArgs;
class Ui;
}  // namespace ui

namespace app {

inline constexpr std::string_view kQuitQuestion = "您确定要退出岚澈辅助";
inline constexpr std::string_view kCloseQuestion = "您真的要关闭辅助吗？";
inline constexpr std::string_view kCloseQuestionTitle = "辅助关闭提示";

// "退出辅助": OK ends the process at once (exit code 0); Cancel changes nothing.
void QuitWithConfirmation(ui::Ui& ui, const AppServices& services);

// Close query of 窗口_主: Cancel refuses the close. OK lets it go on and closes the other
// windows of the program with it (the tools act on the helper's host), so the process
// ends; the host ends with it.
void ConfirmMainClose(ui::EventArgs& args);

// 窗口_启动 about to be destroyed: the hosts started before the newest one go (after the
// hand-over, the one started at start-up).
void TerminateHostOnStartClose(const AppServices& services);

}  // namespace app
