#pragma once
#include <windows.h>
#include <exdisp.h>
#include <ole2.h>

#include <string>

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
  void Refresh();
  void SetVisible(bool visible);

  // Lets the control see keys first, as an in-place object expects; true when it used it.
  bool TranslateAccelerator(MSG* message);

 private:
  bool CreateBrowser();

  HWND window_ = nullptr;
  win::ComPtr<IOleClientSite> site_;  // our BrowserSite
  win::ComPtr<IOleObject> object_;
  win::ComPtr<IWebBrowser2> browser_;
};

}  // namespace host
