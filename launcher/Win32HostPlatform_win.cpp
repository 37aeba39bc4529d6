#include "launcher/Win32HostPlatform_win.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <thread>

#include "engine/SystemTarget.h"
#include "engine/TargetIdentity.h"
#include "host/channel/SendHostCommand.h"
#include "launcher/HostFolder.h"
#include "launcher/HostImage.h"
#include "launcher/HostLookup_win.h"
#include "common/win/WideText.h"
#include "launcher/HostNames.h"
#include "common/Trace.h"

namespace launcher {

namespace {

HWND Hwnd(HostPlatform::Window window) { return reinterpret_cast<HWND>(window); }
HostPlatform::Window Number(HWND window) { return reinterpret_cast<HostPlatform::Window>(window); }

std::wstring HostFilePath() { return HostDirectory() + win::Widen(kHostFileName); }

}  // namespace

std::wstring HostDirectory() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  std::wstring dir = UsableTempFolder(std::wstring_view(buffer, length <= MAX_PATH ? length : 0));
  if (dir.empty()) return dir;
  const DWORD attributes = GetFileAttributesW(dir.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return {};
  return dir;
}

std::uint32_t Win32HostPlatform::FindProcessByName(std::string_view exeName, bool caseSensitive) {
  return launcher::FindProcessByName(exeName, caseSensitive);
}

bool Win32HostPlatform::KillProcess(std::uint32_t processId) { return launcher::KillProcess(processId); }

std::uint32_t Win32HostPlatform::WindowProcess(Window window) {
  DWORD process = 0;
  if (!window || !GetWindowThreadProcessId(Hwnd(window), &process)) return 0;
  return process;
}

HostPlatform::Window Win32HostPlatform::FindWindowByTitlePart(std::string_view part) {
  return Number(launcher::FindWindowByTitlePart(part));
}

HostPlatform::Window Win32HostPlatform::FindWindowByTitle(std::string_view title) {
  return Number(FindWindowW(nullptr, win::Widen(title).c_str()));
}

HostPlatform::Window Win32HostPlatform::SetParent(Window child, Window parent) {
  if (!child) return 0;
  return Number(::SetParent(Hwnd(child), Hwnd(parent)));
}

void Win32HostPlatform::MoveWindow(Window window, int left, int top, int width, int height) {
  if (window) ::MoveWindow(Hwnd(window), left, top, width, height, TRUE);
}

std::optional<HostPlatform::Rect> Win32HostPlatform::WindowRect(Window window) {
  RECT r{};
  if (!window || !GetWindowRect(Hwnd(window), &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

void Win32HostPlatform::ShowWindow(Window window) {
  if (window) ::ShowWindow(Hwnd(window), SW_SHOW);
}

host::HostReply Win32HostPlatform::SendHostCommand(Window window, std::string_view name, const engine::ByteString& payload) {
  return host::SendHostCommandReply(Hwnd(window), name, payload);
}

bool Win32HostPlatform::WriteHostFile() {
  const std::wstring directory = HostDirectory();
  if (directory.empty()) return false;
  // Written under a name of its own, then renamed into place: a host file is either the
  // old one or the whole new one, never half written.
  const std::wstring target = directory + win::Widen(kHostFileName);
  const std::wstring partial = directory + PartialHostFileName(win::Widen(kHostFileName), GetCurrentProcessId());
  if (!WriteHostImage(partial)) {
    DeleteFileW(partial.c_str());
    return false;
  }
  if (!MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(partial.c_str());  // the old file, still in use, is started as it is
    return false;
  }
  return true;
}

void Win32HostPlatform::StartHostFile() {
  // The full path, so that no other file of that name along the search path is started.
  const std::wstring directory = HostDirectory();
  if (directory.empty()) return;
  ShellExecuteW(nullptr, L"open", HostFilePath().c_str(), nullptr, directory.c_str(), SW_SHOWNORMAL);
}

bool Win32HostPlatform::EnableDebugPrivilege(std::uint32_t processId) {
  return engine::SystemTargetMemory().EnableDebugPrivilege(processId);
}

void Win32HostPlatform::PinHostIdentity(std::uint32_t processId) { engine::PinTargetIdentity(processId); }

std::uint32_t Win32HostPlatform::CurrentProcessId() { return GetCurrentProcessId(); }

void Win32HostPlatform::TrimOwnWorkingSet() {
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

void Win32HostPlatform::WaitPumping(int milliseconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds > 0 ? milliseconds : 0);
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));  // for the outer loop
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

void Win32HostPlatform::StartThread(std::function<void()> work) {
  Reap(false, 0);
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread thread([work = std::move(work), done] {
      try {
        work();
      } catch (...) {
        // Nothing leaves a worker; its effects are all in the shared state.
        trace::CurrentException("a launcher worker");
      }
      *done = true;
    });
    const std::lock_guard lock(workersMutex_);
    workers_.push_back({std::move(thread), std::move(done)});
  } catch (...) {
    // No thread: the work is skipped, as a failed thread start would.
    trace::CurrentException("starting a launcher worker");
  }
}

Win32HostPlatform::~Win32HostPlatform() {
  constexpr int kPatienceMs = 5000;
  Reap(true, kPatienceMs);
  for (Worker& w : workers_) w.thread.detach();
}

bool Win32HostPlatform::JoinThreads(int milliseconds) { return Reap(true, milliseconds); }

bool Win32HostPlatform::Reap(bool all, int milliseconds) {
  std::vector<Worker> workers;
  {
    const std::lock_guard lock(workersMutex_);
    workers.swap(workers_);
  }
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds > 0 ? milliseconds : 0);
  std::vector<Worker> running;
  for (Worker& w : workers) {
    // A worker may be waiting for this thread to run a window call for it (sent messages
    // only: the message loop is over and nothing posted is handled here).
    while (all && !*w.done && GetTickCount64() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
      MSG message;
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    if (*w.done) {
      w.thread.join();
    } else {
      running.push_back(std::move(w));
    }
  }
  const bool allEnded = running.empty();
  if (!all || !allEnded) {
    const std::lock_guard lock(workersMutex_);
    for (Worker& w : running) workers_.push_back(std::move(w));
  }
  return allEnded;
}
}  // namespace launcher
