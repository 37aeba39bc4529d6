#pragma once
#include <windows.h>
#include <exdisp.h>
#include <ole2.h>

#include <functional>
#include <string>
#include <string_view>

#include "common/win/ComPtr.h"
#include "host/view/PageLoadTracker.h"

namespace host {

class BrowserSite;

// The host's HTML view: a child window of fixed size holding the system's WebBrowser
// control. When the control cannot be created (no browser engine installed) the child
// window still exists and can be shown and hidden; navigation and refresh do nothing.
class HtmlView {
 public:
  HtmlView() = default;
  HtmlView(const HtmlView&) = delete;
  HtmlView& operator=(const HtmlView&) = delete;
  ~HtmlView();

  // Creates the child window at `bounds` of `parent`, then tries the browser control.
  bool Create(HWND parent, const RECT& bounds);
  void Destroy();

  bool HasBrowser() const { return static_cast<bool>(browser_); }
  // The address the view's page shows now (empty without a control).
  std::wstring Location() const;
  HWND Window() const { return window_; }

  // Opens the address; a "javascript:" address runs in the page currently shown.
  void Navigate(const std::wstring& address);
  // Reloads the page shown (also F5 and Ctrl+R in the view).
  void Refresh();
  void SetVisible(bool visible);

  // Lets the control see keys first, as an in-place object expects; true when it used it.
  // The keys that reload the page are the view's own Refresh, never the control's.
  bool TranslateAccelerator(MSG* message);

  // Every page load in the view, whoever asked for it (a command, a key, the page's own
  // script, the control's history), is told to `listener` before the page runs, with the
  // address it loads (may be empty): at the new document of the view's own page, or at the
  // start of a reload, which the control raises no navigation for. A "javascript:" address
  // runs in the page shown and loads nothing; a jump to a fragment, an answer without
  // content, a download and a frame's navigation leave the page as it is (PageLoadTracker).
  void OnPageLoad(std::function<void(std::wstring_view)> listener) { pageLoad_ = std::move(listener); }
  // The control's events: a navigation of `frame` (the view's page itself when it is the
  // control) to `address`, the start and end of a download, a frame's new document, a
  // frame's document complete and a navigation that failed.
  void BeforeNavigate(IDispatch* frame, std::wstring_view address);
  void DownloadBegin();
  void NavigateComplete(IDispatch* frame, std::wstring_view address);
  void DownloadComplete();
  void DocumentComplete(IDispatch* frame);
  void NavigateError(IDispatch* frame);
#ifdef LANCHE_HOST_TEST_HOOKS
  // Test builds only (no browser engine renders under the test machines): the document the
  // view's own page is taken to hold from now on.
  void FakeDocument(IUnknown* document) { fakeDocument_ = document; }
#endif
  // The sink the control raises its events on, and the control as the frame of the view's
  // own page (null without a control).
  IDispatch* Events() const { return events_.Get(); }
  IDispatch* TopFrame() const;

 private:
  bool CreateBrowser();
  void Announce(std::wstring_view address);
  // Tells a load when `tell`; keeps the document the tracker now knows as shown alive, so
  // that no later document can have its identity.
  void Decided(bool tell, std::wstring_view address, win::ComPtr<IUnknown> document);
  bool IsTopFrame(IDispatch* frame) const;
  // The document the view's own page holds now (its IUnknown, the one identity of a COM
  // object), or null.
  win::ComPtr<IUnknown> ShownDocument() const;

  HWND window_ = nullptr;
  win::ComPtr<IOleClientSite> site_;  // our BrowserSite
  win::ComPtr<IOleObject> object_;
  win::ComPtr<IWebBrowser2> browser_;
  win::ComPtr<IDispatch> events_;  // our BrowserEvents
  win::ComPtr<IConnectionPoint> eventSource_;
  DWORD eventCookie_ = 0;
  std::function<void(std::wstring_view)> pageLoad_;
  PageLoadTracker loads_;
  win::ComPtr<IUnknown> shownDocument_;  // the tracker's Shown(), held
#ifdef LANCHE_HOST_TEST_HOOKS
  IUnknown* fakeDocument_ = nullptr;
#endif
};

}  // namespace host
