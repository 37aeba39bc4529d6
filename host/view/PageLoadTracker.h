#pragma once
#include <cstdint>
#include <string_view>

namespace host {

// Decides, from the browser control's events, which begin a new document in the view's own
// page (the top frame): those are the page loads the helper is told of, each before the new
// page runs. A navigation that loads no new document — a "javascript:" address run in the
// page shown, a jump to a fragment of it, an answer without content, a download, a frame's
// own navigation — is none, and leaves nothing behind that would hide the next real load.
//
// The control raises no navigation for a reload (the view's own refresh, or one the page's
// script starts): such a load is told at its start, and its download and document are then
// not told a second time. A new document that somehow went untold is told at the latest when
// its download ends.
//
// A document is named by an identity that the caller keeps from being reused while it is the
// last one seen (it holds a reference on it); 0 is none.
class PageLoadTracker {
 public:
  using Document = std::uintptr_t;

  // Each returns true when a page load is to be told now.
  bool Refresh();
  bool BeforeNavigate(bool topFrame, std::wstring_view address, std::wstring_view shown);
  bool DownloadBegin();
  bool NavigateComplete(bool topFrame, Document document);
  // `document` is the top frame's document as the control has it now.
  bool DownloadComplete(Document document);
  bool DocumentComplete(bool topFrame, Document document);
  bool NavigateError(bool topFrame);

  // The top frame's document as last told or seen.
  Document Shown() const { return shown_; }

 private:
  enum class Ahead { None, Told, Downloading };
  // The top frame's document as an event shows it; `arrived` when the page's own navigation
  // got there with it.
  bool Seen(Document document, bool arrived);

  Document shown_ = 0;
  // The page itself goes to another address and has not got there, failed or ended: its new
  // document is one even should the control hand it over in the object of the last one.
  bool pageNavigating_ = false;
  // Navigations asked for whose download has not begun. Only the page's own end (its new
  // document, its failure, its completion) clears what a frame's navigation may leave here.
  int navigating_ = 0;
  Ahead ahead_ = Ahead::None;
};

// A "javascript:" address (any letter case, blanks before it): it runs in the page shown and
// loads nothing.
bool IsScriptAddress(std::wstring_view address);
// `address` names a fragment of the page `shown`: the same address up to a "#" it has.
bool IsFragmentOf(std::wstring_view address, std::wstring_view shown);

}  // namespace host
