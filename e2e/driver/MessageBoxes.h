#pragma once
#include <windows.h>

#include <string>
#include <string_view>

// The program's message boxes are task-modal dialogs without an owner: found by their
// title among the top-level dialogs, read through their static texts, answered with the
// button whose id is the answer (IDOK, IDCANCEL, IDYES, IDNO).
namespace e2e {

HWND FindMessageBox(std::string_view title);
// The box's message: its static texts joined by line breaks (the icon has none). A box just
// found may not have its text yet: this waits for it, up to a few seconds.
std::string MessageBoxText(HWND box);
bool AnswerMessageBox(HWND box, int buttonId);

}  // namespace e2e
