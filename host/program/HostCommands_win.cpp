#include "host/program/HostCommands_win.h"

#include <exdispid.h>
#include <oleauto.h>

#include <algorithm>
#include <string>

#include "host/channel/HostStateQuery.h"
#include "host/channel/HostWindowProc.h"
#include "host/program/HostWindow_win.h"
#include "host/program/HtmlView_win.h"
#include "common/win/ComPtr.h"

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

// Raises an event through the sink the control would call, its arguments packed as the
// control packs them: last first, the frame by value, the address by reference.
void Raise(DISPID event, UINT count = 0, IDispatch* frame = nullptr, const std::wstring& address = {}) {
  VARIANT url;
  VariantInit(&url);
  url.vt = VT_BSTR;
  url.bstrVal = SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
  VARIANT args[7];
  for (VARIANT& a : args) VariantInit(&a);
  if (count >= 1) {
    args[count - 1].vt = VT_DISPATCH;
    args[count - 1].pdispVal = frame;
  }
  if (count >= 2) {
    args[count - 2].vt = VT_BYREF | VT_VARIANT;
    args[count - 2].pvarVal = &url;
  }
  DISPPARAMS params{count ? args : nullptr, nullptr, count, 0};
  hostView->Events()->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                             nullptr);
  VariantClear(&url);
}

// What stands for the page's document: any COM object has an identity of its own.
win::ComPtr<IStream> fakeDocument;
void NewFakeDocument() {
  win::ComPtr<IStream> document;
  if (SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, document.Put()))) fakeDocument = std::move(document);
  hostView->FakeDocument(fakeDocument.Get());
}

// A navigation as the control raises it: the frame's new document (when it gets one) comes
// between the download's start and end.
void RaiseNavigation(IDispatch* frame, const std::wstring& address, bool newDocument, bool download) {
  Raise(DISPID_BEFORENAVIGATE2, 7, frame, address);
  if (download) Raise(DISPID_DOWNLOADBEGIN);
  if (newDocument && frame == hostView->TopFrame()) NewFakeDocument();
  Raise(DISPID_NAVIGATECOMPLETE2, 2, frame, address);
  if (download) Raise(DISPID_DOWNLOADCOMPLETE);
  Raise(DISPID_DOCUMENTCOMPLETE, 2, frame, address);
}

}  // namespace

LRESULT RaiseFakeViewEvent(WPARAM kind) {
  if (!hostView || !hostView->Events()) return 0;
  IDispatch* const top = hostView->TopFrame();
  switch (static_cast<FakeViewEvent>(kind)) {
    case FakeViewEvent::PageNavigation:
      RaiseNavigation(top, L"http://s.test/reloaded.swf", true, true);
      break;
    case FakeViewEvent::ScriptAddress:
      Raise(DISPID_BEFORENAVIGATE2, 7, top, L"javascript:toggleSound(0)");  // nothing follows it
      break;
    case FakeViewEvent::FrameNavigation:
      RaiseNavigation(hostView->Events(), L"http://s.test/frame.htm", true, true);
      break;
    case FakeViewEvent::UnannouncedReload:
      Raise(DISPID_DOWNLOADBEGIN);
      NewFakeDocument();
      Raise(DISPID_DOWNLOADCOMPLETE);
      break;
    case FakeViewEvent::FragmentJump:
      RaiseNavigation(top, hostView->Location() + L"#top", false, false);
      break;
    default:
      return 0;
  }
  return 1;
}
#endif

}  // namespace host
