#pragma once
#include <windows.h>

#include <mutex>
#include <set>
#include <vector>

#include "ui/Ui.h"

// The system's message boxes for the Ui's requests.
namespace ui {

// A box without an owner window, task-modal.
Answer ShowUnownedBox(const MessageBoxRequest& request);

// Boxes that belong to one of our windows without disabling it: shown on any thread, and
// dismissed from the window thread when their window closes.
class OwnedBoxes {
 public:
  // Shows the request's box over `owner`; a box whose owner is gone or closing is not shown.
  Answer Show(const MessageBoxRequest& request, HWND owner);
  // The window is closing: its boxes go, answering as closed without a button, and no new
  // one shows over it.
  void DismissOver(HWND owner);
  // The window is gone; its handle may come back for another window.
  void Forget(HWND owner);

 private:
  // `box` is known once it shows.
  struct Box {
    HWND owner = nullptr;
    HWND box = nullptr;
    Buttons buttons = Buttons::Ok;
  };
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

  std::mutex mutex_;
  std::vector<Box*> shown_;
  std::set<HWND> closing_;
};

}  // namespace ui
