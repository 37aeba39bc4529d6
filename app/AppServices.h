#pragma once
#include <functional>
#include <string>

#include "online/PageFetcher.h"

// What the start-up, hand-over and shutdown handlers need beyond the windows: the game
// host, the network and the process. The program fills it with the real calls; tests with
// recording stand-ins. An empty function does nothing.
namespace app {

struct AppServices {
  // The game host.
  std::function<bool()> hostFolderFound;  // whether there is a temporary folder to write the host to
  std::function<bool()> writeHostFile;    // writes this run's host file; false when it could not
  std::function<void()> launchHost;       // ends one an earlier run left running, starts this run's
  std::function<void()> startHost;        // starts this run's host file once more (the hand-over)
  std::function<void()> endOlderHosts;    // ends the hosts started before the newest one
  // The network: a blocking GET, and a GET whose reply nobody reads (runs in the background).
  online::PageFetcher fetch;
  std::function<void(const std::string& url)> loadInBackground;
  // The window layer.
  std::function<void()> attachLook;        // the program's own look, once
  std::function<void()> mainWindowOpened;  // after each opening of 窗口_主 (its menu bar)
  // Ends the process at once with this exit code; does not return in the program.
  std::function<void(int exitCode)> endProcess;
};

}  // namespace app
