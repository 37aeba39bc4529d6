/*
 * Shows message boxes and maps their buttons to Answer values, either without an owner or attached
 * to a given window. For an owned box, Show lists a record from its own stack in shown_, then a
 * CBT hook on the same thread learns the box's handle and sets its owner. DismissOver may run on
 * another thread meanwhile, so mutex_ guards both collections and the handle in each listed
 * record.
 */
#include "ui/MessageBoxes_win.h"

#include <string>
#include <string_view>

#include "common/win/Owned.h"
#include "common/win/WideText.h"

namespace ui {
namespace {

UINT TypeOf(const MessageBoxRequest& request) {
  UINT type = MB_TASKMODAL | MB_SETFOREGROUND;
  switch (request.buttons) {
    case Buttons::Ok: type |= MB_OK; break;
    case Buttons::OkCancel: type |= MB_OKCANCEL; break;
    case Buttons::YesNo: type |= MB_YESNO; break;
    case Buttons::YesNoCancel: type |= MB_YESNOCANCEL; break;
  }
  switch (request.icon) {
    case Icon::None: break;
    case Icon::Information: type |= MB_ICONINFORMATION; break;
    case Icon::Question: type |= MB_ICONQUESTION; break;
    case Icon::Warning: type |= MB_ICONWARNING; break;
    case Icon::Error: type |= MB_ICONERROR; break;
  }
  return type;
}

int ShowBox(const MessageBoxRequest& request) {
  const std::string& title = request.title.empty() ? std::string(kDefaultBoxTitle) : request.title;
  return MessageBoxW(nullptr, win::Widen(request.text).c_str(), win::Widen(title).c_str(), TypeOf(request));
}

Answer AnswerOf(int result) {
  switch (result) {
    case IDOK: return Answer::Ok;
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    // Takes in IDCANCEL and also the 0 of a failed MessageBoxW, which OwnedBoxes::Show handles
    // before it gets here.
    default: return Answer::Cancel;
  }
}

// Presses the button that closes the box without going on.
void PostDismiss(HWND box, Buttons buttons) {
  // A Yes/No box has no Cancel button, so No stands in for it; a box with only OK can only answer
  // OK.
  const int id = buttons == Buttons::Ok ? IDOK : buttons == Buttons::YesNo ? IDNO : IDCANCEL;
  // Posted rather than sent, because both callers hold mutex_ and must not wait for the box to
  // react.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

// The box being shown by this thread, for the hook that gives it its owner.
thread_local OwnedBoxes* tlsBoxes = nullptr;
thread_local void* tlsBox = nullptr;

}  // namespace

Answer ShowUnownedBox(const MessageBoxRequest& request) { return AnswerOf(ShowBox(request)); }

Answer OwnedBoxes::Show(const MessageBoxRequest& request, HWND owner) {
  if (!owner) return DismissedAnswer(request.buttons);
  Box box{owner, nullptr, request.buttons};
  {
    std::lock_guard lock(mutex_);
    if (closing_.contains(owner)) return DismissedAnswer(request.buttons);
    shown_.push_back(&box);
  }
  // The owner is set once the box exists: passing it to MessageBoxW would disable it, and
  // the window stays usable while a worker waits for the player.
  tlsBoxes = this;
  // The hook procedure has no user parameter, so these pointers carry the context; they must be
  // set before the hook is installed and outlive it.
  tlsBox = &box;
  int result = 0;
  {
    const win::Hook hook(SetWindowsHookExW(WH_CBT, &OwnedBoxes::Hook, nullptr, GetCurrentThreadId()));
    // Blocks until the box closes. The mutex must be free here, since the hook locks it on this
    // same thread.
    result = ShowBox(request);
  }
  tlsBoxes = nullptr;
  tlsBox = nullptr;
  {
    std::lock_guard lock(mutex_);
    // The list holds the address of a local variable, so the entry must go before the function
    // returns.
    std::erase(shown_, &box);
  }
  return result == 0 ? DismissedAnswer(request.buttons) : AnswerOf(result);
}

LRESULT CALLBACK OwnedBoxes::Hook(int code, WPARAM wParam, LPARAM lParam) {
  OwnedBoxes* self = tlsBoxes;
  auto* box = static_cast<Box*>(tlsBox);
  // Once the handle is known, later activations on this thread are passed over.
  if (code == HCBT_ACTIVATE && self && box && !box->box) {
    HWND h = reinterpret_cast<HWND>(wParam);
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    // The system's window class for dialogs, which message boxes use; other windows being
    // activated are ignored.
    if (std::wstring_view(cls) == L"#32770") {
      std::lock_guard lock(self->mutex_);
      box->box = h;
      SetWindowLongPtrW(h, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(box->owner));
      // The owner may have started closing after Show's check but before the handle was known.
      // DismissOver had nothing to post to then, so the box is dismissed here.
      if (self->closing_.contains(box->owner) || !IsWindow(box->owner)) PostDismiss(h, box->buttons);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void OwnedBoxes::DismissOver(HWND owner) {
  std::lock_guard lock(mutex_);
  // Entered under the same lock as the loop, so a box that is listed but not yet active finds its
  // owner here when the hook runs.
  closing_.insert(owner);
  for (Box* box : shown_)
    if (box->owner == owner && box->box) PostDismiss(box->box, box->buttons);
}

void OwnedBoxes::Forget(HWND owner) {
  std::lock_guard lock(mutex_);
  closing_.erase(owner);
}

}  // namespace ui
