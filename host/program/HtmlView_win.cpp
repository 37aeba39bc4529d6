/*
 * Hosts the WebBrowser control in a child window and forwards navigation, refresh and keys to it.
 * Create makes the window first and then tries CreateBrowser, whose failure it does not report;
 * `browser_` is set only once activation has succeeded, and the forwarding methods test it.
 * Destroy lets go of the control but leaves the child window alone.
 */
#include "host/program/HtmlView_win.h"

#include <oleauto.h>

#include "host/program/BrowserSite_win.h"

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
  // A class registered by an earlier view in this process serves as well, so that error counts as
  // success.
  return RegisterClassExW(&cls) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

HtmlView::~HtmlView() { Destroy(); }

bool HtmlView::Create(HWND parent, const RECT& bounds) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  if (!RegisterViewClass(instance)) return false;
  window_ = CreateWindowExW(0, kViewClass, L"超文本浏览框1", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                            bounds.left, bounds.top, bounds.right - bounds.left,
                            bounds.bottom - bounds.top, parent, nullptr, instance, nullptr);
  if (!window_) return false;
  CreateBrowser();
  return true;
}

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
  // The order matters: in-place activation asks the client site for its window and frame, so the
  // site must be set before the verb runs. A failure at any step undoes the ones before it.
  if (FAILED(object_->SetClientSite(site)) ||
      FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, window_, &area)) ||
      FAILED(object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(browser_.Put())))) {
    Destroy();
    return false;
  }
  // Script errors of the page must not raise dialogs: the host shows no messages.
  browser_->put_Silent(VARIANT_TRUE);
  return true;
}

// Gives up the browser interface, closes the control and takes its site away before dropping our
// own reference to that site. Calling it again does nothing, so the destructor may follow an
// explicit call.
void HtmlView::Destroy() {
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
  // Navigate takes four optional arguments; a VARIANT of type VT_EMPTY stands for each one left
  // out.
  VARIANT empty;
  VariantInit(&empty);
  browser_->Navigate(url, &empty, &empty, &empty, &empty);
  SysFreeString(url);
}

void HtmlView::Refresh() {
  if (browser_) browser_->Refresh();
}

void HtmlView::SetVisible(bool visible) {
  if (window_) ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

bool HtmlView::TranslateAccelerator(MSG* message) {
  if (!browser_ || message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return false;
  win::ComPtr<IOleInPlaceActiveObject> active;
  if (FAILED(browser_->QueryInterface(IID_IOleInPlaceActiveObject, reinterpret_cast<void**>(active.Put())))) {
    return false;
  }
  // Only S_OK means the key was used up; S_FALSE or an error sends it on to normal dispatch.
  return active->TranslateAccelerator(message) == S_OK;
}

}  // namespace host
