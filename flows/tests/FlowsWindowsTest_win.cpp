// The flows on the real windows: F8 through the system's hot key, and a worker's wait box
// that belongs to 窗口_主 and goes when it closes.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "catalogue/Runner.h"
#include "engine/Encodings.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/Gbk.h"
#include "PassSignal.h"
#include "flows/Flows.h"
#include "flows/GuidedFlows.h"
#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/StatusBox.h"
#include "ui/Win32Ui_win.h"
#include "ui/controls/MainControls.h"

namespace {

constexpr std::uint32_t kTarget = 4242;
constexpr engine::TargetAddress kBase = 0x10000;

// Joins real windows to a fake host's memory. The thread running the test owns the main window, so
// its messages are handled only while that thread pumps them.
struct FlowsWindows : ::testing::Test {
  FlowsWindows() {
    windows.OpenWindow(ui::kMainWindow);
    main = windows.WindowHwnd(ui::kMainWindow);
    context.game = [] { return engine::Game{kTarget}; };
    context.wait = [](int) {};
    // Runs between passes of the lock. Returning true keeps the lock going until the flow stops
    // it; the release comes before the sleep so a waiting test wakes without losing those 10 ms.
    guided.garden().lockWait = [this] {
      lockPassed.Release();
      Sleep(10);
      return true;
    };
    flows::RegisterFlows(commands, handlers, guided, context);
    region = &process.AddRegion(kBase, engine::ByteString(4096, 0));
  }
  ~FlowsWindows() override {
    windows.CloseWindow(ui::kMainWindow);
    MSG msg;
    // The message queue belongs to the thread and outlives the fixture, so a leftover WM_QUIT
    // could end the next test's message loop.
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  // Changes the region's bytes directly, as the game itself would, not through the memory
  // interface the flows write with.
  void Plant(std::size_t offset, std::int32_t value) {
    const engine::ByteString b = engine::Int32Bytes(value);
    std::copy(b.begin(), b.end(), region->bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  std::int32_t ValueAt(std::size_t offset) const {
    std::int32_t v = 0;
    const engine::ByteString b = process.Peek(kBase + offset, 4);
    std::memcpy(&v, b.data(), 4);
    return v;
  }
  std::string Status() const { return windows.Text(ui::kMainWindow, ui::kStatusBox); }

  // Handles messages until the status box shows `text`, for at most `ms`.
  bool StatusBecomes(std::string_view text, int ms = 3000) {
    for (int waited = 0; waited < ms; waited += 20) {
      if (Status() == text) return true;
      // Pumps instead of sleeping, since the hot key's message arrives on this same thread.
      windows.WaitPumping(20);
    }
    // One last look, for a text that arrived during the final 20 ms slice.
    return Status() == text;
  }

  // F8 as the keyboard gives it; where the display takes no synthetic key for a global hot
  // key, the WM_HOTKEY the system would post for it.
  bool PressF8(std::string_view next) {
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_F8;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    if (StatusBecomes(next, 1000)) {
      ++keyPresses;
      return true;
    }
    // The id is read at this moment because each stage arms its own. WM_HOTKEY carries the id in
    // wParam, and the modifiers (none) and the virtual key in lParam.
    PostMessageW(main, WM_HOTKEY, guided.garden().ArmedHotKey(), MAKELPARAM(0, VK_F8));
    ++postedHotKeys;
    return StatusBecomes(next);
  }

  // Declaration order matters: windows takes handlers, context takes windows and memory, and
  // guided takes context, so each is built after what it uses and destroyed before it.
  ui::HandlerRegistry handlers;
  ui::Win32Ui windows{handlers, GetModuleHandleW(nullptr)};
  engine::FakeTargetMemory memory{32};
  engine::FakeProcess& process = memory.AddProcess(kTarget);
  catalogue::RunnerContext context{windows, memory};
  menu::CommandRegistry commands;
  flows::GuidedFlows guided{context, windows};
  engine::FakeRegion* region = nullptr;
  HWND main = nullptr;
  int keyPresses = 0;
  int postedHotKeys = 0;
  PassSignal lockPassed;
};

TEST_F(FlowsWindows, F8MovesTheGardenThroughItsStagesOnTheMainWindow) {
  ASSERT_NE(main, nullptr);
  Plant(0, 22);
  Plant(64, 14);
  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"综合修改 > 无限药园 > 无限经验草"}));
  // An id of 0 means no key is armed, so none of the stages could be reached.
  if (guided.garden().ArmedHotKey() == 0) GTEST_SKIP() << "no global hot keys on this display";
  EXPECT_EQ(Status(), "现在请种一个1级经验草，完成请按F8");

  ASSERT_TRUE(PressF8("现在请收获这个草，完成请按F8"));
  Plant(0, 38);
  ASSERT_TRUE(PressF8("现在在刚才收获过的土地上再种一个2级经验草，完成请按F8"));
  // Offset 0 went from 22 to 38 between the two presses, which is how the flow picked it out to
  // receive 14.
  EXPECT_EQ(ValueAt(0), 14);
  Plant(0, 38);
  Plant(64, 22);
  ASSERT_TRUE(PressF8("现在请无限收获（配合智能点击使用更加快捷），结束请按F8"));
  EXPECT_TRUE(guided.garden().LockRunning());
  // Without this wait, the next F8 could end the lock before its first pass.
  lockPassed.Acquire();
  ASSERT_TRUE(PressF8("无限—经验草 已结束"));
  EXPECT_FALSE(guided.garden().LockRunning());
  EXPECT_EQ(guided.garden().ArmedHotKey(), 0);
  EXPECT_EQ(ValueAt(64), 46);
  EXPECT_EQ(ValueAt(0), 22);
  std::printf("F8 reached the garden by %d key presses and %d posted hot-key messages\n", keyPresses,
              postedHotKeys);
}

// Presses a button of the first box with this text once it shows up.
std::thread AnswerBox(std::wstring text, int button, std::atomic<HWND>* seen = nullptr) {
  // Needs a thread of its own because a modal box blocks the one that opened it. The caller must
  // join it while the atomic behind seen still exists.
  return std::thread([text, button, seen] {
    // 400 tries 25 ms apart give the box about ten seconds to appear.
    for (int i = 0; i < 400; ++i) {
      HWND box = nullptr;
      // Walks all top-level windows of the system dialog class, other programs' included, so the
      // text decides which one is meant.
      while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
        wchar_t buffer[512] = {};
        GetDlgItemTextW(box, 0xFFFF, buffer, 512);
        if (text != buffer) continue;
        if (seen) *seen = box;
        // Button 0 only reports the box and leaves it open.
        if (button != 0) PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return;
      }
      Sleep(25);
    }
  });
}

TEST_F(FlowsWindows, AWorkersWaitBoxStaysAboveTheMainWindowAndGoesWithIt) {
  ASSERT_NE(main, nullptr);
  const engine::ByteString original = engine::GbkText("savedBuffString");
  std::copy(original.begin(), original.end(), region->bytes.begin());
  std::atomic<HWND> waitBox{nullptr};
  // Both helpers start before the dispatch, because the first question is asked inside it and
  // would block there unanswered.
  std::thread yes = AnswerBox(L"是否在游戏里？", IDYES);
  std::thread wait = AnswerBox(L"现在请把提示框拉到一边，退出存档，再进入即可，然后等好的时候点击确认", 0, &waitBox);
  ASSERT_TRUE(commands.Dispatch(common::CommandKey{"综合修改 > 消失 > 加成消失"}));
  yes.join();
  // Pumps before joining, so the main window keeps answering messages while the worker brings up a
  // box that it owns.
  for (int i = 0; i < 400 && !waitBox.load(); ++i) windows.WaitPumping(25);
  wait.join();
  ASSERT_NE(waitBox.load(), nullptr);

  EXPECT_EQ(GetWindow(waitBox.load(), GW_OWNER), main);
  EXPECT_TRUE(IsWindowEnabled(main));  // the player goes on using the window meanwhile
  EXPECT_EQ(Status(), "让加成消失  修改成功[觉得可以的时候点击提示框的确认即可]");
  // The 15 bytes are the length of the planted text; the replacement stays in place while the box
  // waits.
  EXPECT_NE(process.Peek(kBase, 15), original);

  // Closing the window takes the box with it and ends the flow without further writes.
  windows.CloseWindow(ui::kMainWindow);
  EXPECT_FALSE(IsWindow(waitBox.load()));
  // Still not the original text: closing the window did not count as the confirmation that puts it
  // back.
  EXPECT_NE(process.Peek(kBase, 15), original);
  EXPECT_TRUE(guided.workers().Stopping());
}

}  // namespace
