#pragma once
#include <string>
#include <string_view>

#include "online/PageFetcher.h"

namespace common {
class Jobs;
}

namespace app {

// A page the start-up sequence waits for (the usage counter, the update check): fetched on
// a thread of `jobs` while the calling window thread paints its windows and answers the
// calls sent to it, so 窗口_启动 is drawn and answers the system meanwhile. The player's
// clicks stay queued until the sequence takes them, exactly as when the window thread
// fetched itself, and the result comes back on this thread. When no thread can be had, the
// page is fetched here.
std::string FetchWhilePainting(common::Jobs& jobs, const online::PageFetcher& fetch, std::string_view url);

}  // namespace app
