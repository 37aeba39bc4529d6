#pragma once
#include <atomic>
#include <optional>
#include <string>

#include "online/PageFetcher.h"

namespace launcher {

// A page request that the program's end does not have to wait for: `fetch(url)` runs on a
// thread of its own that owns everything it uses (its copy of the fetcher and the address,
// and the slot for the page), while the caller waits for the page only until `stop` is set.
// Then the caller gets nothing and the request ends by itself, touching nothing else.
std::optional<std::string> FetchUnlessStopped(const online::PageFetcher& fetch, const std::string& url,
                                              const std::atomic<bool>& stop);

}  // namespace launcher
