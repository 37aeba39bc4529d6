#pragma once
#include <string>
#include <string_view>

#include "online/PageFetcher.h"

namespace online {

// What start-up does after reading the download page.
enum class UpdateVerdict {
  Skipped,   // no download page is set: nothing was requested
  UpToDate,  // no newer release named (also: no network, no release name, damaged page)
  Outdated,  // a newer release is named: tell the user, open the download page, end
};

struct UpdateCheckResult {
  UpdateVerdict verdict = UpdateVerdict::Skipped;
  std::string foundVersion;  // the version text of the first release name, may be empty
};

// Release file names on the download page read: marker, version, ".zip".
inline constexpr std::string_view kReleaseNameMarker = "岚澈造梦西游辅助V";
inline constexpr std::string_view kReleaseNameEnd = ".zip";
// Shown (information icon, title "信息：") before the download page is opened.
inline constexpr std::string_view kOutdatedMessage = "版本已更新，更新后再使用";
// Start-up keeps handling window messages this long after the check.
inline constexpr int kUpdatePauseMs = 500;

// Judges the download page's bytes (sent as UTF-8) against the running release: outdated
// when the first release name on the page carries a version newer than runningVersion.
UpdateCheckResult JudgeDownloadPage(std::string_view pageBytes, std::string_view runningVersion);

// Fetches downloadUrl and judges it; Skipped without a request when downloadUrl is empty.
UpdateCheckResult CheckForUpdate(const PageFetcher& fetch, std::string_view downloadUrl,
                                 std::string_view runningVersion);

// The same with FetchPage, the download page setting and this build's release version.
UpdateCheckResult CheckForUpdate();

}  // namespace online
