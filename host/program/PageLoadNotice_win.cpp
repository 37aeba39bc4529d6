/*
 * Tells the helper process that a page is about to load and tracks the notices being delivered.
 * NoticePageLoad finds the helper's window and sends the address as GBK text; Observe records the
 * start and end of the send in `notices`, which NoticeUnderWay consults when the window procedure
 * is asked about a header.
 */
#include "host/program/PageLoadNotice_win.h"

#include <windows.h>

#include <string>

#include "host/channel/HostNotices.h"
#include "host/channel/HostWindowProc.h"
#include "host/channel/NoticesUnderWay.h"
#include "host/channel/SendHostCommand.h"

namespace host {

namespace {

// The notice window of the helper that started us; another program's window of that class
// is never told anything.
HWND HelperNoticeWindow() {
  const std::uint32_t helper = HostParentId();
  if (helper == 0) return nullptr;
  // Passing the last window back in continues the search after it, so windows of the same class in
  // other processes are stepped over.
  for (HWND w = nullptr; (w = FindWindowExW(HWND_MESSAGE, w, kHelperNoticeClass, nullptr)) != nullptr;) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == helper) return w;
  }
  return nullptr;
}

engine::ByteString Gbk(std::wstring_view text) {
  if (text.empty()) return {};
  // The first call only measures. With an explicit length no closing zero is added: "中a" gives 3
  // bytes.
  const int size = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  engine::ByteString bytes(static_cast<std::size_t>(size), 0);
  WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), reinterpret_cast<char*>(bytes.data()), size,
                      nullptr, nullptr);
  return bytes;
}

// Window thread only.
NoticesUnderWay notices;

void Observe(std::intptr_t header, const volatile std::uint8_t* reply, std::optional<HostReply> returned) {
  // No value means the send is about to start; a value is its outcome, stamped with the same clock
  // that NoticeUnderWay reads.
  if (!returned) {
    notices.Sending(header, reply);
  } else {
    notices.Returned(header, *returned, GetTickCount64());
  }
}

}  // namespace

void NoticePageLoad(std::wstring_view address) {
  if (HWND helper = HelperNoticeWindow())
    SendHostCommandReply(helper, kPageLoadNotice, Gbk(address), kPageLoadNoticeTimeoutMs, Observe);
}

LRESULT NoticeUnderWay(LPARAM header) {
  return notices.Holds(static_cast<std::intptr_t>(header), GetTickCount64()) ? kNoticeUnderWay : 0;
}

}  // namespace host
