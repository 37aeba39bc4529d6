#pragma once
#include <windows.h>
#include <exdisp.h>
#include <ole2.h>

#include <functional>
#include <string>
#include <string_view>

#include "common/win/ComPtr.h"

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
  // address it loads (may be empty). A "javascript:" address runs in the page shown and
  // loads nothing; a frame's navigation leaves the page as it is.
  void OnPageLoad(std::function<void(std::wstring_view)> listener) { pageLoad_ = std::move(listener); }
  // The control's events: a navigation of `frame` (the view's page itself when it is the
  // control) to `address`, and the start of a download, which a navigation and a reload
  // begin with (a reload the view did not ask for has no navigation before it).
  void BeforeNavigate(IDispatch* frame, std::wstring_view address);
  void DownloadBegin();
  // The sink the control raises its events on, and the control as the frame of the view's
  // own page (null without a control).
  IDispatch* Events() const { return events_.Get(); }
  IDispatch* TopFrame() const;

 private:
  bool CreateBrowser();
  void Announce(std::wstring_view address);
  bool IsTopFrame(IDispatch* frame) const;
  std::wstring Location() const;

  HWND window_ = nullptr;
  win::ComPtr<IOleClientSite> site_;  // our BrowserSite
  win::ComPtr<IOleObject> object_;
  win::ComPtr<IWebBrowser2> browser_;
  win::ComPtr<IDispatch> events_;  // our BrowserEvents
  win::ComPtr<IConnectionPoint> eventSource_;
  DWORD eventCookie_ = 0;
  std::function<void(std::wstring_view)> pageLoad_;
  bool downloadTold_ = false;  // the next download belongs to a load already told
};

}  // namespace host
