#pragma once
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/win/Owned.h"

// Drives a running helper from outside, the way a user would: its windows by title, its
// buttons by caption, its message boxes by title and button.
namespace driver {

// The helper started as a child process; ended (with the hosts it started) when dropped.
class HelperProcess {
 public:
  HelperProcess() = default;
  ~HelperProcess();
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;

  bool Start(const std::wstring& exe, const std::wstring& arguments);
  DWORD Id() const { return id_; }
  bool Running() const;
  // The exit code, or nothing when still running after `milliseconds`.
  bool WaitExit(int milliseconds, DWORD& exitCode) const;
  // Host processes this helper started (their parent is the helper).
  std::vector<DWORD> HostChildren() const;

 private:
  win::Handle process_;
  DWORD id_ = 0;
};

// A visible top-level window of the process with exactly this title; nullptr on timeout.
HWND WaitWindow(DWORD processId, std::wstring_view title, int milliseconds);
// Whether the process still has a top-level window with this title.
bool HasWindow(DWORD processId, std::wstring_view title);
std::wstring TextOf(HWND window);
// The first descendant whose text is `text` (exactly) or, with `prefix`, begins with it.
HWND FindChild(HWND parent, std::wstring_view text, bool prefix = false);
// Presses a button as a click would (the handler runs in the helper's own loop).
void Click(HWND button);
// A message box's text, and pressing one of its buttons (IDOK, IDCANCEL, IDYES, IDNO).
std::wstring BoxText(HWND box);
bool PressBoxButton(HWND box, int buttonId);
// Whether `child`'s parent chain reaches `ancestor`.
bool IsInside(HWND child, HWND ancestor);

}  // namespace driver
