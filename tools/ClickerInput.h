#pragma once
#include <cstdint>
#include <optional>

// What the auto-clicker does to the desktop, behind one small interface: the system's cursor
// and mouse button in the program, a recording fake in tests (the real cursor never moves
// there).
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
  virtual void MoveCursor(ScreenPoint to) = 0;
  // A left-button press and release where the cursor is.
  virtual void LeftClick() = 0;
  // The top-left corner of a real window (outer frame) on the screen; nothing when the
  // handle names no window.
  virtual std::optional<ScreenPoint> WindowOrigin(std::uint64_t window) = 0;
  // Hides the window and shows it again at once.
  virtual void HideAndShow(std::uint64_t window) = 0;
};

// One click at a screen point, the cursor put back where it was. The click goes to whatever
// window is under the point.
void ClickAt(InputSink& input, ScreenPoint at);

// The system's input (Windows builds only). Lives as long as the program.
InputSink& SystemInput();

}  // namespace tools
