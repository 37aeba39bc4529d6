#pragma once
#include <windows.h>

#include <functional>

#include "common/win/Owned.h"

// Waiting on a thread that owns windows without stopping them, and handing calls to that
// thread from others.
namespace ui {

// Handles the messages waiting for this thread; a WM_QUIT is put back for the outer loop.
void PumpMessages();
// Handles this thread's messages for `milliseconds`, so that its windows keep answering.
void WaitPumping(int milliseconds);
// Waits at most `milliseconds` until `object` is signalled; false when it was not. Answers
// the calls other threads send to this one meanwhile and nothing else (no posted message is
// handled, so no handler runs inside the wait).
bool WaitAnswering(HANDLE object, int milliseconds);
// The same, also painting this thread's windows meanwhile: they do not stand frozen or
// blank, yet input and posted messages stay queued for the next full pump, so no handler
// runs inside the wait and the user's clicks are taken afterwards in their order.
bool WaitPainting(HANDLE object, int milliseconds);
// Answers the calls sent to this thread for at most `milliseconds`.
void AnswerSentCalls(int milliseconds);

// Runs calls on the thread that made it. Made on the window thread; a call from another
// thread waits until that thread has run it, as SendMessage does.
class WindowThreadCalls {
 public:
  explicit WindowThreadCalls(HINSTANCE instance);

  bool OnThisThread() const { return GetCurrentThreadId() == thread_; }
  // An exception of the call is traced on the window thread, not passed on.
  void Run(const std::function<void()>& call) const;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  DWORD thread_;
  win::Window receiver_;
};

}  // namespace ui
