/*
 * Borrows the cursor for one left click, then returns it to where it was.
 */
#include "tools/ClickerInput.h"

namespace tools {

void ClickAt(InputSink& input, ScreenPoint at) {
  const ScreenPoint before = input.CursorPosition();
  input.MoveCursor(at);
  input.LeftClick();
  input.MoveCursor(before);
}

}  // namespace tools
