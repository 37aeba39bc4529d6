#include "app/ProgramServices_win.h"

#include <windows.h>

#include <string>
#include <thread>

#include "app/look/Look_win.h"
#include "ui/Win32Ui_win.h"
#include "launcher/HostLauncher.h"
#include "launcher/Win32HostPlatform_win.h"
#include "online/FetchPage.h"
#include "common/Trace.h"

namespace app {
namespace {

// A page nobody reads: fetched on a thread of its own that ends with the request.
void LoadInBackground(const std::string& url) {
  try {
    std::thread([url] {
      try {
        online::FetchPage(url);
      } catch (...) {
        trace::CurrentException("the statistics page worker");
      }
    }).detach();
  } catch (...) {
    // No thread, no visit: nothing depends on it.
    trace::CurrentException("starting the statistics page worker");
  }
}

}  // namespace

AppServices ProgramServices(launcher::HostLauncher& launcher, ui::Win32Ui& windows, std::function<void()> mainWindowOpened) {
  AppServices s;
  s.hostFolderFound = [] { return !launcher::HostDirectory().empty(); };
  s.writeHostFile = [&launcher] { return launcher.WriteHostFile(); };
  s.launchHost = [&launcher] { launcher.LaunchHost(); };
  s.startHost = [&launcher] { launcher.StartHostForHandover(); };
  s.endOlderHosts = [&launcher] { launcher.EndOlderHosts(); };
  s.fetch = [](std::string_view url) { return online::FetchPage(url); };
  s.loadInBackground = &LoadInBackground;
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
