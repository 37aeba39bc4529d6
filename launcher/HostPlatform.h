#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ByteString.h"
#include "host/channel/HostReply.h"

namespace launcher {

// A host process as this run knows it: its id and the system's start time of it, both read
// from the handle the platform holds for it. While the handle is held the id names no other
// process.
struct HostProcess {
  std::uint32_t id = 0;
  std::uint64_t started = 0;
  bool operator==(const HostProcess&) const = default;
};

// The system calls the host's life cycle makes, so that the sequence itself can be tested
// without Windows. Window handles are numbers; 0 is no window. Texts are UTF-8.
class HostPlatform {
 public:
  using Window = std::uintptr_t;
  struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };
  // What a window is: whose, of which class, with which title.
  struct WindowFacts {
    Window window = 0;
    std::uint32_t process = 0;
    std::string className;
    std::string title;
  };

  virtual ~HostPlatform() = default;

  // The host program of this run: written once into a new folder of its own, checked
  // against the carried copy and held open for reading so that nobody replaces it. False
  // when it could not be written and checked; a second call changes nothing.
  virtual bool WriteHostFile() = 0;
  // Starts the file WriteHostFile wrote, by its full path, and keeps the process's handle.
  // Nothing when there is no such file or the start failed.
  virtual std::optional<HostProcess> StartHostFile() = 0;
  // The running processes whose image is this run's host file, oldest first; each is held
  // from then on like a started one.
  virtual std::vector<HostProcess> RunningHostsOfFile() = 0;
  // Terminates a held host through its handle and waits at most `milliseconds` for it to
  // end. True when it has ended; its handle is then let go.
  virtual bool EndHost(const HostProcess& host, int milliseconds) = 0;
  // Whether a held host still runs: a wait on its handle, never an open of its id (the
  // held handle keeps an ended process's object, and its id, alive). False once it has
  // ended or is no longer held.
  virtual bool HostRunning(const HostProcess& host) = 0;
  // Calls `ended` once, on a worker, when the held host's process ends, by whatever means;
  // never after JoinThreads began.
  virtual void WatchHost(const HostProcess& host, std::function<void()> ended) = 0;
  // Where the hosts' own notices go: `pageLoad` runs, on a worker, for every page load that
  // a held, running host reports, before that page runs; empty: none is listened to. Never
  // after JoinThreads began.
  virtual void OnHostPageLoad(std::function<void(const HostProcess&)> pageLoad) {}
  // Closes the host file and removes its folder (the program's end). False when something
  // of it stays.
  virtual bool RemoveHostFile() = 0;

  // A host left behind by an earlier run: the oldest process running this executable name
  // (0 when none), and its termination.
  virtual std::uint32_t FindProcessByName(std::string_view exeName, bool caseSensitive) = 0;
  virtual bool KillProcess(std::uint32_t processId) = 0;

  // Every top-level window, in z-order.
  virtual std::vector<WindowFacts> TopLevelWindows() = 0;
  // The windows whose parent is `parent` (an embedded host's is 窗口_主).
  virtual std::vector<WindowFacts> ChildWindows(Window parent) = 0;
  // What one window is now; nothing when it is gone.
  virtual std::optional<WindowFacts> DescribeWindow(Window window) = 0;
  // Returns the previous parent, 0 on failure or when the window's process does not let
  // go in time. Parent 0 makes the window top-level.
  virtual Window SetParent(Window child, Window parent) = 0;
  // Asks the window to move; never waits for the window's process.
  virtual void MoveWindow(Window window, int left, int top, int width, int height) = 0;
  virtual std::optional<Rect> WindowRect(Window window) = 0;
  // Shows one of the helper's own windows.
  virtual void ShowWindow(Window window) = 0;
  // Waits a bounded time for the host (kHostReplyTimeoutMs).
  virtual host::HostReply SendHostCommand(Window window, std::string_view name, const engine::ByteString& payload) = 0;

  // Whether the host of that window found the Flash player when it started; nothing when it
  // does not say (no answer in time, or a host that does not know the question).
  virtual std::optional<bool> HostHasFlashPlayer(Window window) { return std::nullopt; }

  // Records which process the memory work addresses (from its held handle), so that no
  // later process reusing the id is ever opened as the host; an id of 0 forgets.
  virtual void PinHostIdentity(const HostProcess& host) {}
  virtual std::uint32_t CurrentProcessId() = 0;
  virtual void TrimOwnWorkingSet() = 0;
  // Waits while the calling thread keeps handling its window messages.
  virtual void WaitPumping(int milliseconds) = 0;
  // Runs `work` on a new thread; false (it does not run) once JoinThreads began, or when no
  // thread could be started.
  virtual bool StartThread(std::function<void()> work) = 0;
  // Runs a page request on a thread that the program's end does not wait for: JoinThreads
  // leaves it to finish, and it is joined when the platform goes. False when it could not
  // start.
  virtual bool StartRequest(std::function<void()> request) = 0;
  static constexpr int kNoBound = -1;
  // Waits for every thread StartThread began, at most `milliseconds` (kNoBound: as long as
  // they take), while the calling (window) thread keeps answering the calls those threads
  // make to it. False when one still runs after that.
  virtual bool JoinThreads(int milliseconds) { return true; }
};

}  // namespace launcher
