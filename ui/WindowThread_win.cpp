#include "ui/WindowThread_win.h"

#include "common/Trace.h"
#include "ui/WindowClass_win.h"

namespace ui {
namespace {

constexpr wchar_t kReceiverClass[] = L"LancheUiDispatcher";
constexpr UINT kRunCall = WM_APP + 1;

ULONGLONG DeadlineIn(int milliseconds) {
  return GetTickCount64() + static_cast<ULONGLONG>(milliseconds > 0 ? milliseconds : 0);
}

DWORD LeftUntil(ULONGLONG end) {
  const ULONGLONG now = GetTickCount64();
  return now >= end ? 0 : static_cast<DWORD>(end - now);
}

}  // namespace

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessageW has already taken WM_QUIT out, so it is posted again; returning at once keeps
      // this loop from fetching it endlessly.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void WaitPumping(int milliseconds) {
  const ULONGLONG end = DeadlineIn(milliseconds);
  for (;;) {
    PumpMessages();
    const DWORD left = LeftUntil(end);
    if (left == 0) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
  }
}

bool WaitAnswering(HANDLE object, int milliseconds) {
  const ULONGLONG end = DeadlineIn(milliseconds);
  for (;;) {
    const DWORD woke = MsgWaitForMultipleObjects(1, &object, FALSE, LeftUntil(end), QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    // Removes nothing: the peek itself is what makes Windows deliver the waiting sent calls.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

bool WaitPainting(HANDLE object, int milliseconds) {
  const ULONGLONG end = DeadlineIn(milliseconds);
  for (;;) {
    const DWORD woke = MsgWaitForMultipleObjects(1, &object, FALSE, LeftUntil(end), QS_SENDMESSAGE | QS_PAINT);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    // Taking WM_PAINT alone also answers the sent calls; a window that keeps its update
    // region gets WM_PAINT again at once, so each pass paints what is due now and waits anew.
    MSG message;
    for (int due = 0; due < 64 && PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++due)
      DispatchMessageW(&message);
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

void AnswerSentCalls(int milliseconds) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(milliseconds > 0 ? milliseconds : 0),
                            QS_SENDMESSAGE);
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

WindowThreadCalls::WindowThreadCalls(HINSTANCE instance) : thread_(GetCurrentThreadId()) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Proc;
  wc.hInstance = instance;
  wc.lpszClassName = kReceiverClass;
  RegisterClassOnce(wc);
  receiver_.Reset(CreateWindowExW(0, kReceiverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr));
}

void WindowThreadCalls::Run(const std::function<void()>& call) const {
  if (OnThisThread()) {
    call();
    return;
  }
  // The pointer to call stays valid because SendMessageW blocks until Proc has returned.
  SendMessageW(receiver_.Get(), kRunCall, 0, reinterpret_cast<LPARAM>(&call));
}

LRESULT CALLBACK WindowThreadCalls::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunCall) {
    try {
      (*reinterpret_cast<const std::function<void()>*>(lParam))();
    } catch (...) {
      trace::CurrentException("a call handed to the window thread");
    }
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace ui
