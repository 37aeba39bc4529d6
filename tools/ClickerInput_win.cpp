/*
 * Drives the real desktop through the Win32 API behind the InputSink interface: window numbers
 * become HWNDs and back, and clicks are injected as absolute positions on the virtual desktop. The
 * object holds no state, so its calls may come in any order and ask the system afresh.
 */
#include <windows.h>

#include "tools/ClickerInput.h"

namespace tools {
namespace {

HWND AsHwnd(std::uint64_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }
std::uint64_t AsNumber(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// A screen coordinate as the 0..65535 scale of the whole virtual desktop that absolute
// input takes, aimed at the middle of the pixel so that rounding keeps it on that pixel.
LONG Normalized(int coordinate, int origin, int extent) {
  // A failed metric query gives 0, which must not reach the division.
  if (extent <= 0) return 0;
  const long long offset = static_cast<long long>(coordinate) - origin;
  // The 32768 is half a pixel. With extent 1920, offset 100 gives 6586368 / 1920 = 3430, which
  // scales back to 100.49, still inside pixel 100.
  return static_cast<LONG>((offset * 65536 + 32768) / extent);
}

class SystemInputSink final : public InputSink {
 public:
  ScreenPoint CursorPosition() override {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
  }

  void ClickAt(ScreenPoint at) override {
    const LONG dx = Normalized(at.x, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const LONG dy = Normalized(at.y, GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    constexpr DWORD kAt = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
      input.type = INPUT_MOUSE;
      input.mi.dx = dx;
      input.mi.dy = dy;
    }
    inputs[0].mi.dwFlags = kAt | MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = kAt | MOUSEEVENTF_LEFTUP;
    // Both events go in one call, so no other input can slip between press and release.
    SendInput(2, inputs, sizeof(INPUT));
  }

  std::optional<ScreenPoint> WindowOrigin(std::uint64_t window) override {
    RECT r;
    HWND h = AsHwnd(window);
    if (!h || !IsWindow(h) || !GetWindowRect(h, &r)) return std::nullopt;
    return ScreenPoint{r.left, r.top};
  }

  void HideAndShow(std::uint64_t window) override {
    HWND h = AsHwnd(window);
    if (!h || !IsWindow(h)) return;
    ShowWindow(h, SW_HIDE);
    ShowWindow(h, SW_SHOW);
  }

  std::uint64_t WindowAt(ScreenPoint at) override { return AsNumber(WindowFromPoint(POINT{at.x, at.y})); }

  std::uint64_t ForegroundWindow() override { return AsNumber(GetForegroundWindow()); }

  bool IsWithin(std::uint64_t window, std::uint64_t ancestor) override {
    HWND w = AsHwnd(window);
    HWND a = AsHwnd(ancestor);
    if (!w || !a || !IsWindow(w)) return false;
    // IsChild is false for a window and itself, hence the separate comparison.
    return w == a || IsChild(a, w);
  }
};

}  // namespace

InputSink& SystemInput() {
  static SystemInputSink input;
  return input;
}

}  // namespace tools
