#include "host/view/PageLoadTracker.h"

#include <cwctype>
#include <utility>

namespace host {

bool IsScriptAddress(std::wstring_view address) {
  constexpr std::wstring_view kScheme = L"javascript:";
  std::size_t start = 0;
  while (start < address.size() && std::iswspace(address[start])) ++start;
  if (address.size() - start < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::towlower(address[start + i]) != static_cast<wint_t>(kScheme[i])) return false;
  return true;
}

bool IsFragmentOf(std::wstring_view address, std::wstring_view shown) {
  const std::size_t hash = address.find(L'#');
  if (hash == std::wstring_view::npos) return false;
  return address.substr(0, hash) == shown.substr(0, shown.find(L'#'));
}

bool PageLoadTracker::Refresh() {
  navigating_ = 0;
  ahead_ = Ahead::Told;
  return true;
}

bool PageLoadTracker::BeforeNavigate(bool topFrame, std::wstring_view address, std::wstring_view shown) {
  if (IsScriptAddress(address)) return false;
  if (topFrame && IsFragmentOf(address, shown)) return false;
  ++navigating_;
  if (topFrame) {
    pageNavigating_ = true;
    // The page goes elsewhere: a reload told before it is over or given up.
    ahead_ = Ahead::None;
  }
  return false;
}

bool PageLoadTracker::DownloadBegin() {
  if (navigating_ > 0) {
    --navigating_;
    return false;
  }
  if (ahead_ == Ahead::Told) {
    ahead_ = Ahead::Downloading;
    return false;
  }
  if (ahead_ == Ahead::Downloading) return false;
  // A download nobody asked for: a reload the page's script started.
  ahead_ = Ahead::Downloading;
  return true;
}

bool PageLoadTracker::Seen(Document document, bool arrived) {
  if (document == 0 || (document == shown_ && !arrived)) return false;
  shown_ = document;
  if (ahead_ != Ahead::None) {
    ahead_ = Ahead::None;
    return false;  // told when it began
  }
  return true;
}

bool PageLoadTracker::NavigateComplete(bool topFrame, Document document) {
  if (!topFrame) return false;
  navigating_ = 0;
  return Seen(document, std::exchange(pageNavigating_, false));
}

bool PageLoadTracker::DownloadComplete(Document document) {
  // A navigation of the page that ends its download without a document (no content, a
  // download) has loaded nothing.
  pageNavigating_ = false;
  const bool untold = Seen(document, false);
  if (ahead_ == Ahead::Downloading) ahead_ = Ahead::None;
  return untold;
}

bool PageLoadTracker::DocumentComplete(bool topFrame, Document document) {
  if (!topFrame) return false;
  navigating_ = 0;
  pageNavigating_ = false;
  return Seen(document, false);
}

bool PageLoadTracker::NavigateError(bool topFrame) {
  if (topFrame) {
    navigating_ = 0;
    pageNavigating_ = false;
  }
  return false;
}

}  // namespace host
