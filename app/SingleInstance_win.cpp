/*
 * Detects a running helper through a named mutex, and finds that helper's window among the
 * top-level windows to bring it forward.
 */
#include "app/SingleInstance_win.h"

namespace app {

// CreateMutexW also succeeds when the name exists, so only the last error tells the two cases
// apart; it has to be read before another system call replaces it.
SingleInstance::SingleInstance(const wchar_t* name) : mutex_(CreateMutexW(nullptr, FALSE, name)) {
  // A mutex we cannot even open means another helper holds it under other rights.
  first_ = mutex_ ? GetLastError() != ERROR_ALREADY_EXISTS : GetLastError() != ERROR_ACCESS_DENIED;
}

namespace {

struct Search {
  DWORD self = GetCurrentProcessId();
  HWND found = nullptr;
};

BOOL CALLBACK TakeHelperWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  wchar_t cls[64] = {};
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // TRUE moves the enumeration on to the next window. The process check keeps this helper's own
  // windows from matching.
  if (owner == search->self || !IsWindowVisible(window) || !GetClassNameW(window, cls, 64)) return TRUE;
  if (lstrcmpW(cls, L"LancheWindow") != 0) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

bool BringOtherHelperToFront() {
  Search search;
  EnumWindows(TakeHelperWindow, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return false;
  // SetForegroundWindow alone would leave a minimised window minimised.
  if (IsIconic(search.found)) ShowWindow(search.found, SW_RESTORE);
  SetForegroundWindow(search.found);
  return true;
}

}  // namespace app
