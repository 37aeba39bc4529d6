#include <windows.h>
#include <ole2.h>

#include "common/DllSearch_win.h"
#include "host/channel/HostWindowProc.h"
#include "host/clock/ClockHooks_win.h"
#include "host/program/GameSpeedCommand_win.h"
#include "host/program/HostCommands_win.h"
#include "host/program/HostWindow_win.h"
#include "host/program/HtmlView_win.h"
#include "host/program/PageLoadNotice_win.h"

// The game host: one hidden window with an HTML view, driven by the helper's commands.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  common::HardenDllSearch();
  // Before anything loads the browser and its player: they start on the game's clocks.
  const bool clocksHooked = host::InstallClockHooks(host::SystemClockFunctions());
  const bool oleReady = SUCCEEDED(OleInitialize(nullptr));
  int exitCode = 1;
  {
    host::HtmlView view;
    if (HWND window = host::CreateHostWindow(instance)) {
      view.Create(window, host::kHostViewBounds);
      view.OnPageLoad(host::NoticePageLoad);
      host::InstallHostWindowProc(window);
      host::RegisterHostCommands(window, view);
      host::RegisterGameSpeedCommand(clocksHooked);

      MSG message;
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (view.TranslateAccelerator(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      exitCode = static_cast<int>(message.wParam);
    }
  }
  if (oleReady) OleUninitialize();
  return exitCode;
}
