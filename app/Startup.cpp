#include "app/Startup.h"

#include "app/StartupLinks.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "online/UpdateCheck.h"
#include "online/UsageCounter.h"
#include "ui/controls/StartControls.h"

namespace app {
namespace {

void Call(const std::function<void()>& step) {
  if (step) step();
}

void AskToJoinGroup(ui::Ui& ui, const WebAddresses& addresses) {
  if (addresses.group.empty()) return;  // nothing to join: no question
  if (ui.ShowMessage(kGroupQuestion, kGroupQuestionTitle, ui::Buttons::YesNo) == ui::Answer::Yes)
    ui.OpenUrl(addresses.group);
}

void ShowUsageCounter(ui::Ui& ui, const AppServices& services, const WebAddresses& addresses) {
  // No counter set up shows the boxes as a counter that did not answer does.
  const auto counts = services.fetch ? online::ReadUsageCounter(services.fetch, addresses.counter, addresses.counterSiteId)
                                     : std::nullopt;
  ui.SetText(ui::kStartWindow, ui::start::编辑框2, online::TodayUsageText(counts.value_or(online::UsageCounts{})));
  ui.SetText(ui::kStartWindow, ui::start::编辑框3, online::TotalUsageText(counts.value_or(online::UsageCounts{})));
}

// False when a newer release was found and the process has been ended.
bool CheckForNewerRelease(ui::Ui& ui, const AppServices& services, const WebAddresses& addresses) {
  if (!services.fetch) return true;
  const online::UpdateCheckResult check = online::CheckForUpdate(services.fetch, addresses.download, addresses.releaseVersion);
  switch (check.verdict) {
    case online::UpdateVerdict::Skipped:
      return true;
    case online::UpdateVerdict::Outdated:
      ui.ShowMessage(online::kOutdatedMessage, ui::kDefaultBoxTitle, ui::Buttons::Ok, ui::Icon::Information);
      ui.OpenUrl(addresses.download);
      if (services.endProcess) services.endProcess(0);
      return false;
    case online::UpdateVerdict::UpToDate:
      break;
  }
  ui.OpenWindow(ui::kStartWindow);  // already open: this only shows it
  ui.WaitPumping(online::kUpdatePauseMs);
  return true;
}

}  // namespace

void RunStartUpSequence(ui::Ui& ui, const AppServices& services, const WebAddresses& addresses) {
  DisableDeadLinks(ui, addresses);
  if (services.hostFolderFound && !services.hostFolderFound()) {
    ui.ShowMessage(kNoTempFolderText, ui::kDefaultBoxTitle, ui::Buttons::Ok, ui::Icon::Error);
    if (services.endProcess) services.endProcess(1);
    return;
  }
  // The hand-over starts the host file: not before it is there. A file that could not be
  // written starts nothing; 窗口_主 says so in its status box.
  ui.SetEnabled(ui::kStartWindow, ui::start::按钮1, false);
  if (services.writeHostFile) services.writeHostFile();
  ui.SetEnabled(ui::kStartWindow, ui::start::按钮1, true);
  AskToJoinGroup(ui, addresses);
  Call(services.attachLook);
  ShowUsageCounter(ui, services, addresses);
  if (!CheckForNewerRelease(ui, services, addresses)) return;
  // "开启辅助" clicked during the pause has handed over to 窗口_主 already; launching now
  // would terminate the host that 窗口_主 has just embedded.
  if (!ui.IsOpen(ui::kStartWindow)) return;
  Call(services.launchHost);
}

}  // namespace app
