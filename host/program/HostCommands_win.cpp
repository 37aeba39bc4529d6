#include "host/program/HostCommands_win.h"

#include <exdispid.h>
#include <oleauto.h>

#include <algorithm>
#include <string>

#include "host/channel/HostStateQuery.h"
#include "host/channel/HostWindowProc.h"
#include "host/program/HostWindow_win.h"
#include "host/program/HtmlView_win.h"

namespace host {

namespace {

HWND hostWindow = nullptr;
HtmlView* hostView = nullptr;

// The payload up to its first zero byte, read as GBK text.
std::wstring AddressOf(const engine::ByteString& payload) {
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
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}
void SoundOn() { hostView->Navigate(L"javascript:toggleSound(100)"); }
void SoundOff() { hostView->Navigate(L"javascript:toggleSound(0)"); }
void ShowHost() { ShowWindow(hostWindow, SW_SHOW); }
void OpenAddress() { hostView->Navigate(AddressOf(HostCommandPayload(kJumpCommand))); }
void RefreshView() { hostView->Refresh(); }

// These change a property or start a navigation and return: each is done once it has run.
template <void (*Act)()>
HostAnswer Done() {
  Act();
  return HostAnswer::Done;
}

constexpr HostCommandHandler kHandlers[] = {
    Done<RemoveBorder>, Done<RestoreBorder>, Done<ClearWhiteScreen>, Done<TrimMemory>, Done<SoundOn>,
    Done<SoundOff>,     Done<ShowHost>,      Done<OpenAddress>,      Done<RefreshView>,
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

#ifdef LANCHE_HOST_TEST_HOOKS
namespace {

void RaiseDownloadBegin() {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  hostView->Events()->Invoke(DISPID_DOWNLOADBEGIN, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr,
                             nullptr, nullptr);
}

// Raises an event through the sink the control would call, its arguments packed as the
// control packs them.
void RaiseBeforeNavigate(IDispatch* frame, const wchar_t* address) {
  VARIANT url;
  VariantInit(&url);
  url.vt = VT_BSTR;
  url.bstrVal = SysAllocString(address);
  VARIANT args[7];
  for (VARIANT& a : args) VariantInit(&a);
  args[6].vt = VT_DISPATCH;
  args[6].pdispVal = frame;
  args[5].vt = VT_BYREF | VT_VARIANT;
  args[5].pvarVal = &url;
  DISPPARAMS params{args, nullptr, 7, 0};
  hostView->Events()->Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                             nullptr, nullptr);
  VariantClear(&url);
  RaiseDownloadBegin();  // the navigation's own download follows it
}

}  // namespace

LRESULT RaiseFakeViewEvent(WPARAM kind) {
  if (!hostView || !hostView->Events()) return 0;
  switch (static_cast<FakeViewEvent>(kind)) {
    case FakeViewEvent::PageNavigation:
      RaiseBeforeNavigate(hostView->TopFrame(), L"http://s.test/reloaded.swf");
      break;
    case FakeViewEvent::ScriptAddress:
      RaiseBeforeNavigate(hostView->TopFrame(), L"javascript:toggleSound(0)");
      break;
    case FakeViewEvent::FrameNavigation:
      RaiseBeforeNavigate(hostView->Events(), L"http://s.test/frame.htm");
      break;
    case FakeViewEvent::UnannouncedReload:
      RaiseDownloadBegin();
      break;
    default:
      return 0;
  }
  return 1;
}
#endif

}  // namespace host
