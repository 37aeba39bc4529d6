#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/view/PageLoadTracker.h"

namespace host {
namespace {

// The control's events as a script: each step with whether a page load is told at it.
enum class On { Refresh, Navigate, NavigateFrame, DownloadBegin, Complete, CompleteFrame, DownloadComplete, DocumentComplete, Error };
struct Step {
  On on;
  const wchar_t* address = L"";  // for a navigation
  PageLoadTracker::Document document = 0;  // the top frame's document the event sees
  bool told = false;
};

constexpr const wchar_t* kShown = L"http://s.test/78072.htm";
constexpr PageLoadTracker::Document kOld = 0x100, kNew = 0x200, kNewer = 0x300;

// A tracker that has the game page shown as document kOld.
PageLoadTracker ShowingAPage() {
  PageLoadTracker tracker;
  tracker.BeforeNavigate(true, kShown, L"");
  tracker.DownloadBegin();
  tracker.NavigateComplete(true, kOld);
  tracker.DownloadComplete(kOld);
  tracker.DocumentComplete(true, kOld);
  return tracker;
}

bool Raise(PageLoadTracker& tracker, const Step& s) {
  switch (s.on) {
    case On::Refresh: return tracker.Refresh();
    case On::Navigate: return tracker.BeforeNavigate(true, s.address, kShown);
    case On::NavigateFrame: return tracker.BeforeNavigate(false, s.address, kShown);
    case On::DownloadBegin: return tracker.DownloadBegin();
    case On::Complete: return tracker.NavigateComplete(true, s.document);
    case On::CompleteFrame: return tracker.NavigateComplete(false, s.document);
    case On::DownloadComplete: return tracker.DownloadComplete(s.document);
    case On::DocumentComplete: return tracker.DocumentComplete(true, s.document);
    case On::Error: return tracker.NavigateError(true);
  }
  return false;
}

// A reload the page's script starts, as the control raises it: a download with no
// navigation before it, then its document.
const std::vector<Step> kScriptReload = {
    {On::DownloadBegin, L"", 0, true}, {On::DownloadComplete, L"", kNewer}, {On::DocumentComplete, L"", kNewer}};

TEST(PageLoadTracker, EveryNewDocumentIsToldOnceAndNothingElseIs) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool thenScriptReloadTold = true;  // the reload that follows is told at its start
  };
  const Case cases[] = {
      {"a new page: told when its document is made",
       {{On::Navigate, L"http://s.test/zmxy3.swf"}, {On::DownloadBegin}, {On::Complete, L"", kNew, true},
        {On::DownloadComplete, L"", kNew}, {On::DocumentComplete, L"", kNew}}},
      {"a new page in the document object of the last one: told all the same",
       {{On::Navigate, L"http://s.test/zmxy3.swf"}, {On::DownloadBegin}, {On::Complete, L"", kOld, true},
        {On::DownloadComplete, L"", kOld}, {On::DocumentComplete, L"", kOld}}},
      {"a script address run in the page", {{On::Navigate, L"javascript:toggleSound(0)"}}},
      {"a script address in capitals after blanks", {{On::Navigate, L"  JavaScript:toggleSound(100)"}}},
      {"a jump to a fragment of the page",
       {{On::Navigate, L"http://s.test/78072.htm#top"}, {On::Complete, L"", kOld}, {On::DocumentComplete, L"", kOld}}},
      {"an answer without content, then a jump to a fragment",
       {{On::Navigate, L"http://s.test/204"}, {On::DownloadBegin}, {On::DownloadComplete, L"", kOld},
        {On::Navigate, L"http://s.test/78072.htm#top"}, {On::Complete, L"", kOld}}},
      {"a download", {{On::Navigate, L"http://s.test/x.zip"}, {On::DownloadBegin}, {On::DownloadComplete, L"", kOld}}},
      {"a failed navigation", {{On::Navigate, L"http://gone.test/"}, {On::Error}}},
      {"a frame's navigation",
       {{On::NavigateFrame, L"http://s.test/ad.htm"}, {On::DownloadBegin}, {On::CompleteFrame, L"", 0x900},
        {On::DownloadComplete, L"", kOld}}},
      {"two frames at once",
       {{On::NavigateFrame, L"http://s.test/a.htm"}, {On::NavigateFrame, L"http://s.test/b.htm"},
        {On::DownloadBegin}, {On::DownloadBegin}, {On::DownloadComplete, L"", kOld}, {On::DownloadComplete, L"", kOld}}},
      {"the view's refresh: told before it starts, its document not again",
       {{On::Refresh, L"", 0, true}, {On::DownloadBegin}, {On::DownloadComplete, L"", kNew},
        {On::Navigate, L"http://s.test/78072.htm#top"}, {On::Complete, L"", kNew}}},
      {"a refresh that keeps its document object",
       {{On::Refresh, L"", 0, true}, {On::DownloadBegin}, {On::DownloadComplete, L"", kOld}}},
      {"a script reload", kScriptReload},
      // A frame's navigation whose download never came leaves a count behind: the reload after
      // it is then told when its download ends, late but told.
      {"a frame's jump to its own fragment, then a reload",
       {{On::NavigateFrame, L"http://s.test/ad.htm#x"}, {On::DownloadBegin}, {On::DownloadComplete, L"", kNew, true}},
       true},
  };
  for (const Case& c : cases) {
    PageLoadTracker tracker = ShowingAPage();
    int at = 0;
    for (const Step& s : c.steps) {
      EXPECT_EQ(Raise(tracker, s), s.told) << c.what << ", step " << at;
      ++at;
    }
    if (!c.thenScriptReloadTold) continue;
    at = 0;
    for (const Step& s : kScriptReload) {
      EXPECT_EQ(Raise(tracker, s), s.told) << c.what << ", then the script's reload, step " << at;
      ++at;
    }
  }
}

TEST(PageLoadTracker, TheFirstPageIsToldAndTheShownDocumentIsKept) {
  PageLoadTracker tracker;
  EXPECT_FALSE(tracker.BeforeNavigate(true, L"http://s.test/zmxy3.swf", L""));
  EXPECT_FALSE(tracker.DownloadBegin());
  EXPECT_TRUE(tracker.NavigateComplete(true, kNew));
  EXPECT_EQ(tracker.Shown(), kNew);
  EXPECT_FALSE(tracker.NavigateComplete(true, 0)) << "no document is no new one";
  EXPECT_EQ(tracker.Shown(), kNew);
}

TEST(PageLoadAddresses, ScriptsAndFragments) {
  EXPECT_TRUE(IsScriptAddress(L"javascript:toggleSound(0)"));
  EXPECT_TRUE(IsScriptAddress(L" \tJAVASCRIPT:x"));
  EXPECT_FALSE(IsScriptAddress(L"http://s.test/javascript:x"));
  EXPECT_FALSE(IsScriptAddress(L"javascript"));
  const struct {
    const wchar_t* address;
    const wchar_t* shown;
    bool fragment;
  } cases[] = {
      {L"http://s.test/a.htm#b", L"http://s.test/a.htm", true},
      {L"http://s.test/a.htm#c", L"http://s.test/a.htm#b", true},
      {L"http://s.test/a.htm#b", L"http://s.test/a.htm#b", true},
      {L"http://s.test/a.htm", L"http://s.test/a.htm", false},  // the same address again loads it again
      {L"http://s.test/a.htm", L"http://s.test/a.htm#b", false},
      {L"http://s.test/other.htm#b", L"http://s.test/a.htm", false},
      {L"#b", L"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFragmentOf(c.address, c.shown), c.fragment);
}

}  // namespace
}  // namespace host
