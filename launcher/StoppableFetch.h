#pragma once
#include <functional>
#include <optional>
#include <string>

#include "online/PageFetcher.h"

namespace launcher {

// A page request that the program's end, or a newer request that makes it pointless, does
// not have to wait for: `fetch(url)` runs on a thread that `start` gives it (one the end does
// not wait for), owning everything it uses (its copy of the fetcher and the address, and the
// slot for the page), while the caller waits for the page only until `stopped()` holds. Then
// the caller gets nothing and the request ends by itself, touching nothing else.
std::optional<std::string> FetchUnlessStopped(const std::function<bool(std::function<void()>)>& start,
                                              const online::PageFetcher& fetch, const std::string& url,
                                              const std::function<bool()>& stopped);

}  // namespace launcher
