#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "launcher/HostNames.h"
#include "launcher/HostPlatform.h"

namespace launcher {

// Processes and top-level windows in memory; starting the host file adds a host process
// and its window, killing a process removes its windows. Threads are queued until the
// test runs them.
class FakeHostPlatform final : public HostPlatform {
 public:
  struct FakeWindow {
    std::string title;
    std::uint32_t process = 0;
    Window parent = 0;
    Rect rect{};
    bool shown = false;
  };
  struct Sent {
    Window window;
    std::string name;
    engine::ByteString payload;
    bool operator==(const Sent&) const = default;
  };

  static constexpr Window kDesktop = 0x10010;
  static constexpr std::uint32_t kSelf = 77;

  std::vector<std::pair<std::uint32_t, std::string>> processes;  // oldest first
  std::map<Window, FakeWindow> windows;                          // lower handles are higher in z-order
  std::vector<Sent> sent;
  std::vector<std::uint32_t> killed;
  std::vector<std::uint32_t> debugPrivilege;
  std::vector<Window> shownWindows;
  std::deque<std::function<void()>> threads;
  int filesWritten = 0;
  int filesStarted = 0;
  int trims = 0;
  int waited = 0;  // milliseconds

  std::uint32_t nextProcess = 500;
  Window nextWindow = 0x2000;
  Window nextTopWindow = 0x1FF0;  // handles below every other window: top of the z-order
  bool hostHangs = false;           // every send to a host window times out
  bool startWithoutWindow = false;  // the started host has not made its window yet
  std::function<void()> onWait;     // runs after each wait, with `waited` already counted

  // A host as the host file starts it: its process and its hidden window.
  std::uint32_t AddHost() {
    const std::uint32_t id = nextProcess;
    nextProcess += 4;
    processes.emplace_back(id, std::string(kHostFileName));
    windows[nextWindow] = FakeWindow{std::string(kHostTitle), id, 0, {50, 50, 1093, 757}, false};
    nextWindow += 0x10;
    return id;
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
  void RunThreads() {
    while (!threads.empty()) {
      auto work = std::move(threads.front());
      threads.pop_front();
      work();
    }
  }

  std::uint32_t FindProcessByName(std::string_view exeName, bool caseSensitive) override;
  bool KillProcess(std::uint32_t processId) override;
  std::uint32_t WindowProcess(Window window) override {
    const auto it = windows.find(window);
    return it == windows.end() ? 0 : it->second.process;
  }
  Window FindWindowByTitlePart(std::string_view part) override;
  Window FindWindowByTitle(std::string_view title) override;
  Window SetParent(Window child, Window parent) override;
  void MoveWindow(Window window, int left, int top, int width, int height) override;
  std::optional<Rect> WindowRect(Window window) override;
  void ShowWindow(Window window) override { shownWindows.push_back(window); }
  host::HostReply SendHostCommand(Window window, std::string_view name, const engine::ByteString& payload) override;
  bool WriteHostFile() override { return ++filesWritten, true; }
  void StartHostFile() override {
    ++filesStarted;
    if (!startWithoutWindow) {
      AddHost();
      return;
    }
    processes.emplace_back(nextProcess, std::string(kHostFileName));
    nextProcess += 4;
  }
  bool EnableDebugPrivilege(std::uint32_t processId) override {
    debugPrivilege.push_back(processId);
    return true;
  }
  void PinHostIdentity(std::uint32_t processId) override { pinned.push_back(processId); }
  std::vector<std::uint32_t> pinned;
  std::uint32_t CurrentProcessId() override { return kSelf; }
  void TrimOwnWorkingSet() override { ++trims; }
  void WaitPumping(int milliseconds) override {
    waited += milliseconds;
    if (onWait) onWait();
  }
  void StartThread(std::function<void()> work) override { threads.push_back(std::move(work)); }
};

}  // namespace launcher
