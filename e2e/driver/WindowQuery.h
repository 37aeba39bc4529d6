#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Looking at another process's windows the way a user's tools can: by title, class, text
// and place. Texts go through WM_GETTEXT/WM_SETTEXT (the system carries them across
// processes); every send has a time limit so a busy window cannot hang the driver.
namespace e2e {

inline constexpr UINT kSendTimeoutMs = 5000;

HWND FindTopLevel(std::string_view title, const wchar_t* windowClass = nullptr);
std::string TextOf(HWND window);
bool SetTextOf(HWND window, std::string_view text);
std::wstring ClassOf(HWND window);
bool IsClass(HWND window, const wchar_t* windowClass);

// Every window below `parent`, depth first.
std::vector<HWND> Descendants(HWND parent);
std::vector<HWND> DirectChildren(HWND parent);

// The first descendant of `parent` with this exact text (a group box by its caption).
HWND FindByText(HWND parent, std::string_view text);
// The `index`-th direct child of the group box captioned `group` with this class.
HWND FindInGroup(HWND window, std::string_view group, const wchar_t* childClass, int index = 0);
// The direct child button of `parent` with this caption.
HWND FindButton(HWND parent, std::string_view caption);

// The window's rectangle in the client coordinates of `reference`.
RECT RectIn(HWND window, HWND reference);

// A click as the button's own window procedure takes it; posted, so a handler that opens a
// message box cannot block the driver.
void Click(HWND button);
// A click that returns once the button's handler has; only for handlers that ask nothing.
bool ClickAndWait(HWND button);

// List box items, read across the process boundary.
std::vector<std::string> ListItems(HWND listBox);

DWORD ProcessOf(HWND window);

}  // namespace e2e
