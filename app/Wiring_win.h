#pragma once
#include "app/WebAddresses.h"
#include "common/Jobs.h"
#include "catalogue/Runner.h"
#include "engine/Game.h"
#include "finder/FinderWindow_win.h"
#include "flows/GuidedFlows.h"
#include "launcher/GameSpeed.h"
#include "hotkeys/HotKeyTool_win.h"
#include "launcher/HostLauncher.h"
#include "launcher/Win32HostPlatform_win.h"
#include "locks/Locks.h"
#include "reapply/Reapply.h"
#include "scanner/Scanner.h"
#include "scanner/ScannerDialogs.h"
#include "tools/Clicker.h"
#include "utility/CodeLookup.h"

namespace menu {
class WindowMenus;
}
namespace ui {
class HandlerRegistry;
class Win32Ui;
}  // namespace ui

namespace app {

// The helper: every module, connected to the windows (the actions bound in the window
// tables and the commands of both menus). The one place where the modules meet. The modules
// are made in the order below, each on what comes before it, and go in the reverse order;
// the registries, menus and windows must outlive the program.
class HelperProgram {
 public:
  // `hotKeySettings`: the folder of the hot keys' settings file (empty: the user's own).
  HelperProgram(ui::HandlerRegistry& handlers, menu::WindowMenus& menus, ui::Win32Ui& windows,
                std::wstring hotKeySettings = {});
  // Closes the windows still open (their handlers reach the modules), then stops.
  ~HelperProgram();
  HelperProgram(const HelperProgram&) = delete;
  HelperProgram& operator=(const HelperProgram&) = delete;

  // Made once the message loop is over, before the windows go: stops every module's
  // workers and waits for them, then ends the run's hosts and removes their file. Once.
  void Stop();

  hotkeys::HotKeys& hotKeys() { return hotKeys_.hotKeys(); }
  // Tests: looks at the foreground window now, as the hot keys' watcher does.
  void CheckHotKeysForeground() { hotKeys_.CheckForeground(); }

 private:
  ui::Win32Ui& windows_;
  const WebAddresses addresses_;
  // The statistics page's visit: nobody waits for its answer, not even the program's end;
  // it touches nothing of the program.
  common::Jobs pageVisits_{"the statistics page worker"};
  // The usage counter's and the update check's pages; start-up waits for each.
  common::Jobs startUpFetches_{"a start-up page fetch"};
  catalogue::RunnerContext catalogue_;
  locks::LockState locks_;
  flows::GuidedFlows flows_;
  // The launcher registers with the platform when it is made and, when it goes, ends the
  // platform's workers that run its code before it lets go of the platform: the platform is
  // made first and goes last.
  launcher::Win32HostPlatform hostPlatform_;
  launcher::HostLauncher launcher_;
  launcher::GameSpeedControl gameSpeed_;
  tools::Clicker clicker_;
  utility::CodeLookup codeLookup_;
  scanner::ScannerDialogs scannerDialogs_;
  scanner::Scanner scanner_;
  finder::FinderTool finder_;
  hotkeys::HotKeyTool hotKeys_;
  // Told of every change the commands above make; offers them again after a game's end.
  reapply::Reapply reapply_;
  // Last: the steps reach the modules above.
  engine::GameEndSteps gameEndSteps_;
  bool stopped_ = false;
};

}  // namespace app
