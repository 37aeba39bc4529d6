#include <windows.h>

#include "tools/ClickerInput.h"

namespace tools {
namespace {

HWND AsHwnd(std::uint64_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

class SystemInputSink final : public InputSink {
 public:
  ScreenPoint CursorPosition() override {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
  }

  void MoveCursor(ScreenPoint to) override { SetCursorPos(to.x, to.y); }

  void LeftClick() override {
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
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
};

}  // namespace

InputSink& SystemInput() {
  static SystemInputSink input;
  return input;
}

}  // namespace tools
