#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Helpers of the Win32 menu tests: walk a real menu by captions as a driver program
// would, and answer a pop-up menu from a timer while it tracks.
namespace menu::test {

inline std::wstring Wide(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

inline std::wstring ItemText(HMENU menu, int position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
  return text;
}

// The id of the `occurrence`-th item with the last caption, or 0.
inline UINT FindId(HMENU menu, const std::vector<std::string>& captions, int occurrence = 0) {
  for (size_t level = 0; level < captions.size(); ++level) {
    const std::wstring want = Wide(captions[level]);
    const bool last = level + 1 == captions.size();
    HMENU next = nullptr;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
      if (ItemText(menu, i) != want) continue;
      if (!last) {
        next = GetSubMenu(menu, i);
        break;
      }
      if (occurrence-- == 0) return GetMenuItemID(menu, i);
    }
    if (!next) return 0;
    menu = next;
  }
  return 0;
}

// While a pop-up tracks, records its captions and chooses its first item by keyboard.
class PopupPicker {
 public:
  PopupPicker() {
    items_.clear();
    timer_ = SetTimer(nullptr, 0, 100, &PopupPicker::Tick);
  }
  ~PopupPicker() { KillTimer(nullptr, timer_); }
  const std::vector<std::wstring>& items() const { return items_; }

  // Handles what the choice posted (the WM_COMMAND comes as a posted message).
  static void Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return;
    KillTimer(nullptr, timer);
    HMENU shown = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(shown); ++i) items_.push_back(ItemText(shown, i));
    PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
  }

  static inline std::vector<std::wstring> items_;
  UINT_PTR timer_ = 0;
};

}  // namespace menu::test
