#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Jobs.h"
#include "host/channel/HostWindowClass.h"
#include "launcher/HostNames.h"
#include "launcher/HostPlatform.h"

namespace launcher {

// Processes and top-level windows in memory; starting the host file adds a host process
// and its window, ending a process removes its windows. Threads are queued until the test
// runs them; page requests run at once on the calling thread unless `requestsOnThreads`.
class FakeHostPlatform final : public HostPlatform {
 public:
  struct FakeProcess {
    std::uint32_t id = 0;
    std::string name;
    std::uint64_t started = 0;
    bool ofHostFile = false;  // its image is this run's host file
  };
  struct FakeWindow {
    std::string title;
    std::uint32_t process = 0;
    Window parent = 0;
    Rect rect{};
    bool shown = false;
    std::string className{host::kHostWindowClass};
  };
  struct Sent {
    Window window;
    std::string name;
    engine::ByteString payload;
    bool operator==(const Sent&) const = default;
  };
  struct EndWait {
    HostProcess host;
    int milliseconds;
    bool operator==(const EndWait&) const = default;
  };

  static constexpr Window kDesktop = 0x10010;
  static constexpr std::uint32_t kSelf = 77;

  std::vector<FakeProcess> processes;   // oldest first
  std::map<Window, FakeWindow> windows;  // lower handles are higher in z-order
  std::vector<Sent> sent;
  std::vector<std::uint32_t> killed;     // by id, not through a handle
  std::vector<EndWait> ended;            // ends asked for through a handle
  std::vector<Window> shownWindows;
  std::deque<std::function<void()>> threads;
  bool hostFileWritten = false;
  bool writeFails = false;
  bool hostFileRemoved = false;
  int writes = 0;
  int startCalls = 0;  // also those refused for want of a file
  int trims = 0;
  int waited = 0;  // milliseconds

  std::uint32_t nextProcess = 500;
  std::uint64_t nextStart = 1000;
  Window nextWindow = 0x2000;
  Window nextTopWindow = 0x1FF0;    // handles below every other window: top of the z-order
  bool hostHangs = false;           // every send to a host window times out
  std::map<std::string, host::HostReply, std::less<>> answers;  // a host's answer to a command it reads, when not Recognised
  bool startWithoutWindow = false;  // the started host has not made its window yet
  bool hostsStayOnEnd = false;      // a terminated host does not end within the wait
  std::function<void()> onWait;     // runs after each wait, with `waited` already counted

  // A host process running this run's file, with its hidden window.
  HostProcess AddHost() {
    const HostProcess host = AddProcess(true);
    AddWindow(host.id);
    return host;
  }
  HostProcess AddProcess(bool ofHostFile, std::string name = std::string(kHostFileName)) {
    const HostProcess host{nextProcess, nextStart};
    nextProcess += 4;
    nextStart += 10;
    processes.push_back({host.id, std::move(name), host.started, ofHostFile});
    return host;
  }
  Window AddWindow(std::uint32_t process, std::string title = std::string(kHostTitle),
                   std::string className = std::string(host::kHostWindowClass)) {
    const Window handle = nextWindow;
    nextWindow += 0x10;
    windows[handle] = FakeWindow{std::move(title), process, 0, {50, 50, 1093, 757}, false, std::move(className)};
    return handle;
  }
  // The window a host makes later: new top-level windows come first in z-order.
  Window AddWindowOnTop(std::uint32_t process) {
    const Window handle = nextTopWindow;
    nextTopWindow -= 0x10;
    windows[handle] = FakeWindow{std::string(kHostTitle), process, 0, {50, 50, 1093, 757}, false};
    return handle;
  }
  Window WindowOf(std::uint32_t process) const {
    for (const auto& [handle, w] : windows) {
      if (w.process == process) return handle;
    }
    return 0;
  }
  bool Running(std::uint32_t id) const {
    for (const FakeProcess& p : processes)
      if (p.id == id) return true;
    return false;
  }
  // However a process ends, its watchers are called on a worker (queued like a thread).
  void RemoveProcess(std::uint32_t id) {
    std::erase_if(processes, [&](const FakeProcess& p) { return p.id == id; });
    std::erase_if(windows, [&](const auto& w) { return w.second.process == id; });
    for (auto it = watches.begin(); it != watches.end();) {
      if (it->first.id == id) {
        threads.push_back(std::move(it->second));
        it = watches.erase(it);
      } else {
        ++it;
      }
    }
  }
  // The host ends by itself (a crash, or someone else ended it).
  void EndFromOutside(std::uint32_t id) { RemoveProcess(id); }
  void RunThreads() {
    while (!threads.empty()) {
      auto work = std::move(threads.front());
      threads.pop_front();
      work();
    }
  }

  bool WriteHostFile() override {
    ++writes;
    if (!hostFileWritten && !writeFails) hostFileWritten = true;
    return hostFileWritten;
  }
  std::optional<HostProcess> StartHostFile() override;
  std::vector<HostProcess> RunningHostsOfFile() override;
  bool EndHost(const HostProcess& host, int milliseconds) override;
  bool HostRunning(const HostProcess& host) override {
    for (const FakeProcess& p : processes)
      if (p.id == host.id && p.started == host.started) return true;
    return false;
  }
  void WatchHost(const HostProcess& host, std::function<void()> ended) override {
    watches.emplace_back(host, std::move(ended));
  }
  std::vector<std::pair<HostProcess, std::function<void()>>> watches;
  void OnHostPageLoad(std::function<void(const HostProcess&)> listener) override { pageLoad = std::move(listener); }
  std::function<void(const HostProcess&)> pageLoad;  // what a host's notice of a page load reaches
  bool RemoveHostFile() override {
    hostFileRemoved = true;
    return true;
  }
  std::uint32_t FindProcessByName(std::string_view exeName, bool caseSensitive) override;
  bool KillProcess(std::uint32_t processId) override;
  std::vector<WindowFacts> TopLevelWindows() override;
  std::vector<WindowFacts> ChildWindows(Window parent) override;
  std::optional<WindowFacts> DescribeWindow(Window window) override;
  Window SetParent(Window child, Window parent) override;
  void MoveWindow(Window window, int left, int top, int width, int height) override;
  std::optional<Rect> WindowRect(Window window) override;
  void ShowWindow(Window window) override { shownWindows.push_back(window); }
  host::HostReply SendHostCommand(Window window, std::string_view name, const engine::ByteString& payload) override;
  std::optional<bool> flashPlayer;            // what every host says of the Flash player
  std::function<void()> onFlashPlayerAsked;  // runs as a host is asked, before it answers
  std::optional<bool> HostHasFlashPlayer(Window window) override {
    if (onFlashPlayerAsked) onFlashPlayerAsked();
    return windows.contains(window) ? flashPlayer : std::nullopt;
  }
  void PinHostIdentity(const HostProcess& host) override { pinned.push_back(host); }
  std::vector<HostProcess> pinned;
  std::uint32_t CurrentProcessId() override { return kSelf; }
  void TrimOwnWorkingSet() override { ++trims; }
  void WaitPumping(int milliseconds) override {
    waited += milliseconds;
    if (onWait) onWait();
  }
  bool StartThread(std::function<void()> work) override {
    threads.push_back(std::move(work));
    return true;
  }
  bool requestsOnThreads = false;  // page requests on threads of their own, as the program's
  bool StartRequest(std::function<void()> request) override {
    if (requestsOnThreads) return requests.Start(std::move(request));
    request();
    return true;
  }
  common::Jobs requests{"a fake page request"};  // last: joined before the rest goes
};

}  // namespace launcher
