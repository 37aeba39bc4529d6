#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/ByteString.h"
#include "host/channel/HostReply.h"

namespace launcher {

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

  virtual ~HostPlatform() = default;

  // The oldest process running this executable name; 0 when none.
  virtual std::uint32_t FindProcessByName(std::string_view exeName, bool caseSensitive) = 0;
  virtual bool KillProcess(std::uint32_t processId) = 0;
  // The process that owns a window; 0 when it is gone.
  virtual std::uint32_t WindowProcess(Window window) = 0;
  // The first top-level window in z-order whose title contains `part`.
  virtual Window FindWindowByTitlePart(std::string_view part) = 0;
  // A top-level window with exactly this title.
  virtual Window FindWindowByTitle(std::string_view title) = 0;
  // Returns the previous parent, 0 on failure. Parent 0 makes the window top-level.
  virtual Window SetParent(Window child, Window parent) = 0;
  virtual void MoveWindow(Window window, int left, int top, int width, int height) = 0;
  virtual std::optional<Rect> WindowRect(Window window) = 0;
  virtual void ShowWindow(Window window) = 0;
  // Waits a bounded time for the host (kHostReplyTimeoutMs).
  virtual host::HostReply SendHostCommand(Window window, std::string_view name, const engine::ByteString& payload) = 0;

  // Writes the carried host program into the temporary directory, replacing the old file.
  virtual bool WriteHostFile() = 0;
  // Starts the host file of the temporary directory.
  virtual void StartHostFile() = 0;

  virtual bool EnableDebugPrivilege(std::uint32_t processId) = 0;
  // Records which process `processId` names now (start time, image), so that no later
  // process reusing the id is ever opened as the host; 0 forgets.
  virtual void PinHostIdentity(std::uint32_t processId) {}
  virtual std::uint32_t CurrentProcessId() = 0;
  virtual void TrimOwnWorkingSet() = 0;
  // Waits while the calling thread keeps handling its window messages.
  virtual void WaitPumping(int milliseconds) = 0;
  // Runs `work` on a new thread.
  virtual void StartThread(std::function<void()> work) = 0;
  // Waits for every thread StartThread began, at most `milliseconds`, while the calling
  // (window) thread keeps answering the calls those threads make to it. False when one
  // still runs after that.
  virtual bool JoinThreads(int milliseconds) { return true; }
};

}  // namespace launcher
