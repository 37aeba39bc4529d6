/*
 * Ends the program after a confirmed quit or through the main window's close query, and ends older
 * hosts when the start window goes.
 */
#include "app/Shutdown.h"

#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/Ui.h"

namespace app {

void QuitWithConfirmation(ui::Ui& ui, const AppServices& services) {
  if (ui.ShowMessage(kQuitQuestion, ui::kDefaultBoxTitle, ui::Buttons::OkCancel) != ui::Answer::Ok) return;
  if (services.endProcess) services.endProcess(0);
}

void ConfirmMainClose(ui::EventArgs& args) {
  const ui::Answer answer =
      args.ui.ShowMessage(kCloseQuestion, kCloseQuestionTitle, ui::Buttons::OkCancel, ui::Icon::Information);
  if (answer != ui::Answer::Ok) {
    args.refuse = true;
    return;
  }
  // The window being closed is skipped: its own close is already under way and goes on once this
  // returns without refuse set.
  for (const ui::WindowDef* window : ui::AllWindows())
    if (window->name != args.window) args.ui.CloseWindow(window->name);
}

void TerminateHostOnStartClose(const AppServices& services) {
  if (services.endOlderHosts) services.endOlderHosts();
}

}  // namespace app
