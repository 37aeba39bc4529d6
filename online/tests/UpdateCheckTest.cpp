/*
 * Pins down how the start-up check judges a release: version texts are split into number parts and
 * compared, the first release name on a download page is held against the running version, and the
 * page fetch is passed in as a callable, so no network is needed. In these cases a page without a
 * readable version gives UpToDate, and a missing page address gives Skipped.
 */
#include "online/UpdateCheck.h"

#include <gtest/gtest.h>

#include "online/ReleaseVersion.h"

namespace online {

namespace {

TEST(ReleaseVersion, ComparesPartsAsNumbers) {
  // Dereferences the result without a check, so only texts that parse may go through it; the
  // refused ones call Parse directly.
  auto v = [](const char* text) { return *ReleaseVersion::Parse(text); };
  EXPECT_LT(v("1.3.5"), v("1.4"));
  EXPECT_LT(v("1.4"), v("2.0"));
  EXPECT_GT(v("1.10"), v("1.4"));
  // A missing part counts as zero. In the line before, 1.10 is above 1.4 because 10 > 4, which a
  // text comparison would get wrong.
  EXPECT_EQ(v("1.4.0"), v("1.4"));
  EXPECT_GT(v("1.4.1"), v("1.4"));
  EXPECT_EQ(v(" 1.4 "), v("1.4"));
  // The ten-digit part is refused although it holds digits only, so a part's size is limited as
  // well as its form.
  for (const char* bad : {"", "1.", ".4", "1..4", "1.4b", "v1.4", "1,4", "1234567890.1", "-1.4"}) {
    EXPECT_FALSE(ReleaseVersion::Parse(bad)) << bad;
  }
}

std::string ReleasePage(const char* version) {
  // The second name is bait: a reader that took it would find 9.9 and call 1.3.5 outdated.
  return std::string("<a>岚澈造梦西游辅助V") + version + ".zip</a><a>岚澈造梦西游辅助V9.9.zip</a>";
}

TEST(JudgeDownloadPage, OnlyANewerFirstReleaseEndsStartUp) {
  struct Case {
    std::string page;
    const char* found;
    UpdateVerdict verdict;
  };
  const Case cases[] = {
      {ReleasePage("1.3.5"), "1.3.5", UpdateVerdict::UpToDate},  // later names are not read
      {ReleasePage("1.3"), "1.3", UpdateVerdict::UpToDate},
      {ReleasePage("1.4"), "1.4", UpdateVerdict::Outdated},
      {ReleasePage("2.0"), "2.0", UpdateVerdict::Outdated},
      {ReleasePage("1.10"), "1.10", UpdateVerdict::Outdated},
      {ReleasePage("1.4.0"), "1.4.0", UpdateVerdict::Outdated},
      {ReleasePage("1.3.6"), "1.3.6", UpdateVerdict::Outdated},
      {ReleasePage(""), "", UpdateVerdict::UpToDate},
      {ReleasePage("beta"), "beta", UpdateVerdict::UpToDate},
      {"", "", UpdateVerdict::UpToDate},                               // no network
      {"岚澈造梦西游辅助V2.0", "", UpdateVerdict::UpToDate},            // no ".zip" after it
      {"x.zip 岚澈造梦西游辅助V1.4.zip", "1.4", UpdateVerdict::Outdated},
      {ReleasePage("2.0") + "\xFF", "", UpdateVerdict::UpToDate},      // not UTF-8: go on
  };
  for (const Case& c : cases) {
    const auto result = JudgeDownloadPage(c.page, "1.3.5");
    EXPECT_EQ(result.foundVersion, c.found) << c.page;
    EXPECT_EQ(result.verdict, c.verdict) << c.page;
  }
  // With no version of its own to compare, even 2.0 on the page does not count as newer.
  EXPECT_EQ(JudgeDownloadPage(ReleasePage("2.0"), "").verdict, UpdateVerdict::UpToDate);
}

TEST(CheckForUpdate, FetchesTheDownloadPageOnlyWhenSet) {
  std::vector<std::string> asked;
  auto fetch = [&asked](std::string_view url) {
    asked.emplace_back(url);
    return ReleasePage("1.4");
  };
  EXPECT_EQ(CheckForUpdate(fetch, "", "1.3.5").verdict, UpdateVerdict::Skipped);
  // Skipped has to mean that no request went out, not that a reply was ignored.
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(CheckForUpdate(fetch, "http://share.example/u/1", "1.3.5").verdict, UpdateVerdict::Outdated);
  EXPECT_EQ(asked, std::vector<std::string>{"http://share.example/u/1"});
}

}  // namespace

}  // namespace online
