#include "app/StartUpFetch_win.h"

#include <windows.h>

#include <memory>

#include "common/Jobs.h"
#include "common/win/Owned.h"
#include "ui/WindowThread_win.h"

namespace app {

std::string FetchWhilePainting(common::Jobs& jobs, const online::PageFetcher& fetch, std::string_view url) {
  // Shared with the job, which sets `done` last and touches nothing of this frame.
  struct Fetch {
    win::Handle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::string url;
    std::string page;
  };
  const auto shared = std::make_shared<Fetch>();
  shared->url = std::string(url);
  if (!shared->done || !jobs.Start([shared, fetch] {
        struct Signal {
          HANDLE event;
          ~Signal() { SetEvent(event); }  // also when the fetch threw (the job traces it)
        } signal{shared->done.Get()};
        shared->page = fetch(shared->url);
      })) {
    return fetch(url);
  }
  // As long as the fetch takes, as when this thread fetched itself: its own time-outs end it.
  while (!ui::WaitPainting(shared->done.Get(), 60000)) {
  }
  return shared->page;
}

}  // namespace app
