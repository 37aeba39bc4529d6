#include "launcher/Win32HostPlatform_win.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <string>

#include "common/Trace.h"
#include "common/win/WideText.h"
#include "engine/TargetIdentity.h"
#include "engine/WindowsTargetMemory.h"
#include "host/channel/HostNotices.h"
#include "host/channel/HostWindowClass.h"
#include "host/channel/MessageId_win.h"
#include "host/channel/HostFlashPlayer.h"
#include "host/channel/SendHostCommand.h"
#include "launcher/HostFolder.h"
#include "launcher/HostImage.h"
#include "launcher/HostLookup_win.h"
#include "launcher/HostNames.h"
#include "ui/WindowThread_win.h"

namespace launcher {

namespace {

HWND Hwnd(HostPlatform::Window window) { return reinterpret_cast<HWND>(window); }
HostPlatform::Window Number(HWND window) { return reinterpret_cast<HostPlatform::Window>(window); }

// How long a window call into the host's process may hold the calling thread.
constexpr int kWindowCallPatienceMs = 3000;

std::string WindowClass(HWND window) {
  // Room for 255 characters and the terminator; a failed call gives length 0 and so an empty text.
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  return length > 0 ? win::Narrow(std::wstring_view(name, static_cast<std::size_t>(length))) : std::string();
}

// The title as the system keeps it: no message goes to the window, whose thread may hang.
std::string WindowTitle(HWND window) {
  wchar_t title[256] = {};
  const int length = InternalGetWindowText(window, title, 256);
  return length > 0 ? win::Narrow(std::wstring_view(title, static_cast<std::size_t>(length))) : std::string();
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  try {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  } catch (...) {
    return FALSE;  // nothing leaves a system callback; the windows listed so far stand
  }
}

// `length` goes in as the buffer's capacity and comes back as the path's length without
// terminator. A process that cannot be queried, or whose path does not fit, gives nothing.
std::optional<std::wstring> ImagePath(HANDLE process) {
  wchar_t path[MAX_PATH * 2] = {};
  DWORD length = static_cast<DWORD>(std::size(path));
  if (!QueryFullProcessImageNameW(process, 0, path, &length)) return std::nullopt;
  return std::wstring(path, length);
}

std::uint64_t RandomBits() {
  std::uint64_t value = 0;
  if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&value), sizeof value, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
    // No random source: the name is still new (the folder is created, never reused).
    value = GetTickCount64() * 0x9E3779B97F4A7C15ull ^ GetCurrentProcessId();
  }
  return value;
}

}  // namespace

bool Win32HostPlatform::CallBounded(std::function<void()> call, int milliseconds) {
  const win::Handle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  HANDLE copy = nullptr;
  if (!done || !DuplicateHandle(GetCurrentProcess(), done.Get(), GetCurrentProcess(), &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS))
    return false;
  auto signal = std::make_shared<win::Handle>(copy);
  const bool started = unwaited_.Start([call = std::move(call), signal] {
    try {
      call();
    } catch (...) {
      trace::CurrentException("a window call");
    }
    SetEvent(signal->Get());
  });
  return started && ui::WaitAnswering(done.Get(), milliseconds);
}

// GetTempPathW returns 0 on failure and the size it needs when the buffer is too small. Both cases
// hand UsableTempFolder an empty view, so the untouched buffer is not taken for a path. An empty
// result means there is no folder to write into.
std::wstring HostDirectory() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  std::wstring dir = UsableTempFolder(std::wstring_view(buffer, length <= MAX_PATH ? length : 0));
  if (dir.empty()) return dir;
  const DWORD attributes = GetFileAttributesW(dir.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return {};
  return dir;
}

bool Win32HostPlatform::WriteHostFile() {
  if (file_.Written()) return true;
  const std::wstring directory = HostDirectory();
  const std::string_view image = CarriedHostImage();
  if (directory.empty() || image.empty()) return false;
  // What a crashed run left behind goes first; a run still going keeps its own.
  FILETIME started{}, exited{}, kernel{}, user{};
  if (GetProcessTimes(GetCurrentProcess(), &started, &exited, &kernel, &user))
    RemoveStaleRunFolders(directory, win::Widen(kHostFileName),
                          static_cast<std::uint64_t>(started.dwHighDateTime) << 32 | started.dwLowDateTime);
  // A name already taken (by chance, or put there by someone) is passed over, never used.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (file_.Write(directory + RunFolderName(RandomBits()) + L"\\", win::Widen(kHostFileName), image)) return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

// Takes over the process handle and makes the record by which the host is known from here on. If
// the start time cannot be read it is 0, and the id alone then tells the host apart.
HostProcess Win32HostPlatform::Hold(win::Handle process, std::uint32_t id) {
  const auto identity = engine::IdentityOfProcess(process.Get(), id);
  const HostProcess host{id, identity ? identity->started : 0};
  const std::lock_guard lock(heldMutex_);
  held_.push_back({host, std::move(process)});
  return host;
}

std::optional<HostProcess> Win32HostPlatform::StartHostFile() {
  if (!file_.Written()) return std::nullopt;
  // CreateProcessW may write into its command line, so it gets a buffer of its own. The quotes
  // keep a path with spaces together as one argument.
  std::wstring commandLine = L"\"" + file_.Path() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  // The full path, no search; no handle of the helper is passed on.
  if (!CreateProcessW(file_.Path().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      file_.Folder().c_str(), &startup, &started))
    return std::nullopt;
  // The main thread's handle is not needed and closes on return; the process handle moves into
  // held_.
  const win::Handle thread(started.hThread);
  return Hold(win::Handle(started.hProcess), started.dwProcessId);
}

std::vector<HostProcess> Win32HostPlatform::RunningHostsOfFile() {
  std::vector<HostProcess> hosts;
  if (!file_.Written()) return hosts;
  for (const std::uint32_t id : ProcessesByName(kHostFileName)) {
    {
      const std::lock_guard lock(heldMutex_);
      const auto known = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.host.id == id; });
      if (known != held_.end()) {
        // A snapshot may still list a process that has just ended.
        if (WaitForSingleObject(known->process.Get(), 0) == WAIT_TIMEOUT) hosts.push_back(known->host);
        continue;
      }
    }
    // The rights a started host's handle has that later steps use: its end, its watch, and
    // the reading of its notices.
    win::Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE |
                                        PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION,
                                    FALSE, id));
    if (!process) continue;
    const std::optional<std::wstring> image = ImagePath(process.Get());
    if (image && file_.IsThisFile(*image)) hosts.push_back(Hold(std::move(process), id));
  }
  return hosts;
}

// Works on a duplicate of the held handle, so the mutex is free during the wait and the process
// stays identified even if the list changes meanwhile.
bool Win32HostPlatform::EndHost(const HostProcess& host, int milliseconds) {
  HANDLE copy = nullptr;
  {
    const std::lock_guard lock(heldMutex_);
    const auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.host == host; });
    if (it == held_.end()) return true;  // nothing of it is held: nothing to end
    if (!DuplicateHandle(GetCurrentProcess(), it->process.Get(), GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
      return false;
  }
  const win::Handle process(copy);
  TerminateProcess(process.Get(), 0);  // fails when it has ended already
  // On a timeout the entry stays in held_, so a later call can try the same host again.
  if (!ui::WaitAnswering(process.Get(), milliseconds)) return false;
  const std::lock_guard lock(heldMutex_);
  // Erasing the entry closes the held handle; from then on Windows may give the id to another
  // process.
  std::erase_if(held_, [&](const Held& h) { return h.host == host; });
  return true;
}

win::Handle Win32HostPlatform::CopyOfHeld(const HostProcess& host) {
  const std::lock_guard lock(heldMutex_);
  const auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.host == host; });
  HANDLE copy = nullptr;
  if (it == held_.end() || !DuplicateHandle(GetCurrentProcess(), it->process.Get(), GetCurrentProcess(), &copy,
                                            0, FALSE, DUPLICATE_SAME_ACCESS))
    return win::Handle();
  return win::Handle(copy);
}

bool Win32HostPlatform::HostRunning(const HostProcess& host) {
  const win::Handle process = CopyOfHeld(host);
  return process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

void Win32HostPlatform::WatchHost(const HostProcess& host, std::function<void()> ended) {
  auto process = std::make_shared<win::Handle>(CopyOfHeld(host));
  if (!*process || !stop_) return;
  HANDLE stop = stop_.Get();
  StartThread([process, stop, ended = std::move(ended)] {
    const HANDLE waits[] = {process->Get(), stop};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) ended();
  });
}

namespace {

// A host's memory through the handle the helper holds of it.
class HeldHostMemory final : public host::SenderProcess {
 public:
  explicit HeldHostMemory(win::Handle process) : process_(std::move(process)) {}
  bool Read(std::intptr_t address, void* buffer, std::size_t size) override {
    SIZE_T done = 0;
    return ReadProcessMemory(process_.Get(), reinterpret_cast<LPCVOID>(address), buffer, size, &done) && done == size;
  }
  bool WriteByte(std::intptr_t address, std::uint8_t value) override {
    SIZE_T done = 0;
    return WriteProcessMemory(process_.Get(), reinterpret_cast<LPVOID>(address), &value, 1, &done) && done == 1;
  }

 private:
  win::Handle process_;
};

// The window of the host `id`: top-level, or embedded in one of this process's windows.
HWND HostWindowOfProcess(std::uint32_t id) {
  struct Search {
    std::uint32_t id;
    HWND found = nullptr;
    static bool Matches(HWND window, std::uint32_t id) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      return owner == id && WindowClass(window) == host::kHostWindowClass;
    }
    static BOOL CALLBACK Child(HWND window, LPARAM data) {
      auto* s = reinterpret_cast<Search*>(data);
      if (!Matches(window, s->id)) return TRUE;
      s->found = window;
      return FALSE;
    }
    static BOOL CALLBACK TopLevel(HWND window, LPARAM data) {
      auto* s = reinterpret_cast<Search*>(data);
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (Matches(window, s->id)) {
        s->found = window;
      } else if (owner == GetCurrentProcessId()) {
        EnumChildWindows(window, &Child, data);
      }
      return s->found ? FALSE : TRUE;
    }
  } search{id};
  EnumWindows(&Search::TopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A host sending a notice waits in its send and answers what is sent to it meanwhile: it
// says whether the header is one of its notices. A host that does not answer soon sent none.
constexpr unsigned kNoticeQueryPatienceMs = 1000;

bool HostConfirmsNotice(std::uint32_t id, std::intptr_t header) {
  static const UINT query = RegisterWindowMessageW(host::kHostNoticeQueryName);
  const HWND window = HostWindowOfProcess(id);
  DWORD_PTR answer = 0;
  return query != 0 && window &&
         SendMessageTimeoutW(window, query, 0, static_cast<LPARAM>(header), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             kNoticeQueryPatienceMs, &answer) != 0 &&
         answer == static_cast<DWORD_PTR>(host::kNoticeUnderWay);
}

}  // namespace

void Win32HostPlatform::OnHostPageLoad(std::function<void(const HostProcess&)> pageLoad) {
  bool start = false;
  {
    const std::lock_guard lock(noticeMutex_);
    pageLoad_ = std::move(pageLoad);
    start = pageLoad_ && !noticesStarted_;
    noticesStarted_ = noticesStarted_ || start;
  }
  if (start) StartThread([this] { RunNotices(); });
}

LRESULT CALLBACK Win32HostPlatform::NoticeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const UINT pageLoad = host::CommandMessageId(host::kPageLoadNotice);
  if (message == pageLoad && pageLoad != 0) {
    if (auto* platform = reinterpret_cast<Win32HostPlatform*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      try {
        platform->ReceiveNotice(wParam, lParam);
      } catch (...) {
        trace::CurrentException("a host's notice");
      }
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Win32HostPlatform::RunNotices() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = NoticeProc;
  cls.hInstance = instance;
  cls.lpszClassName = host::kHelperNoticeClass;
  if (!RegisterClassExW(&cls) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return;
  const win::Window window(
      CreateWindowExW(0, host::kHelperNoticeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr));
  if (!window) return;
  SetWindowLongPtrW(window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  const HANDLE stop = stop_.Get();
  while (MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  SetWindowLongPtrW(window.Get(), GWLP_USERDATA, 0);
}

void Win32HostPlatform::ReceiveNotice(WPARAM wParam, LPARAM lParam) {
  // The header lives in the host only while it is blocked in its send.
  if ((InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK)) != ISMEX_SEND) return;
  std::optional<HostProcess> from;
  const auto open = [&](std::uint32_t id) -> std::unique_ptr<host::SenderProcess> {
    HostProcess claimed{};
    {
      const std::lock_guard lock(heldMutex_);
      for (const Held& h : held_)
        if (h.host.id == id) claimed = h.host;
    }
    win::Handle process = claimed.id ? CopyOfHeld(claimed) : win::Handle();
    if (!process || WaitForSingleObject(process.Get(), 0) != WAIT_TIMEOUT) return nullptr;
    from = claimed;
    return std::make_unique<HeldHostMemory>(std::move(process));
  };
  if (!host::ReceiveHostNotice(wParam, static_cast<std::intptr_t>(lParam), open, HostConfirmsNotice) || !from) return;
  std::function<void(const HostProcess&)> pageLoad;
  {
    const std::lock_guard lock(noticeMutex_);
    pageLoad = pageLoad_;
  }
  if (pageLoad && WaitForSingleObject(stop_.Get(), 0) != WAIT_OBJECT_0) pageLoad(*from);
}

bool Win32HostPlatform::RemoveHostFile() { return file_.Remove(); }

std::uint32_t Win32HostPlatform::FindProcessByName(std::string_view exeName, bool caseSensitive) {
  return launcher::FindProcessByName(exeName, caseSensitive);
}

bool Win32HostPlatform::KillProcess(std::uint32_t processId) { return launcher::KillProcess(processId); }

std::optional<HostPlatform::WindowFacts> Win32HostPlatform::DescribeWindow(Window window) {
  HWND h = Hwnd(window);
  DWORD process = 0;
  // The thread id is 0 for a window that no longer exists. One that vanishes after this check can
  // still yield facts with an empty class or title.
  if (!h || !GetWindowThreadProcessId(h, &process)) return std::nullopt;
  return WindowFacts{window, process, WindowClass(h), WindowTitle(h)};
}

std::vector<HostPlatform::WindowFacts> Win32HostPlatform::ChildWindows(Window parent) {
  std::vector<HWND> handles;
  if (parent) EnumChildWindows(Hwnd(parent), CollectWindow, reinterpret_cast<LPARAM>(&handles));
  std::vector<WindowFacts> windows;
  // The walk goes down to the children's children; only the direct ones are wanted.
  for (HWND h : handles)
    if (GetAncestor(h, GA_PARENT) == Hwnd(parent))
      if (auto facts = DescribeWindow(Number(h))) windows.push_back(std::move(*facts));
  return windows;
}

// Collects the handles first and describes them afterwards; windows closed in between are left
// out.
std::vector<HostPlatform::WindowFacts> Win32HostPlatform::TopLevelWindows() {
  std::vector<HWND> handles;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&handles));
  std::vector<WindowFacts> windows;
  for (HWND h : handles)
    if (auto facts = DescribeWindow(Number(h))) windows.push_back(std::move(*facts));
  return windows;
}

HostPlatform::Window Win32HostPlatform::SetParent(Window child, Window parent) {
  if (!child) return 0;
  // Re-parenting waits for the window's own thread; a hung host must not hold ours.
  auto previous = std::make_shared<std::atomic<Window>>(0);
  // The result is shared and the handles are copied, since a late call may still write after this
  // method has returned. A return of 0 after the time limit therefore does not rule out that the
  // parent changes later.
  const bool returned = CallBounded([previous, child, parent] {
    *previous = Number(::SetParent(Hwnd(child), Hwnd(parent)));
  }, kWindowCallPatienceMs);
  return returned ? previous->load() : 0;
}

// Leaves z-order and activation alone. For a window of another thread the request is only posted,
// so WindowRect may report the old place for a while.
void Win32HostPlatform::MoveWindow(Window window, int left, int top, int width, int height) {
  if (window)
    SetWindowPos(Hwnd(window), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}

std::optional<HostPlatform::Rect> Win32HostPlatform::WindowRect(Window window) {
  RECT r{};
  if (!window || !GetWindowRect(Hwnd(window), &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

void Win32HostPlatform::ShowWindow(Window window) {
  if (window) ::ShowWindow(Hwnd(window), SW_SHOW);
}

std::optional<bool> Win32HostPlatform::HostHasFlashPlayer(Window window) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(Hwnd(window), RegisterWindowMessageW(host::kHostFlashPlayerQueryName), 0, 0,
                           SMTO_ABORTIFHUNG | SMTO_BLOCK, host::kHostReplyTimeoutMs, &answer)) {
    return std::nullopt;
  }
  if (answer == static_cast<DWORD_PTR>(host::kFlashPlayerPresent)) return true;
  if (answer == static_cast<DWORD_PTR>(host::kFlashPlayerMissing)) return false;
  return std::nullopt;
}

host::HostReply Win32HostPlatform::SendHostCommand(Window window, std::string_view name, const engine::ByteString& payload) {
  return host::SendHostCommandReply(Hwnd(window), name, payload);
}

void Win32HostPlatform::PinHostIdentity(const HostProcess& host) {
  if (host.id == 0) {
    engine::ForgetTargetIdentity();
    return;
  }
  std::optional<engine::ProcessIdentity> identity;
  {
    const std::lock_guard lock(heldMutex_);
    for (const Held& h : held_)
      if (h.host == host) identity = engine::IdentityOfProcess(h.process.Get(), host.id);
  }
  // A host no longer held has ended: whatever runs under its id now is another process, and
  // the pin (its start time, no image) matches none.
  engine::PinTargetIdentity(identity.value_or(engine::ProcessIdentity{host.id, host.started, {}}));
}

std::uint32_t Win32HostPlatform::CurrentProcessId() { return GetCurrentProcessId(); }

void Win32HostPlatform::TrimOwnWorkingSet() {
  // The value -1 for both limits asks Windows to remove as many pages as possible from the working
  // set; they come back when next touched.
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

void Win32HostPlatform::WaitPumping(int milliseconds) { ui::WaitPumping(milliseconds); }

bool Win32HostPlatform::StartThread(std::function<void()> work) { return workers_.Start(std::move(work)); }

bool Win32HostPlatform::StartRequest(std::function<void()> request) { return unwaited_.Start(std::move(request)); }

namespace {
// A worker may be waiting for this thread to run a window call for it (sent messages only:
// the message loop is over and nothing posted is handled here).
void AnswerCalls() { ui::AnswerSentCalls(10); }
}  // namespace

Win32HostPlatform::~Win32HostPlatform() {
  if (stop_) SetEvent(stop_.Get());
  workers_.RequestStop();
  workers_.JoinPumping(AnswerCalls);
  // The hosts have ended by now (the program's end ends them), so their calls have returned.
  unwaited_.RequestStop();
  unwaited_.JoinPumping(AnswerCalls);
}

bool Win32HostPlatform::JoinThreads(int milliseconds) {
  if (stop_) SetEvent(stop_.Get());
  workers_.RequestStop();
  return workers_.JoinPumping(AnswerCalls, milliseconds);
}

}  // namespace launcher
