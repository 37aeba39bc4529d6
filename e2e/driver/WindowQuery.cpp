/*
 * Finds windows, reads and sets their texts, and clicks buttons across process boundaries. The
 * searches by text or class gather a parent's descendants afresh on each call and test them in
 * order, so they reflect the windows as they are at that moment. Messages that need an answer
 * share one send with a time limit, and a failed send shows up as false, an empty text or a
 * shortened list. Click alone posts its message and learns nothing of the outcome.
 */
#include "e2e/driver/WindowQuery.h"

#include "e2e/driver/Text.h"

namespace e2e {
namespace {

BOOL CALLBACK CollectChild(HWND child, LPARAM into) {
  reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
  return TRUE;
}

// The return value tells only whether the window answered in time; its answer is in `result`.
bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
  return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, result) != 0;
}

}  // namespace

HWND FindTopLevel(std::string_view title, const wchar_t* windowClass) {
  return FindWindowW(windowClass, Widen(title).c_str());
}

std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!Send(window, WM_GETTEXTLENGTH, 0, 0, &length)) return {};
  // The text may change between the two sends: a read that fills the buffer is done again
  // with a larger one, so a longer new text is never returned cut short.
  for (std::size_t room = length + 64;; room *= 2) {
    std::wstring buffer(room, L'\0');
    DWORD_PTR copied = 0;
    if (!Send(window, WM_GETTEXT, room, reinterpret_cast<LPARAM>(buffer.data()), &copied)) return {};
    // `copied` leaves out the terminator, so a full buffer gives room - 1. A length of 10 makes
    // room 74: 73 copied characters may be a cut text and are read again with 148. The upper bound
    // ends the doubling.
    if (copied + 1 < room || room > (1u << 24)) {
      buffer.resize(copied < room ? copied : room - 1);
      return Narrow(buffer);
    }
  }
}

bool SetTextOf(HWND window, std::string_view text) {
  const std::wstring wide = Widen(text);
  DWORD_PTR result = 0;
  return Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), &result) && result;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  const int n = GetClassNameW(window, name, 128);
  return std::wstring(name, n > 0 ? n : 0);
}

bool IsClass(HWND window, const wchar_t* windowClass) {
  // Window class names ignore case, so "STATIC" matches L"Static" here.
  return _wcsicmp(ClassOf(window).c_str(), windowClass) == 0;
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> out;
  EnumChildWindows(parent, &CollectChild, reinterpret_cast<LPARAM>(&out));
  return out;
}

std::vector<HWND> DirectChildren(HWND parent) {
  std::vector<HWND> out;
  // EnumChildWindows goes through all levels, so deeper windows are dropped by checking their
  // parent.
  for (HWND h : Descendants(parent))
    if (GetAncestor(h, GA_PARENT) == parent) out.push_back(h);
  return out;
}

HWND FindByText(HWND parent, std::string_view text) {
  for (HWND h : Descendants(parent))
    if (TextOf(h) == text) return h;
  return nullptr;
}

HWND FindInGroup(HWND window, std::string_view group, const wchar_t* childClass, int index) {
  HWND box = FindByText(window, group);
  if (!box) return nullptr;
  for (HWND h : DirectChildren(box))
    if (IsClass(h, childClass) && index-- == 0) return h;
  return nullptr;
}

HWND FindButton(HWND parent, std::string_view caption) {
  for (HWND h : Descendants(parent))
    if (IsClass(h, L"Button") && TextOf(h) == caption) return h;
  return nullptr;
}

RECT RectIn(HWND window, HWND reference) {
  RECT r{};
  GetWindowRect(window, &r);
  // A RECT is laid out as two points, so both corners are converted in one call.
  MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

bool ClickAndWait(HWND button) {
  DWORD_PTR result = 0;
  return Send(button, BM_CLICK, 0, 0, &result);
}

std::vector<std::string> ListItems(HWND listBox) {
  std::vector<std::string> out;
  DWORD_PTR count = 0;
  // LB_ERR is -1 and looks like a huge count when unsigned, hence the signed test before the loop.
  if (!Send(listBox, LB_GETCOUNT, 0, 0, &count) || static_cast<LONG_PTR>(count) < 0) return out;
  for (DWORD_PTR i = 0; i < count; ++i) {
    DWORD_PTR length = 0;
    if (!Send(listBox, LB_GETTEXTLEN, i, 0, &length) || static_cast<LONG_PTR>(length) < 0) break;
    // LB_GETTEXTLEN does not count the terminator that LB_GETTEXT writes.
    std::wstring buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!Send(listBox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer.data()), &copied)) break;
    // An error or a length beyond the measured one leaves an empty item, which keeps later items
    // at their own index.
    buffer.resize(static_cast<LONG_PTR>(copied) >= 0 && copied <= length ? copied : 0);
    out.push_back(Narrow(buffer));
  }
  return out;
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

}  // namespace e2e
