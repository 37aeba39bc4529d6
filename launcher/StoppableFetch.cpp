#include "launcher/StoppableFetch.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "common/Trace.h"

namespace launcher {
namespace {

struct PendingPage {
  std::mutex mutex;
  std::condition_variable arrived;
  bool done = false;
  std::string page;
};

// How often the waiting caller looks at `stopped`.
constexpr std::chrono::milliseconds kStopPoll{20};

}  // namespace

std::optional<std::string> FetchUnlessStopped(const std::function<bool(std::function<void()>)>& start,
                                              const online::PageFetcher& fetch, const std::string& url,
                                              const std::function<bool()>& stopped) {
  if (stopped()) return std::nullopt;
  auto pending = std::make_shared<PendingPage>();
  const bool started = start([pending, fetch, url] {
    std::string page;
    try {
      page = fetch(url);
    } catch (...) {
      trace::CurrentException("a page request");
    }
    {
      const std::lock_guard lock(pending->mutex);
      pending->page = std::move(page);
      pending->done = true;
    }
    pending->arrived.notify_all();
  });
  // No thread: the request is made here, as it was before the program could end first.
  if (!started) return stopped() ? std::nullopt : std::optional<std::string>(fetch(url));
  std::unique_lock lock(pending->mutex);
  while (!pending->done) {
    if (stopped()) return std::nullopt;
    pending->arrived.wait_for(lock, kStopPoll);
  }
  return std::move(pending->page);
}

}  // namespace launcher
