#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "hotkeys/SystemKeys_win.h"
#include "hotkeys/testing/TypedKeys_win.h"

namespace hotkeys {
namespace {

// What a window of the pair was given by the keyboard.
struct Typed {
  int f9Down = 0;
  int f9DownWithControl = 0;
  int f9UpAfterDown = 0;
};

LRESULT CALLBACK PairWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* typed = reinterpret_cast<Typed*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (typed && wParam == VK_F9) {
    if (message == WM_KEYDOWN) {
      ++typed->f9Down;
      if (GetKeyState(VK_CONTROL) < 0) ++typed->f9DownWithControl;
    } else if (message == WM_KEYUP && typed->f9Down > 0) {
      ++typed->f9UpAfterDown;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Two windows of this process: the helper's (`ours`) and another program's, made once (this
// display takes seconds to destroy a window). The watcher registers Ctrl+F9 while ours is in
// front, as the hot keys do.
class SystemKeysTest : public ::testing::Test {
 protected:
  static constexpr int kId = 0x5000;

  static void SetUpTestSuite() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &PairWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LancheSystemKeysPair";
    RegisterClassW(&wc);
    for (auto [window, x] : {std::pair{&ours_, 0}, std::pair{&other_, 320}})
      window->Reset(CreateWindowExW(0, wc.lpszClassName, L"pair", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 0, 300, 200,
                                    nullptr, nullptr, wc.hInstance, nullptr));
  }
  static void TearDownTestSuite() {
    ours_.Reset();
    other_.Reset();
  }
  void SetUp() override {
    ASSERT_TRUE(ours_ && other_);
    SetWindowLongPtrW(ours_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&oursTyped_));
    SetWindowLongPtrW(other_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&otherTyped_));
  }
  void TearDown() override {
    SetWindowLongPtrW(ours_.Get(), GWLP_USERDATA, 0);
    SetWindowLongPtrW(other_.Get(), GWLP_USERDATA, 0);
  }

  void Watch(SystemKeys& keys) {
    keys.Watch([this](HWND foreground) { return foreground == ours_.Get(); },
               [this, &keys](bool inFront) {
                 told_.push_back(inFront);
                 if (inFront) {
                   registered_ = keys.Register(kId, {kControl, VK_F9});
                 } else {
                   keys.Unregister(kId);
                 }
               },
               [this](int id) { pressed_.push_back(id); });
  }

  void Front(HWND window) {
    SetForegroundWindow(window);
    SetFocus(window);
  }

  // Handles this thread's messages until `done`; the time only bounds a failing wait.
  bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + 10000;
    do {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      if (done()) return true;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    } while (GetTickCount64() < end);
    return done();
  }

  static inline win::Window ours_;
  static inline win::Window other_;
  Typed oursTyped_;
  Typed otherTyped_;
  std::vector<bool> told_;
  std::vector<int> pressed_;
  bool registered_ = false;
};

TEST_F(SystemKeysTest, AKeyPressedRightAfterAnotherWindowCameToTheFrontGoesToThatWindow) {
  SystemKeys keys(/*poll=*/false);
  Front(ours_.Get());
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == ours_.Get(); }));
  Watch(keys);
  ASSERT_EQ(told_, std::vector<bool>{true});
  ASSERT_TRUE(registered_);

  // In front: the key is the helper's.
  TypeControlF9();
  ASSERT_TRUE(PumpUntil([&] { return !pressed_.empty(); }));
  EXPECT_EQ(pressed_, std::vector<int>{kId});
  EXPECT_EQ(oursTyped_.f9Down, 0);

  // The other window comes to the front and the key follows at once: the watcher has not
  // looked yet, so the key is still registered and the system gives it to the helper.
  Front(other_.Get());
  TypeControlF9();
  ASSERT_TRUE(PumpUntil([&] { return otherTyped_.f9UpAfterDown > 0; }))
      << "the window in front got " << otherTyped_.f9Down << " F9";
  EXPECT_EQ(otherTyped_.f9Down, 1);
  EXPECT_EQ(otherTyped_.f9DownWithControl, 1);  // as Ctrl+F9, though Ctrl was let go meanwhile
  EXPECT_EQ(pressed_, std::vector<int>{kId});    // nothing ran
  EXPECT_EQ(told_, (std::vector<bool>{true, false}));
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // no modifier left held
  // Given back: the window in front can have it for itself.
  ASSERT_TRUE(RegisterHotKey(other_.Get(), 1, MOD_CONTROL, VK_F9));
  UnregisterHotKey(other_.Get(), 1);
}

TEST_F(SystemKeysTest, TheSystemsNoticeOfANewForegroundWindowIsHeardWithoutLooking) {
  SystemKeys keys(/*poll=*/false);
  Front(ours_.Get());
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == ours_.Get(); }));
  Watch(keys);
  ASSERT_EQ(told_, std::vector<bool>{true});
  // The system sends this notice at every change (this Wine sends none: the test sends it).
  const auto change = [&](HWND window, bool nowOurs) {
    Front(window);
    NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, window, OBJID_WINDOW, CHILDID_SELF);
    return PumpUntil([&] { return told_.back() == nowOurs; });
  };
  EXPECT_TRUE(change(other_.Get(), false));
  EXPECT_TRUE(change(ours_.Get(), true));
  EXPECT_EQ(told_, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace hotkeys
