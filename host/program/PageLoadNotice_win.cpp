#include "host/program/PageLoadNotice_win.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/channel/HostNotices.h"
#include "host/channel/HostWindowProc.h"
#include "host/channel/SendHostCommand.h"

namespace host {

namespace {

// The notice window of the helper that started us; another program's window of that class
// is never told anything.
HWND HelperNoticeWindow() {
  const std::uint32_t helper = HostParentId();
  if (helper == 0) return nullptr;
  for (HWND w = nullptr; (w = FindWindowExW(HWND_MESSAGE, w, kHelperNoticeClass, nullptr)) != nullptr;) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == helper) return w;
  }
  return nullptr;
}

engine::ByteString Gbk(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  engine::ByteString bytes(static_cast<std::size_t>(size), 0);
  WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), reinterpret_cast<char*>(bytes.data()), size,
                      nullptr, nullptr);
  return bytes;
}

// The headers of the notices being sent now: more than one when a command that arrives while
// a notice waits starts a load of its own. Window thread only.
std::vector<std::intptr_t> underWay;

void NoteUnderWay(std::intptr_t header, bool sending) {
  if (sending) {
    underWay.push_back(header);
  } else if (const auto it = std::find(underWay.begin(), underWay.end(), header); it != underWay.end()) {
    underWay.erase(it);
  }
}

}  // namespace

void NoticePageLoad(std::wstring_view address) {
  if (HWND helper = HelperNoticeWindow())
    SendHostCommandReply(helper, kPageLoadNotice, Gbk(address), kPageLoadNoticeTimeoutMs, NoteUnderWay);
}

LRESULT NoticeUnderWay(LPARAM header) {
  const bool sending = std::find(underWay.begin(), underWay.end(), static_cast<std::intptr_t>(header)) != underWay.end();
  return sending ? kNoticeUnderWay : 0;
}

}  // namespace host
