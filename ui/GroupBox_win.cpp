/*
 * Implements a window class for captioned frames that hold other controls. The window procedure
 * keeps the font handle in GWLP_USERDATA, where the painting code picks it up, and repaints when
 * the caption changes. Notices and colour requests from child controls go to the root window, and
 * its result goes back to the child.
 */
#include "ui/GroupBox_win.h"

#include <string>

#include "ui/WindowClass_win.h"

namespace ui {
namespace {

constexpr wchar_t kClassName[] = L"LancheGroupBox";

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

  HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);

  wchar_t buffer[256];
  int length = GetWindowTextW(hwnd, buffer, 256);
  RECT frame = client;
  // The top edge runs through the middle of the caption: with a text height of 12 the frame starts
  // at y = 6.
  frame.top += tm.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (length > 0) {
    SIZE size{};
    GetTextExtentPoint32W(dc, buffer, length, &size);
    RECT text{8, 0, 8 + size.cx + 4, tm.tmHeight};
    // Blanks the edge behind the caption with 2 pixels to spare on both sides: a caption 40 wide,
    // drawn at x = 10, gets a gap from 8 to 52.
    FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    TextOutW(dc, 10, 0, buffer, length);
  }
  // The font belongs to whoever sent WM_SETFONT, so it is deselected here but not deleted.
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK GroupBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, because Paint fills the whole client area itself and a
      // separate erase would flicker.
      return 1;
    case WM_SETFONT:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    case WM_SETTEXT: {
      // The default procedure stores the caption that Paint later reads with GetWindowTextW.
      LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      // The result matters for the WM_CTLCOLOR messages: it is the brush the child paints its
      // background with.
      return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

const wchar_t* RegisterGroupBoxClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = GroupBoxProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassOnce(wc);
  return kClassName;
}

}  // namespace ui
