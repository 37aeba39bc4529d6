/*
 * Finds a dialog by its title, gathers its static texts and clicks its buttons by control id.
 */
#include "e2e/driver/MessageBoxes.h"

#include "e2e/driver/Poll.h"
#include "e2e/driver/WindowQuery.h"

namespace e2e {

HWND FindMessageBox(std::string_view title) { return FindTopLevel(title, L"#32770"); }

namespace {

std::string StaticTexts(HWND box) {
  std::string text;
  for (HWND h : DirectChildren(box)) {
    if (!IsClass(h, L"Static")) continue;
    std::string part = TextOf(h);
    if (part.empty()) continue;
    if (!text.empty()) text += "\n";
    text += part;
  }
  return text;
}

}  // namespace

std::string MessageBoxText(HWND box) {
  std::string text;
  WaitUntil(3000, [&] {
    text = StaticTexts(box);
    // A box that closes before it shows a text ends the wait early, with an empty result.
    return !text.empty() || !IsWindow(box);
  });
  return text;
}

bool AnswerMessageBox(HWND box, int buttonId) {
  HWND button = GetDlgItem(box, buttonId);
  if (!button) return false;
  // True means the click was posted, not that the box has closed.
  Click(button);
  return true;
}

}  // namespace e2e
