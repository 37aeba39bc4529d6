/*
 * Ties the named host commands to functions acting on one window and one HTML view. The handlers
 * take no arguments, so RegisterHostCommands stores both targets in file-wide pointers before it
 * registers anything; the handlers use them unchecked.
 */
#include "host/program/HostCommands_win.h"

#include <algorithm>
#include <string>

#include "host/channel/HostWindowProc.h"
#include "host/program/HostWindow_win.h"
#include "host/program/HtmlView_win.h"

namespace host {

namespace {

HWND hostWindow = nullptr;
HtmlView* hostView = nullptr;

// The payload up to its first zero byte, read as GBK text.
std::wstring AddressOf(const engine::ByteString& payload) {
  // The payload "ab\0cd" gives "ab"; without a zero byte the whole payload counts. The explicit
  // size keeps a terminator out of both conversions.
  const auto end = std::find(payload.begin(), payload.end(), std::uint8_t{0});
  const int size = static_cast<int>(end - payload.begin());
  if (size == 0) return {};
  const auto* bytes = reinterpret_cast<const char*>(payload.data());
  const int wideSize = MultiByteToWideChar(936, 0, bytes, size, nullptr, 0);
  if (wideSize <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(936, 0, bytes, size, wide.data(), wideSize);
  return wide;
}

void RemoveBorder() { SetHostBorder(hostWindow, false); }
void RestoreBorder() { SetHostBorder(hostWindow, true); }
void ClearWhiteScreen() {
  hostView->SetVisible(false);
  hostView->SetVisible(true);
}
void TrimMemory() {
  // Minus one for both limits asks Windows to take as many pages as possible out of the working
  // set; the memory stays allocated.
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
void SoundOn() { hostView->Navigate(L"javascript:toggleSound(100)"); }
void SoundOff() { hostView->Navigate(L"javascript:toggleSound(0)"); }
void ShowHost() { ShowWindow(hostWindow, SW_SHOW); }
void OpenAddress() { hostView->Navigate(AddressOf(HostCommandPayload(kJumpCommand))); }
void RefreshView() { hostView->Refresh(); }

// Entry i handles kHostCommandNames[i], so the order must follow that array. The assertion below
// compares only the lengths and would not notice two swapped handlers.
constexpr HostCommandHandler kHandlers[] = {
    RemoveBorder, RestoreBorder, ClearWhiteScreen, TrimMemory, SoundOn,
    SoundOff,     ShowHost,      OpenAddress,      RefreshView,
};
static_assert(std::size(kHandlers) == std::size(kHostCommandNames));

}  // namespace

void RegisterHostCommands(HWND window, HtmlView& view) {
  hostWindow = window;
  hostView = &view;
  for (std::size_t i = 0; i < std::size(kHandlers); ++i) {
    RegisterHostCommand(kHostCommandNames[i], kHandlers[i]);  // a refusal leaves the command out
  }
}

}  // namespace host
