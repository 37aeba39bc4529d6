/*
 * Hosts the WebBrowser control in a child window and reports the page loads that happen in it.
 * Create makes the window, then the event sink, then the control, which is connected to the sink
 * last. Each control event handler gathers what the tracker loads_ needs, asks it whether this is
 * a load to tell, and passes the verdict to Decided, which keeps the shown document alive and
 * calls the listener. Destroy takes the control down again but leaves the child window.
 */
#include "host/program/HtmlView_win.h"

#include <exdisp.h>
#include <ocidl.h>
#include <oleauto.h>

#include <utility>

#include "host/program/BrowserEvents_win.h"
#include "host/program/BrowserSite_win.h"
#include "host/program/ReloadKeys_win.h"

namespace host {

namespace {

constexpr wchar_t kViewClass[] = L"LancheHostHtmlView";

bool RegisterViewClass(HINSTANCE instance) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = DefWindowProcW;
  cls.hInstance = instance;
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  cls.lpszClassName = kViewClass;
  // A class left by an earlier call counts as success, so Create does not fail on a second view.
  return RegisterClassExW(&cls) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// One COM object is one IUnknown: two interface pointers name the same object when theirs
// are equal.
bool SameObject(IUnknown* a, IUnknown* b) {
  // Two nulls count as the same object, a null and an object do not.
  if (!a || !b) return a == b;
  win::ComPtr<IUnknown> left, right;
  a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(left.Put()));
  b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(right.Put()));
  return left && left.Get() == right.Get();
}

// The identity is just the object's address, 0 for null. It names one document only while a
// reference is held, since a freed address can be used again.
PageLoadTracker::Document IdentityOf(const win::ComPtr<IUnknown>& object) {
  return reinterpret_cast<PageLoadTracker::Document>(object.Get());
}

}  // namespace

HtmlView::~HtmlView() {
  Destroy();
  events_.Reset();
}

bool HtmlView::Create(HWND parent, const RECT& bounds) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  if (!RegisterViewClass(instance)) return false;
  window_ = CreateWindowExW(0, kViewClass, L"超文本浏览框1", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                            bounds.left, bounds.top, bounds.right - bounds.left,
                            bounds.bottom - bounds.top, parent, nullptr, instance, nullptr);
  if (!window_) return false;
  *events_.Put() = new BrowserEvents(*this);  // starts with the one reference we hold
  // The result does not change what Create returns: on failure browser_ stays null, which the
  // other methods check.
  CreateBrowser();
  return true;
}

// The order matters: the control needs its site before it is activated, because activation asks
// the site for the window to live in. A failure once the site exists goes through Destroy, so no
// half-built control is left behind.
bool HtmlView::CreateBrowser() {
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              reinterpret_cast<void**>(object_.Put())))) {
    object_.Reset();
    return false;
  }
  *site_.Put() = static_cast<IOleClientSite*>(new BrowserSite(window_));  // starts with the one reference we hold
  RECT area;
  GetClientRect(window_, &area);
  IOleClientSite* site = site_.Get();
  if (FAILED(object_->SetClientSite(site)) ||
      FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, window_, &area)) ||
      FAILED(object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(browser_.Put())))) {
    Destroy();
    return false;
  }
  // Script errors of the page must not raise dialogs: the host shows no messages.
  browser_->put_Silent(VARIANT_TRUE);
  // Without its events a page load that the view did not start would go untold.
  if (const auto points = browser_.As<IConnectionPointContainer>();
      !points || FAILED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, eventSource_.Put())) ||
      FAILED(eventSource_->Advise(events_.Get(), &eventCookie_))) {
    // Losing the events does not fail the creation: pages still open. The null source and zero
    // cookie tell Destroy that there is nothing to unadvise.
    eventSource_.Reset();
    eventCookie_ = 0;
  }
  return true;
}

// The events are cut first, so that closing the control raises none into this view. The control is
// then closed and made to drop its site before our own references go. Each step copes with null,
// so a second call, such as the destructor's after a failed CreateBrowser, does nothing.
void HtmlView::Destroy() {
  shownDocument_.Reset();
  if (eventSource_ && eventCookie_) eventSource_->Unadvise(eventCookie_);
  eventSource_.Reset();
  eventCookie_ = 0;
  browser_.Reset();
  if (object_) {
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
    object_.Reset();
  }
  site_.Reset();
}

void HtmlView::Navigate(const std::wstring& address) {
  if (!browser_) return;
  BSTR url = SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
  if (!url) return;
  VARIANT empty;
  // An empty variant stands for each optional argument left out: flags, target frame, post data
  // and headers.
  VariantInit(&empty);
  browser_->Navigate(url, &empty, &empty, &empty, &empty);
  SysFreeString(url);
}

void HtmlView::Refresh() {
  // The control raises no navigation for a reload: told here, before it starts.
  Decided(loads_.Refresh(), Location(), {});
  if (browser_) browser_->Refresh();
}

IDispatch* HtmlView::TopFrame() const { return browser_.Get(); }

bool HtmlView::IsTopFrame(IDispatch* frame) const { return SameObject(frame, browser_.Get()); }

win::ComPtr<IUnknown> HtmlView::ShownDocument() const {
  win::ComPtr<IUnknown> identity;
#ifdef LANCHE_HOST_TEST_HOOKS
  if (fakeDocument_) {
    fakeDocument_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Put()));
    return identity;
  }
#endif
  win::ComPtr<IDispatch> document;
  if (browser_ && SUCCEEDED(browser_->get_Document(document.Put())) && document)
    document->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Put()));
  return identity;
}

std::wstring HtmlView::Location() const {
  BSTR url = nullptr;
  // A successful call may still give a null string, which is treated as an empty address.
  if (!browser_ || FAILED(browser_->get_LocationURL(&url)) || !url) return {};
  std::wstring text(url, SysStringLen(url));
  SysFreeString(url);
  return text;
}

void HtmlView::Announce(std::wstring_view address) {
  if (pageLoad_) pageLoad_(address);
}

// Callers must run the tracker first, because its Shown() decides here whether `document` replaces
// the one held. If the tracker still shows document A when B is passed, A stays held and B is
// released on return.
void HtmlView::Decided(bool tell, std::wstring_view address, win::ComPtr<IUnknown> document) {
  if (document && loads_.Shown() == IdentityOf(document)) shownDocument_ = std::move(document);
  if (tell) Announce(address);
}

void HtmlView::BeforeNavigate(IDispatch* frame, std::wstring_view address) {
  Decided(loads_.BeforeNavigate(IsTopFrame(frame), address, Location()), address, {});
}

void HtmlView::DownloadBegin() { Decided(loads_.DownloadBegin(), Location(), {}); }

// The new document of the view's own page is there (the control has made it) and has not
// run yet: the moment to tell.
void HtmlView::NavigateComplete(IDispatch* frame, std::wstring_view address) {
  const bool top = IsTopFrame(frame);
  // For a frame inside the page the document is not even read; the tracker gets identity 0 along
  // with `top` false.
  win::ComPtr<IUnknown> document = top ? ShownDocument() : win::ComPtr<IUnknown>();
  // Kept as its own statement: the order in which arguments are evaluated is not specified, so
  // inside the Decided call the identity could be read from an already moved-from pointer.
  const bool tell = loads_.NavigateComplete(top, IdentityOf(document));
  Decided(tell, address, std::move(document));
}

void HtmlView::DownloadComplete() {
  // This event names no frame, so the document of the view's own page is read whichever download
  // ended.
  win::ComPtr<IUnknown> document = ShownDocument();
  const bool tell = loads_.DownloadComplete(IdentityOf(document));
  Decided(tell, Location(), std::move(document));
}

void HtmlView::DocumentComplete(IDispatch* frame) {
  const bool top = IsTopFrame(frame);
  win::ComPtr<IUnknown> document = top ? ShownDocument() : win::ComPtr<IUnknown>();
  const bool tell = loads_.DocumentComplete(top, IdentityOf(document));
  Decided(tell, Location(), std::move(document));
}

void HtmlView::NavigateError(IDispatch* frame) { Decided(loads_.NavigateError(IsTopFrame(frame)), {}, {}); }

void HtmlView::SetVisible(bool visible) {
  if (window_) ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

bool HtmlView::TranslateAccelerator(MSG* message) {
  if (IsReloadKey(*message)) {
    // Only the key-down message reloads; any other message IsReloadKey accepts is swallowed
    // without a second reload.
    if (message->message == WM_KEYDOWN) Refresh();
    return true;
  }
  // Mouse, paint and other messages go straight back to the main loop for normal dispatch.
  if (!browser_ || message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return false;
  win::ComPtr<IOleInPlaceActiveObject> active;
  if (FAILED(browser_->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(active.Put())))) {
    return false;
  }
  // S_FALSE means the control did not use the key, yet it is a success code. Testing with
  // SUCCEEDED would swallow such keys before the main loop could translate them into characters.
  return active->TranslateAccelerator(message) == S_OK;
}

}  // namespace host
