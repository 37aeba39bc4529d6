/*
 * Compares the version named on the download page with the running one. The overload without
 * arguments supplies fetcher and settings, the other one fetches, and JudgeDownloadPage decides
 * from bytes alone, without a request.
 */
#include "online/UpdateCheck.h"

#include "common/BuildSettings.h"
#include "online/FetchPage.h"
#include "online/PageText.h"
#include "online/ReleaseVersion.h"
#include "online/TextBetween.h"

namespace online {

UpdateCheckResult JudgeDownloadPage(std::string_view pageBytes, std::string_view runningVersion) {
  UpdateCheckResult result;
  // Set explicitly because a fresh result says Skipped, which is what the early return in
  // CheckForUpdate relies on.
  result.verdict = UpdateVerdict::UpToDate;
  result.foundVersion = TextBetween(Utf8PageText(pageBytes), kReleaseNameMarker, kReleaseNameEnd);
  const auto found = ReleaseVersion::Parse(result.foundVersion);
  const auto running = ReleaseVersion::Parse(runningVersion);
  // Both versions must parse before they are compared, so a missing or malformed one leaves
  // UpToDate.
  if (found && running && *found > *running) result.verdict = UpdateVerdict::Outdated;
  return result;
}

UpdateCheckResult CheckForUpdate(const PageFetcher& fetch, std::string_view downloadUrl,
                                 std::string_view runningVersion) {
  if (downloadUrl.empty()) return {};
  return JudgeDownloadPage(fetch(downloadUrl), runningVersion);
}

UpdateCheckResult CheckForUpdate() {
  return CheckForUpdate([](std::string_view url) { return FetchPage(url); }, settings::kDownloadUrl,
                        settings::kReleaseVersion);
}

}  // namespace online
