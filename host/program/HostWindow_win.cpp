/*
 * Creates the host's window and answers the messages that reach it. Creation records the Flash
 * player's state and registers the query messages by name; the window procedure compares each
 * incoming message with the numbers kept here. WM_DESTROY ends the message loop, and whatever
 * matches nothing goes to DefWindowProcW. The border is switched later by rewriting the style bits
 * of the live window.
 */
#include "host/program/HostWindow_win.h"

#include <string>

#include "host/channel/HostFlashPlayer.h"
#include "host/channel/HostNotices.h"
#include "host/channel/HostStateQuery.h"
#include "host/channel/HostWindowClass.h"
#include "host/channel/HostWindowProc.h"
#include "host/clock/ClockHooks_win.h"
#include "host/program/FlashPlayer_win.h"
#include "host/program/HostCommands_win.h"
#include "host/program/PageLoadNotice_win.h"

namespace host {

namespace {

// Zero until CreateHostWindow registers the names, and zero again if registering fails. Zero is
// also WM_NULL, so the window procedure must test for it before trusting a match.
UINT flashPlayerQuery = 0;
UINT noticeQuery = 0;

constexpr LONG_PTR kFixedBorder = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The mask SetHostBorder clears. It is wider than kFixedBorder so that no sizing or maximize bit
// outlives a switch.
constexpr LONG_PTR kAnyBorder = kFixedBorder | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_BORDER | WS_DLGFRAME;

#ifdef LANCHE_HOST_TEST_HOOKS
UINT payloadQuery = 0;
UINT viewEvent = 0;
UINT speedQuery = 0;
UINT probeQuery = 0;
DWORD (*probeTickCount)() = nullptr;

LRESULT AnswerProbeQuery(WPARAM what) {
  if (what == kLoadProbe) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring beside(path);
    // Keeps the path up to and including its last separator: C:\a\host.exe gives
    // C:\a\clock_probe_late.dll. Without a separator, npos + 1 wraps to 0 and the bare file name
    // is left.
    beside = beside.substr(0, beside.find_last_of(L"\\/") + 1) + L"clock_probe_late.dll";
    HMODULE probe = LoadModuleOnGameClocks(beside.c_str());
    if (probe) {
      probeTickCount =
          reinterpret_cast<DWORD (*)()>(reinterpret_cast<void*>(GetProcAddress(probe, "ProbeTickCount")));
    }
    return probeTickCount ? 1 : 0;
  }
  if (what == kProbeTickCount && probeTickCount) return static_cast<LRESULT>(probeTickCount());
  return 0;
}

// Test builds only: lets the tests read what a command left behind without reading this
// process's memory. The released host answers no such question.
LRESULT AnswerPayloadQuery(WPARAM index, LPARAM offset) {
  // One index past the table is valid and means the speed command, which the table lacks: with
  // nine names, 0 to 8 pick a name and 9 picks the speed.
  if (index > std::size(kHostCommandNames)) return -1;
  const engine::ByteString payload =
      HostCommandPayload(index == std::size(kHostCommandNames) ? kGameSpeedCommand : kHostCommandNames[index]);
  // Offset -1 asks for the payload's size; an offset from 0 to size - 1 gets that one byte, and
  // the rest get -1.
  if (offset == -1) return static_cast<LRESULT>(payload.size());
  if (offset < 0 || static_cast<std::size_t>(offset) >= payload.size()) return -1;
  return payload[static_cast<std::size_t>(offset)];
}
#endif

LRESULT CALLBACK HostWindowMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
#ifdef LANCHE_HOST_TEST_HOOKS
  if (message == payloadQuery && payloadQuery != 0) return AnswerPayloadQuery(wParam, lParam);
  if (message == viewEvent && viewEvent != 0) return RaiseFakeViewEvent(wParam);
  if (message == speedQuery && speedQuery != 0) return static_cast<LRESULT>(CurrentGameSpeed());
  if (message == probeQuery && probeQuery != 0) return AnswerProbeQuery(wParam);
#endif
  if (message == flashPlayerQuery && flashPlayerQuery != 0) return FlashPlayerAnswer();
  if (message == noticeQuery && noticeQuery != 0) return NoticeUnderWay(lParam);
  if (message == WM_DESTROY) {
    // Makes GetMessageW return 0 in the main loop, and the 0 given here becomes the process's exit
    // code.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND CreateHostWindow(HINSTANCE instance) {
  // Must come before the window exists, so that no query can be answered from the initial 0.
  NoteFlashPlayer();
  flashPlayerQuery = RegisterWindowMessageW(kHostFlashPlayerQueryName);
  noticeQuery = RegisterWindowMessageW(kHostNoticeQueryName);
#ifdef LANCHE_HOST_TEST_HOOKS
  payloadQuery = RegisterWindowMessageW(kHostPayloadQueryName);
  viewEvent = RegisterWindowMessageW(kHostViewEventName);
  speedQuery = RegisterWindowMessageW(kHostGameSpeedQueryName);
  probeQuery = RegisterWindowMessageW(kHostProbeQueryName);
#endif
  const std::wstring className(host::kHostWindowClass.begin(), host::kHostWindowClass.end());  // ASCII
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = HostWindowMessages;
  cls.hInstance = instance;
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  cls.lpszClassName = className.c_str();
  if (!RegisterClassExW(&cls)) return nullptr;
  const RECT& r = kHostWindowBounds;
  // Without WS_VISIBLE the window stays hidden until the show command. The bounds hold edges, so
  // the size is their difference: 1093 - 50 = 1043 wide.
  return CreateWindowExW(0, className.c_str(), kHostWindowTitle,
                         static_cast<DWORD>(WS_OVERLAPPED | kFixedBorder | WS_CLIPCHILDREN), r.left,
                         r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
}

void SetHostBorder(HWND window, bool bordered) {
  // Bits outside the mask, such as WS_VISIBLE and WS_CLIPCHILDREN, are carried over unchanged.
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE) & ~kAnyBorder;
  if (bordered) style |= kFixedBorder;
  SetWindowLongPtrW(window, GWL_STYLE, style);
  // A new style does not redraw the frame by itself; SWP_FRAMECHANGED makes Windows recompute it.
  // The outer size stays, so the client area grows when the border goes.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace host
