/*
 * Gathers the configured addresses and the release version into one value.
 */
#include "app/WebAddresses.h"

#include "common/BuildSettings.h"

namespace app {

// Designated initialisers must follow the order in which the struct declares its fields, so
// reordering them there means reordering them here.
WebAddresses WebAddresses::FromBuildSettings() {
  return {
      .group = settings::kGroupUrl,
      .chat = settings::kChatUrl,
      .site = settings::kSiteUrl,
      .download = settings::kDownloadUrl,
      .counter = settings::kCounterUrl,
      .counterSiteId = settings::kCounterSiteId,
      .stats = settings::kStatsUrl,
      .gamePage = settings::kGamePageUrl,
      .releaseVersion = settings::kReleaseVersion,
  };
}

}  // namespace app
