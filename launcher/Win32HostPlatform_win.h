#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "launcher/HostPlatform.h"

namespace launcher {

// The host's life cycle on Windows: the carried host image in the temporary directory,
// the real processes and windows.
class Win32HostPlatform final : public HostPlatform {
 public:
  Win32HostPlatform() = default;
  // Waits a while for workers still running; one that does not end is left to itself.
  ~Win32HostPlatform() override;
  Win32HostPlatform(const Win32HostPlatform&) = delete;
  Win32HostPlatform& operator=(const Win32HostPlatform&) = delete;

  std::uint32_t FindProcessByName(std::string_view exeName, bool caseSensitive) override;
  bool KillProcess(std::uint32_t processId) override;
  std::uint32_t WindowProcess(Window window) override;
  Window FindWindowByTitlePart(std::string_view part) override;
  Window FindWindowByTitle(std::string_view title) override;
  Window SetParent(Window child, Window parent) override;
  void MoveWindow(Window window, int left, int top, int width, int height) override;
  std::optional<Rect> WindowRect(Window window) override;
  void ShowWindow(Window window) override;
  host::HostReply SendHostCommand(Window window, std::string_view name, const engine::ByteString& payload) override;
  bool WriteHostFile() override;
  void StartHostFile() override;
  bool EnableDebugPrivilege(std::uint32_t processId) override;
  void PinHostIdentity(std::uint32_t processId) override;
  std::uint32_t CurrentProcessId() override;
  void TrimOwnWorkingSet() override;
  void WaitPumping(int milliseconds) override;
  void StartThread(std::function<void()> work) override;
  bool JoinThreads(int milliseconds) override;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  // Joins the workers that have ended; with `all`, waits for the others too (bounded).
  bool Reap(bool all, int milliseconds);

  std::mutex workersMutex_;
  std::vector<Worker> workers_;
};

// The temporary directory as the system names it, ending in a backslash.
std::wstring HostDirectory();

}  // namespace launcher
