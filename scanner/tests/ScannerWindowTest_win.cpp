#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <sstream>

#include "engine/Encodings.h"
#include "engine/SystemTarget.h"
#include "engine/testing/ChildProcess.h"
#include "menu/CommandRegistry.h"
#include "scanner/Scanner.h"
#include "scanner/ScannerRegistration.h"
#include "ui/Definitions.h"
#include "ui/Win32Ui_win.h"
#include "common/win/WideText.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {
namespace {

using namespace ui::scanner;
constexpr std::string_view kWin = ui::kScannerWindow;
// 0xDEADBEEF read as a signed 32-bit number: 3735928559 - 4294967296 = -559038737.
constexpr std::int32_t kPlanted = -559038737;  // EF BE AD DE, planted by the child

// The real scanner window against a real process: the child plants the value four times in
// a 16 KiB private block (and once in shared and once in inaccessible memory).
class ScannerWindowTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order: the scanner goes before the windows it was built on,
  // and those before the registry they refer to.
  ui::HandlerRegistry handlers;
  menu::CommandRegistry popup;
  ui::Win32Ui windows{handlers, GetModuleHandleW(nullptr)};
  engine::ChildProcess child{engine::ProgramBesideTests("scanner_target_child"), {"efbeadde"}};
  std::uint64_t block = 0;
  std::unique_ptr<Scanner> scanner;
  // -1 means that the closing handler has not run; a measured time is 0 or more.
  std::chrono::steady_clock::duration closingTook{-1};

  void SetUp() override {
    ASSERT_TRUE(child.Started());
    std::istringstream line(child.ReadLine());
    std::string name;
    line >> name >> block;
    ASSERT_EQ(name, "private");
    // Two more start-up lines are read and dropped, so that the first Peek gets its own answer and
    // not a leftover line.
    child.ReadLine();
    child.ReadLine();
    const std::uint32_t id = child.Id();
    scanner = std::make_unique<Scanner>(windows, engine::SystemTargetMemory(), ScannerOptions{.game = [id] { return engine::Game{id}; }});
    RegisterScannerHandlers(popup, handlers, *scanner);
    // How long the window's threads take to end once it closes (the window system's own
    // part of closing is not ours to time).
    handlers.Replace(ui::Action::ScannerDestroying, [this](ui::EventArgs&) {
      const auto start = std::chrono::steady_clock::now();
      // This handler takes the place of the registered one, so it has to call Closing itself.
      scanner->Closing();
      closingTook = std::chrono::steady_clock::now() - start;
    });
    ASSERT_TRUE(windows.OpenWindow(kWin));
  }
  void TearDown() override { windows.CloseWindow(kWin); }

  // Time is counted in 20 ms waits, not by a clock: the default allows 500 rounds, and time spent
  // inside done() comes on top. The check after the loop catches a condition that came true during
  // the last wait.
  template <typename F>
  bool WaitFor(F done, int milliseconds = 10000) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
      if (done()) return true;
      windows.WaitPumping(20);
    }
    return done();
  }
  // BM_CLICK returns before the search need be over, hence the wait. A failed ASSERT leaves only
  // this helper; the calling test goes on.
  void Click(std::string_view button) {
    SendMessageW(windows.ControlHwnd(kWin, button), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !scanner->Searching(); }));
  }
  void Type(std::string_view control, std::string_view text) {
    SetWindowTextW(windows.ControlHwnd(kWin, control), win::Widen(text).c_str());
  }
  // The row travels in the message's WPARAM and the column in iSubItem. Text beyond 127 characters
  // is cut to leave room for the terminator.
  std::string ListText(std::string_view list, int row, int column) {
    wchar_t buffer[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 128;
    SendMessageW(windows.ControlHwnd(kWin, list), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return win::Narrow(buffer);
  }
  int ListCount(std::string_view list) {
    return static_cast<int>(SendMessageW(windows.ControlHwnd(kWin, list), LVM_GETITEMCOUNT, 0, 0));
  }
  // The reply is hex in memory order, so the value 1 comes back as "01000000". One reply is read
  // for each request, which keeps the two in step.
  std::string Peek(std::uint64_t address) {
    child.WriteLine("peek " + std::to_string(address) + " 4");
    return child.ReadLine();
  }
  void Poke(std::uint64_t address, std::int32_t value) {
    engine::TargetMemory& memory = engine::SystemTargetMemory();
    engine::ScopedProcessHandle process(memory, child.Id());
    const engine::ByteString bytes = engine::Int32Bytes(value);
    ASSERT_TRUE(memory.WriteProcessMemory(process.get(), address, bytes.data(), bytes.size()));
  }
};

TEST_F(ScannerWindowTest, SearchesPullsDownAndLocksInTheRealWindow) {
  // Index 2 is the type that the lower list later shows as "4字节". CB_SETCURSEL raises no
  // selection-change notification.
  SendMessageW(windows.ControlHwnd(kWin, 搜索类型), CB_SETCURSEL, 2, 0);
  Type(搜索内容, std::to_string(kPlanted));
  // The range starts one byte below the block and ends just behind it, so hits at both edges,
  // block and block + 16380, have to be found.
  Type(起始地址, AddressHex(block - 1));
  Type(结束地址, AddressHex(block + 16 * 1024));
  Type(编辑框4, "30");

  Click(按钮_首次搜索);
  ASSERT_EQ(ListCount(超级列表框1), 4);
  EXPECT_EQ(ListText(超级列表框1, 0, 0), AddressHex(block));
  EXPECT_EQ(ListText(超级列表框1, 1, 0), AddressHex(block + 100));
  EXPECT_EQ(ListText(超级列表框1, 3, 0), AddressHex(block + 16 * 1024 - 4));
  EXPECT_EQ(windows.Text(kWin, 透明标签1), "当前搜索到：4个地址");
  EXPECT_EQ(windows.Text(kWin, 按钮_首次搜索), "新的搜索");
  EXPECT_TRUE(WaitFor([&] { return ListText(超级列表框1, 2, 1) == std::to_string(kPlanted); }));

  // One of the four hits changes, so searching again for 4242 must narrow four rows to one.
  Poke(block + 100, 4242);
  Type(搜索内容, "4242");
  Click(按钮_再次搜索);
  ASSERT_EQ(ListCount(超级列表框1), 1);
  EXPECT_EQ(ListText(超级列表框1, 0, 0), AddressHex(block + 100));
  EXPECT_EQ(windows.Text(kWin, 透明标签1), "当前搜索到：1个地址");

  windows.Raise(kWin, 超级列表框1, ui::Event::ItemDoubleClick, 0);  // pull the row down
  ASSERT_EQ(ListCount(超级列表框2), 1);
  EXPECT_EQ(ListText(超级列表框2, 0, 1), AddressHex(block + 100));
  EXPECT_EQ(ListText(超级列表框2, 0, 2), "4字节");
  EXPECT_EQ(ListText(超级列表框2, 0, 3), "4");
  EXPECT_TRUE(WaitFor([&] { return ListText(超级列表框2, 0, 4) == "4242"; }));

  // The game sets 12345 and the row shows it; locked, the writer puts it back each period
  // after the process changes it.
  Type(编辑框5, "20");
  // The row has to show 12345 before it is locked: the lock is expected to hold that value, not
  // the 4242 present at pull-down.
  Poke(block + 100, 12345);
  EXPECT_TRUE(WaitFor([&] { return ListText(超级列表框2, 0, 4) == "12345"; }));
  windows.SetRowSelected(kWin, 超级列表框2, 0, true);
  SendMessageW(windows.ControlHwnd(kWin, 按钮7), BM_CLICK, 0, 0);
  EXPECT_TRUE(windows.IsRowChecked(kWin, 超级列表框2, 0));
  const std::string locked = "39300000";  // 12345 little-endian
  EXPECT_TRUE(WaitFor([&] { return Peek(block + 100) == locked; }, 3000));
  // Several rounds tell a writer that keeps running from a single write at locking time.
  for (int i = 0; i < 3; ++i) {
    Poke(block + 100, 1);
    EXPECT_TRUE(WaitFor([&] { return Peek(block + 100) == locked; }, 3000));
  }
  EXPECT_EQ(ListText(超级列表框2, 0, 4), "12345");

  windows.CloseWindow(kWin);
  EXPECT_GE(closingTook.count(), 0);
  EXPECT_LT(closingTook, std::chrono::seconds(1));
  Poke(block + 100, 1);
  // A writer still alive would have these 200 ms to put 12345 back; the 1 must stay.
  windows.WaitPumping(200);
  EXPECT_EQ(Peek(block + 100), "01000000");  // no writer left
}

// A value the player cannot see: everything of the block recorded, one value raised from
// outside, and the increase finds it among them; pulled down and locked, it holds.
TEST_F(ScannerWindowTest, AnUnknownValueRaisedFromOutsideIsFoundPulledDownAndLocked) {
  const HWND mode = windows.ControlHwnd(kWin, 搜索方式);
  const auto choose = [&](std::string_view name) {
    // A start index of -1 searches the whole list. A missing name gives CB_ERR, which is -1 and
    // fails the check below.
    const LRESULT at = SendMessageW(mode, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(win::Widen(name).c_str()));
    ASSERT_GE(at, 0) << name;
    SendMessageW(mode, CB_SETCURSEL, at, 0);
  };
  SendMessageW(windows.ControlHwnd(kWin, 搜索类型), CB_SETCURSEL, 2, 0);
  Type(起始地址, AddressHex(block - 1));
  Type(结束地址, AddressHex(block + 16 * 1024));
  Type(编辑框4, "30");
  choose("未知初始值");
  Click(按钮_首次搜索);
  // 16384 bytes / 4 = 4096 aligned values, so offset 100 is row 100 / 4 = 25.
  EXPECT_EQ(windows.Text(kWin, 透明标签1), "当前搜索到：4096个地址");
  EXPECT_EQ(ListText(超级列表框1, 25, 0), AddressHex(block + 100));

  // -559038730 is greater than -559038737 as a signed number, so this counts as an increase, and
  // no other value in the block is changed.
  Poke(block + 100, kPlanted + 7);
  choose("数值增加了");
  Click(按钮_再次搜索);
  ASSERT_EQ(ListCount(超级列表框1), 1);
  EXPECT_EQ(ListText(超级列表框1, 0, 0), AddressHex(block + 100));
  EXPECT_EQ(windows.Text(kWin, 透明标签1), "当前搜索到：1个地址");
  EXPECT_TRUE(WaitFor([&] { return ListText(超级列表框1, 0, 1) == std::to_string(kPlanted + 7); }));

  windows.Raise(kWin, 超级列表框1, ui::Event::ItemDoubleClick, 0);
  ASSERT_EQ(ListCount(超级列表框2), 1);
  EXPECT_EQ(ListText(超级列表框2, 0, 1), AddressHex(block + 100));
  EXPECT_TRUE(WaitFor([&] { return ListText(超级列表框2, 0, 4) == std::to_string(kPlanted + 7); }));
  Type(编辑框5, "20");
  windows.SetRowSelected(kWin, 超级列表框2, 0, true);
  SendMessageW(windows.ControlHwnd(kWin, 按钮7), BM_CLICK, 0, 0);
  EXPECT_TRUE(windows.IsRowChecked(kWin, 超级列表框2, 0));
  // 0xDEADBEEF + 7 = 0xDEADBEF6, lowest byte first.
  const std::string locked = "f6bead" "de";  // kPlanted + 7, little-endian
  for (int i = 0; i < 3; ++i) {
    Poke(block + 100, 1);
    EXPECT_TRUE(WaitFor([&] { return Peek(block + 100) == locked; }, 3000));
  }
}

// A box of the saved list ticked as a click ticks it (the list view's own state) locks the row
// as 选中锁定 does.
TEST_F(ScannerWindowTest, ABoxTickedInTheListViewLocksItsRow) {
  Type(编辑框5, "20");
  Type(编辑框2, AddressHex(block + 100));
  SendMessageW(windows.ControlHwnd(kWin, 类型), CB_SETCURSEL, 2, 0);
  Click(按钮4);  // 插入→
  ASSERT_EQ(ListCount(超级列表框2), 1);
  Poke(block + 100, 777);
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(2);
  SendMessageW(windows.ControlHwnd(kWin, 超级列表框2), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_TRUE(WaitFor([&] { return ListText(超级列表框2, 0, 4) == "777"; }));
  const std::string locked = "09030000";  // 777 little-endian
  for (int i = 0; i < 3; ++i) {
    Poke(block + 100, 1);
    EXPECT_TRUE(WaitFor([&] { return Peek(block + 100) == locked; }, 3000));
  }
  EXPECT_TRUE(windows.IsRowChecked(kWin, 超级列表框2, 0));
}

// Destroyed while its threads run (one of them waiting for the window thread), the scanner
// keeps answering their calls until they have ended, rather than waiting for them for good.
TEST_F(ScannerWindowTest, DestroyedWhileItsThreadsRunItAnswersThemUntilTheyEnd) {
  Type(编辑框5, "10");
  bool waiting = false;
  for (int i = 0; i < 10000 && !waiting; ++i) {
    waiting = HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE;
    if (!waiting) Sleep(1);
  }
  ASSERT_TRUE(waiting);
  scanner.reset();
  handlers.Clear();
}

}  // namespace
}  // namespace scanner
