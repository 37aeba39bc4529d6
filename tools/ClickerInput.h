#pragma once
#include <cstdint>
#include <optional>

// What the auto-clicker does to the desktop and asks of it, behind one small interface: the
// system's mouse and windows in the program, a recording fake in tests (nothing on the real
// desktop moves there). Windows are their handles as numbers, 0 for none.
namespace tools {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual ScreenPoint CursorPosition() = 0;
  // A left-button press and release at a screen point. The point travels on the input
  // events themselves, so the click lands there whatever the cursor does meanwhile.
  virtual void ClickAt(ScreenPoint at) = 0;
  // The top-left corner of a real window (outer frame) on the screen; nothing when the
  // handle names no window.
  virtual std::optional<ScreenPoint> WindowOrigin(std::uint64_t window) = 0;
  // Hides the window and shows it again at once.
  virtual void HideAndShow(std::uint64_t window) = 0;
  // The innermost window under a screen point, whatever program it belongs to.
  virtual std::uint64_t WindowAt(ScreenPoint at) = 0;
  // The window the player works in now (the foreground window).
  virtual std::uint64_t ForegroundWindow() = 0;
  // Whether `window` is `ancestor` or lies inside it (a child, its child, ...).
  virtual bool IsWithin(std::uint64_t window, std::uint64_t ancestor) = 0;
};

// The system's input (Windows builds only). Lives as long as the program.
InputSink& SystemInput();

}  // namespace tools
