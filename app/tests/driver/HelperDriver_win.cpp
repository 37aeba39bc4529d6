/*
 * Finds and works another process's windows purely through Win32 calls and messages. Window
 * lookups run an enumeration whose callback fills a search struct passed by pointer, and both
 * callbacks compare against text read by TextOf, which bounds each message so a hung target cannot
 * block the caller for good. Button presses are posted rather than sent, so callers have to wait
 * for their effect. The process side keeps the handle and id from Start, and the other process
 * methods depend on them.
 */
#include "HelperDriver_win.h"

#include <tlhelp32.h>

namespace driver {
namespace {

constexpr wchar_t kHostFile[] = L"岚澈_内嵌窗口.exe";

struct WindowSearch {
  DWORD processId;
  std::wstring_view title;
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // Returning TRUE continues the enumeration. Checking the process first means only windows of the
  // wanted process are sent text messages.
  if (pid != search->processId || !IsWindowVisible(hwnd)) return TRUE;
  if (TextOf(hwnd) != search->title) return TRUE;
  search->found = hwnd;
  return FALSE;
}

struct ChildSearch {
  std::wstring_view text;
  bool prefix;
  HWND found = nullptr;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<ChildSearch*>(lParam);
  const std::wstring text = TextOf(hwnd);
  if (search->prefix ? text.starts_with(search->text) : text == search->text) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HelperProcess::~HelperProcess() {
  if (!process_) return;
  // Hosts are ended even if the helper has already exited: a snapshot still shows the parent id of
  // a process whose parent is gone.
  const std::vector<DWORD> hosts = HostChildren();
  if (Running()) TerminateProcess(process_.Get(), 1);
  for (DWORD id : hosts) {
    if (const win::Handle host{OpenProcess(PROCESS_TERMINATE, FALSE, id)}) TerminateProcess(host.Get(), 0);
  }
  // TerminateProcess only begins the ending, so this gives the helper up to five seconds to be
  // gone.
  WaitForSingleObject(process_.Get(), 5000);
}

bool HelperProcess::Start(const std::wstring& exe, const std::wstring& arguments) {
  // The quotes keep a path with spaces as one argument. CreateProcessW may write into this buffer,
  // so it has to be a modifiable string.
  std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  const win::Handle thread(pi.hThread);
  process_.Reset(pi.hProcess);
  id_ = pi.dwProcessId;
  return true;
}

bool HelperProcess::Running() const { return process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }

bool HelperProcess::WaitExit(int milliseconds, DWORD& exitCode) const {
  if (!process_ || WaitForSingleObject(process_.Get(), milliseconds) != WAIT_OBJECT_0) return false;
  return GetExitCodeProcess(process_.Get(), &exitCode) != 0;
}

std::vector<DWORD> HelperProcess::HostChildren() const {
  std::vector<DWORD> hosts;
  const win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return hosts;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry))
    if (entry.th32ParentProcessID == id_ && std::wstring_view(entry.szExeFile) == kHostFile)
      hosts.push_back(entry.th32ProcessID);
  return hosts;
}

HWND WaitWindow(DWORD processId, std::wstring_view title, int milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    WindowSearch search{processId, title};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    // The deadline is tested after a search, so even a wait of 0 ms looks once.
    if (search.found || GetTickCount64() >= end) return search.found;
    Sleep(50);
  }
}

bool HasWindow(DWORD processId, std::wstring_view title) {
  WindowSearch search{processId, title};
  EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found != nullptr;
}

std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
  // One extra character holds the terminator, which the copied count leaves out: a length of 5
  // gives a buffer of 6, then a resize to 5. If the second message times out, copied stays 0 and
  // the result is empty.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                      2000, &copied);
  text.resize(copied);
  return text;
}

HWND FindChild(HWND parent, std::wstring_view text, bool prefix) {
  ChildSearch search{text, prefix};
  EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A sent click would not return while its handler shows a modal box.
void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

std::wstring BoxText(HWND box) {
  // The text of a message box is its static control 0xFFFF.
  HWND text = GetDlgItem(box, 0xFFFF);
  return text ? TextOf(text) : std::wstring();
}

bool PressBoxButton(HWND box, int buttonId) {
  HWND button = GetDlgItem(box, buttonId);
  if (!button) return false;
  return PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button)) != 0;
}

bool IsInside(HWND child, HWND ancestor) {
  // Starts at the parent, so a window does not count as inside itself.
  for (HWND h = GetParent(child); h; h = GetParent(h))
    if (h == ancestor) return true;
  return false;
}

}  // namespace driver
