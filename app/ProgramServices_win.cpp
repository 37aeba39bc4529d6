#include "app/ProgramServices_win.h"

#include <windows.h>

#include <string>

#include "app/StartUpFetch_win.h"
#include "app/look/Look_win.h"
#include "ui/Win32Ui_win.h"
#include "launcher/HostLauncher.h"
#include "launcher/Win32HostPlatform_win.h"
#include "online/FetchPage.h"

namespace app {

AppServices ProgramServices(launcher::HostLauncher& launcher, ui::Win32Ui& windows, common::Jobs& pageVisits,
                            common::Jobs& startUpFetches, std::function<void()> mainWindowOpened) {
  AppServices s;
  s.hostFolderFound = [] { return !launcher::HostDirectory().empty(); };
  s.writeHostFile = [&launcher] { return launcher.WriteHostFile(); };
  s.launchHost = [&launcher] { launcher.LaunchHost(); };
  s.startHost = [&launcher] { launcher.StartHostForHandover(); };
  s.endOlderHosts = [&launcher] { launcher.EndOlderHosts(); };
  s.fetch = [&startUpFetches](std::string_view url) {
    return FetchWhilePainting(startUpFetches, [](std::string_view page) { return online::FetchPage(page); }, url);
  };
  // A page nobody reads, fetched on a thread that ends with the request; no thread, no visit:
  // nothing depends on it.
  s.loadInBackground = [&pageVisits](const std::string& url) {
    pageVisits.Start([url] { online::FetchPage(url); });
  };
  s.attachLook = [&windows] {
    skin::AttachLook(windows, [&windows](std::string_view window, std::string_view control) {
      return windows.ControlHwnd(window, control);
    });
  };
  s.mainWindowOpened = std::move(mainWindowOpened);
  // At once, as the user asked; the host this run started and its folder go first.
  s.endProcess = [&launcher](int exitCode) {
    launcher.EndRun();
    ExitProcess(static_cast<UINT>(exitCode));
  };
  return s;
}

}  // namespace app
