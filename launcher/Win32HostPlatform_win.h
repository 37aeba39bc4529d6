#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/Jobs.h"
#include "common/win/Owned.h"
#include "launcher/HostFile_win.h"
#include "launcher/HostPlatform.h"

namespace launcher {

// The host's life cycle on Windows: this run's host file in a folder of its own under the
// temporary directory, the host processes by their handles, the real windows.
class Win32HostPlatform final : public HostPlatform {
 public:
  Win32HostPlatform() = default;
  // Stops the workers and joins every thread, the calls into the hosts and the page requests
  // too, answering the calls they make to this thread meanwhile.
  ~Win32HostPlatform() override;
  Win32HostPlatform(const Win32HostPlatform&) = delete;
  Win32HostPlatform& operator=(const Win32HostPlatform&) = delete;

  bool WriteHostFile() override;
  std::optional<HostProcess> StartHostFile() override;
  std::vector<HostProcess> RunningHostsOfFile() override;
  bool EndHost(const HostProcess& host, int milliseconds) override;
  bool HostRunning(const HostProcess& host) override;
  void WatchHost(const HostProcess& host, std::function<void()> ended) override;
  void OnHostPageLoad(std::function<void(const HostProcess&)> pageLoad) override;
  bool RemoveHostFile() override;
  std::uint32_t FindProcessByName(std::string_view exeName, bool caseSensitive) override;
  bool KillProcess(std::uint32_t processId) override;
  std::vector<WindowFacts> TopLevelWindows() override;
  std::vector<WindowFacts> ChildWindows(Window parent) override;
  std::optional<WindowFacts> DescribeWindow(Window window) override;
  Window SetParent(Window child, Window parent) override;
  void MoveWindow(Window window, int left, int top, int width, int height) override;
  std::optional<Rect> WindowRect(Window window) override;
  void ShowWindow(Window window) override;
  std::optional<bool> HostHasFlashPlayer(Window window) override;
  host::HostReply SendHostCommand(Window window, std::string_view name, const engine::ByteString& payload) override;
  void PinHostIdentity(const HostProcess& host) override;
  std::uint32_t CurrentProcessId() override;
  void TrimOwnWorkingSet() override;
  void WaitPumping(int milliseconds) override;
  bool StartThread(std::function<void()> work) override;
  bool StartRequest(std::function<void()> request) override;
  bool JoinThreads(int milliseconds) override;

  // The host file of this run (empty before WriteHostFile succeeded).
  const std::wstring& HostFilePath() const { return file_.Path(); }

 private:
  struct Held {
    HostProcess host;
    win::Handle process;
  };
  // Runs `call` on a thread of its own and waits for it at most `milliseconds`. False when
  // it has not returned by then: it finishes by itself, holding nothing of the caller.
  bool CallBounded(std::function<void()> call, int milliseconds);
  // Holds the process's handle; the host as that handle describes it.
  HostProcess Hold(win::Handle process, std::uint32_t id);
  // A copy of the held host's handle (empty when it is not held).
  win::Handle CopyOfHeld(const HostProcess& host);
  // The notice window's thread: a message-only window the hosts send their notices to,
  // until the workers are stopped.
  void RunNotices();
  static LRESULT CALLBACK NoticeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void ReceiveNotice(WPARAM wParam, LPARAM lParam);

  HostFile file_;
  // Set when the workers are to end: the watchers of the hosts wait for it too.
  win::Handle stop_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::mutex heldMutex_;
  std::vector<Held> held_;
  std::mutex noticeMutex_;
  std::function<void(const HostProcess&)> pageLoad_;
  bool noticesStarted_ = false;
  // Last, so that they are joined before the rest goes. The workers: the launcher's threads,
  // the hosts' watchers and the notice window, all ended by JoinThreads.
  common::Jobs workers_{"a launcher worker"};
  // What the program's end does not wait for: calls into a host whose window thread may hang
  // (until the host is ended), page requests (until the network gives up).
  common::Jobs unwaited_{"a window call or page request"};
};

// The temporary directory as the system names it, ending in a backslash.
std::wstring HostDirectory();

}  // namespace launcher
