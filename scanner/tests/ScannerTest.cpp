#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>
#include <utility>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

#include "LockedMemory.h"
#include "engine/Encodings.h"
#include "menu/CommandRegistry.h"
#include "engine/Gbk.h"
#include "scanner/FlashAtom.h"
#include "scanner/Scanner.h"
#include "scanner/ScannerDialogs.h"
#include "scanner/ScannerRegistration.h"
#include "ui/Definitions.h"
#include "ui/StatusBox.h"
#include "ui/controls/EditDialogControls.h"
#include "ui/controls/MemoryBrowserControls.h"
#include "ui/testing/HeadlessUi.h"
#include "ui/controls/ScannerControls.h"

namespace scanner {
namespace {

using namespace ui::scanner;
constexpr std::string_view kWin = ui::kScannerWindow;
constexpr std::uint32_t kHost = 9;
constexpr engine::TargetAddress kBase = 0x10000;

// Polls until `done` holds or `seconds` have passed.
template <typename F>
bool Eventually(F done, int seconds = 2) {
  for (int i = 0; i < 200 * seconds; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// A folder of its own for the records of one test, removed with the test.
struct RecordFolder {
  std::filesystem::path path;
  RecordFolder() {
    // The object's own address joins the random number in the name, so two folders alive at once
    // in this process cannot share a path.
    path = std::filesystem::temp_directory_path() / ("scanner-test-" + std::to_string(std::rand()) + "-" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(path);
  }
  ~RecordFolder() {
    std::error_code ignored;
    // The error_code overload reports failure instead of throwing, which matters because an
    // exception leaving a destructor ends the program.
    std::filesystem::remove_all(path, ignored);
  }
  // Files of the folder this process holds open: a Windows file deleted on close is listed
  // until then; an unlinked one here is still held through a descriptor.
  int OpenFiles() const {
    int n = 0;
#ifdef _WIN32
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path)) ++n;
#else
    // The trailing slash keeps a sibling folder whose name merely starts the same from matching,
    // and keeps the folder itself out of the count.
    const std::string prefix = path.string() + "/";
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      char target[4096] = {};
      // readlink writes no terminator; the zeroed buffer and the size less one supply it. The link
      // of an unlinked file still begins with its old path, with a mark added at the end, so
      // comparing only the prefix finds it.
      if (readlink(entry.path().c_str(), target, sizeof target - 1) > 0 && std::strncmp(target, prefix.c_str(), prefix.size()) == 0) ++n;
    }
#endif
    return n;
  }
};

class ScannerTest : public ::testing::Test {
 protected:
  explicit ScannerTest(bool savedListThreads = true, std::size_t storeMemoryBytes = kStoreMemoryBytes,
                       int finishPauseMs = 0)
      : scanner{ui, memory,
                ScannerOptions{.game = [this] { return engine::Game{target.load(), 0, pageLoad.load()}; },
                               .finishPauseMs = finishPauseMs,
                               .savedListThreads = savedListThreads,
                               .recordDirectory = records.path.string(),
                               .storeMemoryBytes = storeMemoryBytes,
                               .afterDeleteBlock = [this] {
                                 if (afterDeleteBlock) afterDeleteBlock();
                               }}} {}

  ui::HandlerRegistry handlers;
  menu::CommandRegistry popup;
  ui::HeadlessUi ui{handlers};
  engine::FakeTargetMemory fake{64, 1};
  engine::FakeProcess& host = fake.AddProcess(kHost);
  LockedMemory memory{fake};
  std::atomic<std::uint32_t> target{kHost};
  std::atomic<std::uint64_t> pageLoad{1};  // moved on to reload the game's page
  RecordFolder records;
  std::function<void()> afterDeleteBlock;  // set by a test before it deletes
  ScannerDialogs dialogs{{&memory, [this] { return engine::Game{target.load(), 0, pageLoad.load()}; }}, ui};
  Scanner scanner;

  void SetUp() override {
    RegisterScannerHandlers(popup, handlers, scanner);
    RegisterScannerDialogs(handlers, dialogs);
    engine::ByteString bytes(64, 0xEE);
    for (std::size_t at : {8, 40}) {
      bytes[at] = 0x64;
      bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = 0;
    }
    host.AddRegion(kBase, bytes);
    ui.OpenWindow(kWin);
  }
  void TearDown() override {
    for (const ui::WindowDef* w : ui::AllWindows()) ui.CloseWindow(w->name);
  }
  // A row of the saved list from the insert box: its address, its item of 类型, its length.
  void Insert(std::string_view address, int type, std::string_view length = "1") {
    ui.SetText(kWin, 编辑框2, address);
    ui.SetSelection(kWin, 类型, type);
    ui.SetText(kWin, 编辑框3, length);
    ui.Raise(kWin, 按钮4, ui::Event::Clicked);
  }
  void LockRow(int row) {
    for (int r : ui.SelectedRows(kWin, 超级列表框2)) ui.SetRowSelected(kWin, 超级列表框2, r, false);
    ui.SetRowSelected(kWin, 超级列表框2, row, true);
    ui.Raise(kWin, 按钮7, ui::Event::Clicked);  // 选中锁定
  }
  // What the status line says, and whether in the failure colour.
  std::pair<std::string, bool> Line() const {
    return {ui.Text(kWin, 透明标签1), ui.TextColour(kWin, 透明标签1) == ui::kStatusFailureColour};
  }
  std::size_t Writes() {
    return memory.With([](engine::FakeTargetMemory& f) { return f.CountCalls(engine::FakeCall::Write); });
  }

  // Sets the type and the content, clicks, and returns once the search is over, so callers can
  // read the list straight away. It leaves the mode and the upper bound as they are. A test that
  // needs to act during a search raises the click itself.
  void Search(std::string_view button, int type, std::string_view content) {
    ui.SetSelection(kWin, 搜索类型, type);
    ui.SetText(kWin, 搜索内容, content);
    ui.Raise(kWin, button, ui::Event::Clicked);
    scanner.WaitForSearch();
  }
  void Mode(std::string_view name) {
    // The mode is looked up by its text because the list on offer changes between the idle state
    // and the state after a first search, so a fixed index would name different modes.
    const std::vector<std::string> items = ui.Items(kWin, 搜索方式);
    const auto it = std::find(items.begin(), items.end(), name);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on with the old
    // mode and is marked as failed.
    ASSERT_NE(it, items.end()) << name;
    ui.SetSelection(kWin, 搜索方式, static_cast<int>(it - items.begin()));
    ui.Raise(kWin, 搜索方式, ui::Event::ItemSelected);
  }
  // A search of the mode `mode` for `content` (and `upper`).
  void SearchBy(std::string_view button, std::string_view mode, int type, std::string_view content = "",
                std::string_view upper = "") {
    Mode(mode);
    // An omitted upper bound clears the box, so one left by an earlier search cannot leak into
    // this one.
    ui.SetText(kWin, 搜索上限, upper);
    Search(button, type, content);
  }
  std::vector<std::string> Addresses() const {
    std::vector<std::string> out;
    for (int row = 0; row < ui.RowCount(kWin, 超级列表框1); ++row) out.push_back(ui.Cell(kWin, 超级列表框1, row, 0));
    return out;
  }
  // Writes as the game would, from outside the scanner. It uses the fake's own write call, so a
  // test that compares write counts takes its baseline after its last poke.
  void Poke(engine::TargetAddress address, const engine::ByteString& bytes) {
    memory.With([&](engine::FakeTargetMemory& f) {
      engine::ScopedProcessHandle h(f, kHost);
      return f.WriteProcessMemory(h.get(), address, bytes.data(), bytes.size());
    });
  }
  engine::ByteString Peek(engine::TargetAddress address, std::size_t n) {
    return memory.With([&](engine::FakeTargetMemory& f) { return f.Process(kHost).Peek(address, n); });
  }
};

TEST_F(ScannerTest, FirstNextAndNewSearchFollowTheStatesOfTheButtons) {
  Search(按钮_首次搜索, 2, "100");
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10008", "10028"}));  // ascending, %X
  // The same button now offers a new search, and the type is locked because a next search has to
  // read the listed addresses as the type they were found with.
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：2个地址");
  EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "新的搜索");
  EXPECT_TRUE(ui.IsEnabled(kWin, 按钮_再次搜索));
  EXPECT_FALSE(ui.IsEnabled(kWin, 按钮_结束搜索));
  EXPECT_FALSE(ui.IsEnabled(kWin, 搜索类型));
  EXPECT_EQ(ui.Progress(kWin, 进度条1), 0);
  EXPECT_EQ(ui.Text(kWin, 透明标签3), "0");

  Poke(kBase + 40, engine::Int32Bytes(101));
  Search(按钮_再次搜索, 2, "101");
  // 10008 still holds 100 and drops out; 10028 was changed to 101 and stays.
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10028"}));
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：1个地址");

  // New search: back to idle, nothing read.
  const std::size_t calls = memory.With([](engine::FakeTargetMemory& f) { return f.calls.size(); });
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), 0);
  EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "首次搜索");
  EXPECT_TRUE(ui.IsEnabled(kWin, 搜索类型));
  EXPECT_FALSE(ui.IsEnabled(kWin, 按钮_再次搜索));
  // The total of recorded calls is unchanged, so going back to idle touched the target in no way,
  // not even to open it.
  EXPECT_EQ(memory.With([](engine::FakeTargetMemory& f) { return f.calls.size(); }), calls);

  // A next search over an emptied list finds nothing.
  Search(按钮_首次搜索, 2, "100");
  // The answer is queued before the click because the question is asked, and answered, inside the
  // click.
  ui.QueueAnswer(ui::Answer::Yes);
  ui.Raise(kWin, 按钮1, ui::Event::Clicked);
  Search(按钮_再次搜索, 2, "100");
  // 10008 still holds 100 at this point, so zero shows that a next search takes its candidates
  // from the list and does not scan the memory again.
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：0个地址");
}

TEST_F(ScannerTest, NoContentOrNoHostAsksNothingOfTheTarget) {
  struct Case {
    const char* content;
    std::uint32_t target;
    const char* box;
  } cases[] = {{"", kHost, "搜索内容不能为空"}, {"100", 0, "未找到游戏进程"}};
  for (const Case& c : cases) {
    target = c.target;
    const std::size_t boxes = ui.Boxes().size();
    for (std::string_view button : {按钮_首次搜索, 按钮_再次搜索}) {
      // The next-search button is disabled while idle; it is forced on so that the handler's own
      // check is tested and not just the disabled state.
      ui.SetEnabled(kWin, button, true);
      Search(button, 2, c.content);
      ASSERT_EQ(ui.Boxes().size(), boxes + 1) << c.box;
      EXPECT_EQ(ui.Boxes().back().text, c.box);
      EXPECT_EQ(ui.Boxes().back().title, "霁川·☆★");
      EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "首次搜索");
      ++const_cast<std::size_t&>(boxes);
    }
  }
  // Across the four refused clicks the target was not opened once: both checks come before any
  // access.
  EXPECT_EQ(memory.With([](engine::FakeTargetMemory& f) { return f.CountCalls(engine::FakeCall::Open); }), 0u);
}

TEST_F(ScannerTest, AddressDisplaySwitchesOnceAndDefaultEndFitsTheBuild) {
  EXPECT_EQ(ui.Text(kWin, 结束地址), std::string(kDefaultEndAddress));
  Search(按钮_首次搜索, 2, "100");
  ui.Raise(kWin, 单选框1, ui::Event::Clicked);
  // The second click must change nothing. Reading the decimal text 65544 as hexadecimal again
  // would turn it into 415044.
  ui.Raise(kWin, 单选框1, ui::Event::Clicked);
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"65544", "65576"}));
  // The next search reads the addresses in their decimal form just as well.
  Search(按钮_再次搜索, 2, "100");
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"65544", "65576"}));
  ui.Raise(kWin, 单选框2, ui::Event::Clicked);
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10008", "10028"}));
}

TEST_F(ScannerTest, RangeEndsAreNeverListed) {
  ui.SetText(kWin, 起始地址, "10008");
  ui.SetText(kWin, 结束地址, "10028");
  Search(按钮_首次搜索, 2, "100");
  // The matches sit exactly on the two bounds, 10008 and 10028, and both are left out. Widening
  // the range by one on each side, as below, brings both back.
  EXPECT_TRUE(Addresses().empty());
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);  // new search
  ui.SetText(kWin, 起始地址, "10007");
  ui.SetText(kWin, 结束地址, "10029");
  Search(按钮_首次搜索, 2, "100");
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10008", "10028"}));
}

TEST_F(ScannerTest, ValuesRefreshOnScreenAndTheCapIsSaid) {
  ScannerOptions options{.game = [] { return engine::Game{kHost}; }, .finishPauseMs = 0, .resultCap = 1};
  // Only one scanner may answer the window's events, so the window is closed and the handlers are
  // cleared before the capped one takes over.
  ui.CloseWindow(kWin);
  Scanner capped(ui, memory, options);
  handlers.Clear();
  RegisterScannerHandlers(popup, handlers, capped);
  ui.OpenWindow(kWin);
  // 编辑框4 holds the refresh period in milliseconds; a short one keeps the polling below quick.
  ui.SetText(kWin, 编辑框4, "10");
  ui.SetSelection(kWin, 搜索类型, 2);
  ui.SetText(kWin, 搜索内容, "100");
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  capped.WaitForSearch();
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), 1);
  // Two addresses match but the cap is one. Only the start of the label is compared, as the text
  // goes on after it.
  EXPECT_NE(ui.Text(kWin, 透明标签1).find("当前搜索到：1个地址（已达上限"), std::string::npos);
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框1, 0, 1) == "100"; }));
  Poke(kBase + 8, engine::Int32Bytes(-5));
  // The bytes FB FF FF FF have to show as -5, so the value is read as signed.
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框1, 0, 1) == "-5"; }));
  // The window closes before the capped scanner goes out of scope, and the fixture's scanner is
  // registered again so that TearDown closes a window with live handlers.
  ui.CloseWindow(kWin);
  handlers.Clear();
  RegisterScannerHandlers(popup, handlers, scanner);
  ui.OpenWindow(kWin);
}

TEST_F(ScannerTest, CancelledNextSearchLeavesTheListAndResumesThePausedTarget) {
  Search(按钮_首次搜索, 2, "100");
  ui.SetChecked(kWin, 选择框1, true);
  memory.readDelayMs = 300;  // the one read of the next search takes a while
  ui.SetText(kWin, 搜索内容, "7");
  ui.Raise(kWin, 按钮_再次搜索, ui::Event::Clicked);
  EXPECT_TRUE(scanner.Searching());
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);  // refused while searching, with a word
  ui.Raise(kWin, 按钮_结束搜索, ui::Event::Clicked);
  memory.readDelayMs = 0;
  EXPECT_FALSE(scanner.Searching());
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10008", "10028"}));
  EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "新的搜索");
  EXPECT_FALSE(ui.IsEnabled(kWin, 按钮_结束搜索));
  EXPECT_EQ(ui.Progress(kWin, 进度条1), 0);
  EXPECT_EQ(memory.With([](engine::FakeTargetMemory& f) { return f.Process(kHost).suspended; }), false);
  EXPECT_EQ(memory.With([](engine::FakeTargetMemory& f) { return f.CountCalls(engine::FakeCall::Suspend); }), 1u);
  EXPECT_EQ(memory.With([](engine::FakeTargetMemory& f) { return f.CountCalls(engine::FakeCall::Resume); }), 1u);
}

TEST_F(ScannerTest, ClosingDuringAPausedSearchEndsEveryThreadAndResumesTheTarget) {
  ui.SetChecked(kWin, 选择框1, true);
  memory.readDelayMs = 200;
  ui.SetSelection(kWin, 搜索类型, 2);
  ui.SetText(kWin, 搜索内容, "100");
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  // Gives the search thread time to pause the target and enter its slow read, so the close lands
  // in the middle of it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  ui.CloseWindow(kWin);
  const auto took = std::chrono::steady_clock::now() - start;
  memory.readDelayMs = 0;
  // The close may wait for a read of 200 ms to finish, but not much longer.
  EXPECT_LT(took, std::chrono::seconds(1));
  EXPECT_FALSE(scanner.Searching());
  EXPECT_FALSE(memory.With([](engine::FakeTargetMemory& f) { return f.Process(kHost).suspended; }));
  // The target has to be resumed on this path too, and just once; otherwise the game would stay
  // frozen after the window is gone.
  EXPECT_EQ(memory.With([](engine::FakeTargetMemory& f) { return f.CountCalls(engine::FakeCall::Resume); }), 1u);
  ui.OpenWindow(kWin);  // opens again with its threads
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), 0);
}

TEST_F(ScannerTest, DeletingResultsAsksForAllAndRemovesTheSelected) {
  Search(按钮_首次搜索, 2, "100");
  ui.SetRowSelected(kWin, 超级列表框1, 0, true);
  ui.Raise(kWin, 按钮2, ui::Event::Clicked);
  scanner.WaitForSearch();
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10028"}));
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：1个地址");
  ui.QueueAnswer(ui::Answer::No);
  ui.Raise(kWin, 按钮1, ui::Event::Clicked);
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), 1);
  ui.QueueAnswer(ui::Answer::Yes);
  ui.Raise(kWin, 按钮1, ui::Event::Clicked);
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), 0);
  const ui::MessageBoxRequest asked{"是否删除全部列表", "霁川·☆★", ui::Buttons::YesNo, ui::Icon::Question};
  EXPECT_EQ(ui.Boxes().back(), asked);
}

// The full progress bar stays for minutes after a search here, as 200 ms do for a player who
// is quick to choose the next search.
class ScannerLongFinishTest : public ScannerTest {
 protected:
  ScannerLongFinishTest() : ScannerTest(true, kStoreMemoryBytes, 10 * 60 * 1000) {}
};

// The count, the buttons and the idle state change together: a next search chosen as soon as
// the count shows is taken. A click that cannot be taken says why.
TEST_F(ScannerLongFinishTest, ANextSearchAsSoonAsTheCountShowsIsTakenAndABusyClickSaysWhy) {
  ui.SetSelection(kWin, 搜索类型, 2);
  ui.SetText(kWin, 搜索内容, "100");
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  // The full bar is the last thing the end of the search shows.
  ASSERT_TRUE(Eventually([&] { return ui.Text(kWin, 透明标签3) == "100"; }, 20));
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：2个地址");
  EXPECT_FALSE(scanner.Searching());

  Poke(kBase + 40, engine::Int32Bytes(101));
  ui.SetText(kWin, 搜索内容, "101");
  const std::size_t boxes = ui.Boxes().size();
  ui.Raise(kWin, 按钮_再次搜索, ui::Event::Clicked);
  EXPECT_TRUE(Eventually([&] { return ui.Text(kWin, 透明标签1) == "当前搜索到：1个地址"; }, 20));
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10028"}));
  EXPECT_EQ(ui.Boxes().size(), boxes);

  // A next search held at its reads until it is cancelled: another click on 再次搜索 (enabled
  // all along) says why.
  ASSERT_TRUE(Eventually([&] { return ui.Text(kWin, 透明标签3) == "100"; }, 20));
  memory.release = [this] { return scanner.SearchStopRequested(); };
  memory.holdFromBytes = 3;
  ui.Raise(kWin, 按钮_再次搜索, ui::Event::Clicked);
  ui.Raise(kWin, 按钮_再次搜索, ui::Event::Clicked);
  ASSERT_EQ(ui.Boxes().size(), boxes + 1);
  EXPECT_EQ(ui.Boxes().back().text, "正在搜索中，请等搜索结束或撤销搜索后再搜索");
  ui.Raise(kWin, 按钮_结束搜索, ui::Event::Clicked);
  memory.holdFromBytes = 0;
  EXPECT_FALSE(scanner.Searching());
  EXPECT_EQ(Addresses(), (std::vector<std::string>{"10028"}));
}

// The saved list without its threads: whole rows compare exactly as the handlers made them,
// with no refresh filling a value or a length in between.
class ScannerQuietListTest : public ScannerTest {
 protected:
  ScannerQuietListTest() : ScannerTest(false) {}
};

TEST_F(ScannerQuietListTest, PullingDownBuildsSavedRowsByTypeAndLength) {
  Poke(kBase + 16, engine::ByteString{1, 2, 3});
  Poke(kBase + 48, engine::DoubleBytes(1.5));
  struct Case {
    int type;
    const char* content;
    // The columns are an empty one, address, type, length, value and another empty one. For
    // numbers the length is that of the typed text, so "100" and "1.5" both give 3; for byte
    // arrays it counts bytes, so "01 02" gives 2 and not 5.
    std::vector<std::string> row;
  } cases[] = {
      {2, "100", {"", "10008", "4字节", "3", "", ""}},
      {5, "01 02 03", {"", "10010", "字节数组", "3", "", ""}},
      {5, "01 02", {"", "10010", "字节数组", "2", "", ""}},
      {4, "1.5", {"", "10030", "双浮点数", "3", "", ""}},
  };
  for (const Case& c : cases) {
    ui.ClearRows(kWin, 超级列表框2);
    // The first-search button also means "new search" once there are results, so the window is
    // brought back to idle first. The first case starts idle and skips this.
    if (ui.Text(kWin, 按钮_首次搜索) == "新的搜索") ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
    ui.SetText(kWin, 起始地址, "0");
    Search(按钮_首次搜索, c.type, c.content);
    ASSERT_GT(ui.RowCount(kWin, 超级列表框1), 0) << c.content;
    ui.Raise(kWin, 超级列表框1, ui::Event::ItemDoubleClick, 0);
    ASSERT_EQ(ui.RowCount(kWin, 超级列表框2), 1) << c.content;
    EXPECT_EQ(ui.Row(kWin, 超级列表框2, 0), c.row) << c.content;
  }
  // 全部拉下 and 选中拉下 append in order.
  ui.ClearRows(kWin, 超级列表框2);
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  Search(按钮_首次搜索, 2, "100");
  ui.Raise(kWin, 按钮3, ui::Event::Clicked);
  ui.SetRowSelected(kWin, 超级列表框1, 1, true);
  ui.Raise(kWin, 按钮_下拉按钮, ui::Event::Clicked);
  // Two rows from pulling everything plus one from pulling the selection. 10028 appears twice, so
  // a pull does not drop duplicates.
  ASSERT_EQ(ui.RowCount(kWin, 超级列表框2), 3);
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 0, 1), "10008");
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 1, 1), "10028");
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 2, 1), "10028");
  // The result pop-up's "拉下全部列表" does what 全部拉下 does.
  EXPECT_TRUE(popup.Dispatch(menu::KeyOf(menu::CommandId::ScannerPullAllResults)));
  ASSERT_EQ(ui.RowCount(kWin, 超级列表框2), 5);
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 4, 1), "10028");
}

TEST_F(ScannerTest, LockedRowIsRewrittenEachPeriodAndNotRefreshed) {
  // 编辑框5 holds the period of the lock thread and 编辑框4 that of the refresher.
  ui.SetText(kWin, 编辑框5, "10");
  ui.SetText(kWin, 编辑框4, "10");
  for (const char* address : {"10008", "10028"}) {
    ui.SetText(kWin, 编辑框2, address);
    ui.SetSelection(kWin, 类型, 2);
    ui.Raise(kWin, 按钮4, ui::Event::Clicked);
  }
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框2, 0, 4) == "100"; }));
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框2, 0, 3) == "3"; }));  // length follows the value
  // The game changes the value; the row shows it before it is locked, so the lock holds what
  // the row shows whichever pass of the refresher came last.
  Poke(kBase + 8, engine::Int32Bytes(99));
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框2, 0, 4) == "99"; }));
  ui.SetRowSelected(kWin, 超级列表框2, 0, true);
  ui.Raise(kWin, 按钮7, ui::Event::Clicked);  // lock the selected row
  EXPECT_TRUE(ui.IsRowChecked(kWin, 超级列表框2, 0));
  EXPECT_FALSE(ui.IsRowChecked(kWin, 超级列表框2, 1));
  EXPECT_TRUE(Eventually([&] { return Peek(kBase + 8, 4) == engine::Int32Bytes(99); }));
  // Three rounds show that the lock keeps writing and is not a single write: each time the game
  // puts 5 there, 99 comes back.
  for (int i = 0; i < 3; ++i) {
    Poke(kBase + 8, engine::Int32Bytes(5));
    EXPECT_TRUE(Eventually([&] { return Peek(kBase + 8, 4) == engine::Int32Bytes(99); }));
  }
  // The cell still says 99 although memory held 5 for moments, because a locked row is written
  // from its cell and not refreshed. If it were, the lock could take over the game's value.
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 0, 4), "99");
  Poke(kBase + 40, engine::Int32Bytes(77));
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框2, 1, 4) == "77"; }));

  ui.Raise(kWin, 按钮8, ui::Event::Clicked);  // unlock all
  EXPECT_FALSE(ui.IsRowChecked(kWin, 超级列表框2, 0));
  Poke(kBase + 8, engine::Int32Bytes(5));
  // With the lock gone the 5 stays in memory and the refresher shows it again.
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框2, 0, 4) == "5"; }));
  ui.Raise(kWin, 按钮6, ui::Event::Clicked);  // lock all
  EXPECT_TRUE(ui.IsRowChecked(kWin, 超级列表框2, 0) && ui.IsRowChecked(kWin, 超级列表框2, 1));
}

TEST_F(ScannerQuietListTest, InsertingFollowsTheChosenTypeAndEmptyAddressAddsNothing) {
  ui.Raise(kWin, 按钮4, ui::Event::Clicked);
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框2), 0);
  ui.SetText(kWin, 编辑框2, "1A2B");
  ui.SetText(kWin, 编辑框3, "7");
  // Type 3 has a fixed size, so the length box and its label are hidden. Choosing the byte array,
  // type 5, shows them again with the length set back to 1 in place of the 7 typed above.
  ui.Raise(kWin, 类型, ui::Event::ItemSelected, 3);
  EXPECT_FALSE(ui.IsVisible(kWin, 编辑框3));
  EXPECT_FALSE(ui.IsVisible(kWin, 透明标签6));
  ui.Raise(kWin, 按钮4, ui::Event::Clicked);
  ui.Raise(kWin, 类型, ui::Event::ItemSelected, 5);
  EXPECT_TRUE(ui.IsVisible(kWin, 编辑框3));
  EXPECT_EQ(ui.Text(kWin, 编辑框3), "1");
  ui.Raise(kWin, 按钮4, ui::Event::Clicked);
  // The 7 in the hidden length box is not carried into the row; its length stays empty.
  EXPECT_EQ(ui.Row(kWin, 超级列表框2, 0), (std::vector<std::string>{"", "1A2B", "8字节", "", "", ""}));
  EXPECT_EQ(ui.Row(kWin, 超级列表框2, 1), (std::vector<std::string>{"", "1A2B", "字节数组", "1", "", ""}));

  ui.SetRowSelected(kWin, 超级列表框2, 0, true);
  ui.Raise(kWin, 按钮5, ui::Event::Clicked);
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框2), 1);
  // The pop-up's "删除选择列表" does what the button does.
  ui.Raise(kWin, 按钮4, ui::Event::Clicked);
  ui.SetRowSelected(kWin, 超级列表框2, 1, true);
  EXPECT_TRUE(popup.Dispatch(menu::KeyOf(menu::CommandId::ScannerDeleteSelectedSaved)));
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框2), 1);
  ui.QueueAnswer(ui::Answer::Yes);
  EXPECT_TRUE(popup.Dispatch(menu::KeyOf(menu::CommandId::ScannerDeleteAllSaved)));
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框2), 0);
}

// Pulled down and locked at once, before any refresh has shown their values: each row holds
// the value it had in the game, never the zeros of an empty cell.
TEST_F(ScannerTest, RowsLockedRightAfterAPullHoldTheirOwnValues) {
  Poke(kBase + 40, engine::Int32Bytes(100));
  Search(按钮_首次搜索, 2, "100");
  // The search saw 100 here, so a lock that relied on the search result would hold 100 in place of
  // the current 61.
  Poke(kBase + 8, engine::Int32Bytes(61));  // changed by the game since the search
  ui.SetText(kWin, 编辑框5, "10");
  ui.Raise(kWin, 按钮3, ui::Event::Clicked);  // 全部拉下
  ui.Raise(kWin, 按钮6, ui::Event::Clicked);  // 全部锁定
  ASSERT_TRUE(ui.IsRowChecked(kWin, 超级列表框2, 0) && ui.IsRowChecked(kWin, 超级列表框2, 1));
  // Read without polling: locking itself reads the value and fills the cell before the click
  // returns.
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 0, 4), "61");
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 1, 4), "100");
  Poke(kBase + 8, engine::Int32Bytes(1));
  Poke(kBase + 40, engine::Int32Bytes(2));
  // Each lock restores its own value, 61 at 10008 and 100 at 10028, so values are not mixed
  // between rows.
  EXPECT_TRUE(Eventually([&] { return Peek(kBase + 8, 4) == engine::Int32Bytes(61); }));
  EXPECT_TRUE(Eventually([&] { return Peek(kBase + 40, 4) == engine::Int32Bytes(100); }));
}

// A reload ends what the window held of the old page: the results go, the locks are
// unticked and nothing is written there any more. A row of the old page stays for reference
// but is never locked or written in the new one, whose memory at that address is another's.
TEST_F(ScannerTest, AReloadEmptiesTheResultsAndUnlocksTheSavedRows) {
  ui.SetText(kWin, 编辑框4, "10");
  ui.SetText(kWin, 编辑框5, "10");
  Search(按钮_首次搜索, 2, "100");
  ui.Raise(kWin, 按钮3, ui::Event::Clicked);
  ui.Raise(kWin, 按钮6, ui::Event::Clicked);
  ASSERT_EQ(ui.RowCount(kWin, 超级列表框2), 2);

  ++pageLoad;
  Poke(kBase + 8, engine::Int32Bytes(5));
  EXPECT_EQ(scanner.StopForEndedGame(), "扫描结果、2个地址的锁定");
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), 0);
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：");
  EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "首次搜索");
  EXPECT_FALSE(ui.IsEnabled(kWin, 按钮_再次搜索));
  EXPECT_FALSE(ui.IsRowChecked(kWin, 超级列表框2, 0));
  const std::size_t writes = memory.With([](engine::FakeTargetMemory& f) { return f.CountCalls(engine::FakeCall::Write); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // some ten periods of both threads
  EXPECT_EQ(memory.With([](engine::FakeTargetMemory& f) { return f.CountCalls(engine::FakeCall::Write); }), writes);
  EXPECT_EQ(Peek(kBase + 8, 4), engine::Int32Bytes(5));
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 0, 4), "100");  // no longer read either

  ui.SetRowSelected(kWin, 超级列表框2, 0, true);
  ui.Raise(kWin, 按钮7, ui::Event::Clicked);  // 选中锁定
  EXPECT_FALSE(ui.IsRowChecked(kWin, 超级列表框2, 0));
  EXPECT_EQ(Line(), std::pair(std::string("锁定失败[1个地址属于之前的游戏，未锁定，请重新搜索]"), true));
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 0, 4), "100");
  ui.Raise(kWin, 按钮8, ui::Event::Clicked);  // 取消全部锁定
  ui.SetModalScript(std::string(ui::kEditDialogWindow), [](ui::Ui& u) {
    u.SetText(ui::kEditDialogWindow, ui::edit_dialog::编辑框1, "55");
    u.Raise(ui::kEditDialogWindow, ui::edit_dialog::按钮1, ui::Event::Clicked);
  });
  ui.DoubleClickCell(kWin, 超级列表框2, 0, 4);  // 更改数值
  EXPECT_EQ(Peek(kBase + 8, 4), engine::Int32Bytes(5));
  EXPECT_EQ(Writes(), writes);
}

// Rows removed while the three threads run: every row left shows and holds its own value.
TEST_F(ScannerTest, DeletingRowsWhileTheThreadsRunNeverMovesAValueToAnotherRow) {
  ui.SetText(kWin, 编辑框4, "10");
  ui.SetText(kWin, 编辑框5, "10");
  constexpr int kRows = 8;
  for (int i = 0; i < kRows; ++i) {
    Poke(kBase + 4 * i, engine::Int32Bytes(1000 + i));
    char address[16];
    std::snprintf(address, sizeof address, "%X", static_cast<unsigned>(kBase + 4 * i));
    ui.SetText(kWin, 编辑框2, address);
    ui.SetSelection(kWin, 类型, 2);
    ui.Raise(kWin, 按钮4, ui::Event::Clicked);
  }
  ui.Raise(kWin, 按钮6, ui::Event::Clicked);
  // The rows are locked already, so the lock thread should bring these 1s back to 1000, 1002 and
  // so on for as long as the row exists.
  for (int i = 0; i < kRows; i += 2) Poke(kBase + 4 * i, engine::Int32Bytes(1));  // the game changes every other one
  // Delete from the top, one row at a time, while the threads keep going.
  for (int left = kRows; left > 1; --left) {
    // Row 0 is deleted each time, so the remaining rows move up under threads that may be halfway
    // through a pass. An index remembered by a thread would then point at the next row.
    ui.SetRowSelected(kWin, 超级列表框2, 0, true);
    ui.Raise(kWin, 按钮5, ui::Event::Clicked);
    // Shorter than the 10 ms periods, so the deletions fall at different points of the threads'
    // passes.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  ASSERT_EQ(ui.RowCount(kWin, 超级列表框2), 1);
  // Seven of the eight rows are gone; the last is the one at 10000 + 4 * 7, which is 1001C.
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 0, 1), "1001C");
  EXPECT_TRUE(Eventually([&] { return Peek(kBase + 4 * 7, 4) == engine::Int32Bytes(1007); }));
  for (int i = 0; i < 7; ++i) {
    const std::int32_t value = i % 2 == 0 ? 1 : 1000 + i;  // held until deleted, then left alone
    const engine::ByteString now = Peek(kBase + 4 * i, 4);
    // An even slot may hold 1, if its row went before the lock wrote it back, or its own 1000 + i.
    // An odd slot was not changed and allows only its own value. A neighbour's value, such as 1001
    // in slot 0, fails.
    EXPECT_TRUE(now == engine::Int32Bytes(value) || now == engine::Int32Bytes(1000 + i)) << i;
  }
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 0, 4), "1007");
}

// The saved list as a whole holds at most its cap; a pull says how many rows it left out.
TEST(ScannerSavedCap, APullBeyondTheCapSaysHowManyWereLeftOut) {
  ui::HandlerRegistry handlers;
  menu::CommandRegistry popup;
  ui::HeadlessUi ui{handlers};
  engine::FakeTargetMemory fake{64, 1};
  engine::ByteString bytes(64, 0);
  for (std::size_t at = 0; at < 64; at += 4) bytes[at] = 7;  // sixteen 7s
  fake.AddProcess(kHost).AddRegion(kBase, bytes);
  // Declared after the UI and the fake memory so that it is destroyed before them. The saved-list
  // threads are off, so the fake is passed without the locking wrapper.
  Scanner scanner(ui, fake,
                  ScannerOptions{.game = [] { return engine::Game{kHost, 0, 1}; },
                                 .finishPauseMs = 0,
                                 .savedCap = 10,
                                 .savedListThreads = false});
  RegisterScannerHandlers(popup, handlers, scanner);
  ui.OpenWindow(kWin);
  ui.SetSelection(kWin, 搜索类型, 2);
  ui.SetText(kWin, 搜索内容, "7");
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  scanner.WaitForSearch();
  ASSERT_EQ(ui.RowCount(kWin, 超级列表框1), 16);

  ui.Raise(kWin, 按钮3, ui::Event::Clicked);  // 全部拉下
  // Sixteen results meet a cap of ten: the first ten rows fit, the other six are counted in the
  // message, and the pull is not refused as a whole.
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框2), 10);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes()[0].text, "已拉下10个地址，6个未拉下[保存列表最多10个地址，请先删除不需要的]");
  ui.SetText(kWin, 编辑框2, "1A2B");
  ui.Raise(kWin, 按钮4, ui::Event::Clicked);
  // A single insert into a full list adds nothing and gets a message of its own.
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框2), 10);
  ASSERT_EQ(ui.Boxes().size(), 2u);
  EXPECT_EQ(ui.Boxes()[1].text, "保存列表已满[最多10个地址，请先删除不需要的]");
  // There is no fixture here to do it, and the window has to close before the locals are
  // destroyed.
  ui.CloseWindow(kWin);
}

TEST_F(ScannerTest, RoughTextShowsUtf16FromTheCurrentRow) {
  const std::u16string text = u"物品AB";
  engine::ByteString bytes;
  for (char16_t c : text) {
    // Low byte first, as UTF-16 is stored little-endian: 物 is U+7269 and becomes 69 72.
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  // Two zero bytes make one UTF-16 terminator. The 32 bytes read below run on past it, so the text
  // has to stop here.
  bytes.push_back(0);
  bytes.push_back(0);
  Poke(kBase + 0x20, bytes);
  ui.AddRow(kWin, 超级列表框2, {"", "10020", "文本", "1", "", ""});
  ui.SetText(kWin, 编辑框6, "32");  // up to the region's end
  ui.Raise(kWin, 超级列表框2, ui::Event::ItemSelected, 0);
  EXPECT_EQ(ui.Text(kWin, 编辑框1), "物品AB");
  // The box counts bytes, so 4 gives two characters, and the text ends there without a terminator.
  ui.SetText(kWin, 编辑框6, "4");  // two characters only
  ui.Raise(kWin, 超级列表框2, ui::Event::ItemSelected, 0);
  EXPECT_EQ(ui.Text(kWin, 编辑框1), "物品");
}

// --- searches by how a value moved ---------------------------------------------------------

constexpr engine::TargetAddress kMoving = 0x20000;

// Adds a second region of 32 bytes, read as eight four-byte slots, or as four doubles where a test
// pokes those.
class ScannerCompareTest : public ScannerTest {
 protected:
  // Eight four-byte values, searched alone by the range.
  void SetUp() override {
    ScannerTest::SetUp();
    host.AddRegion(kMoving, engine::ByteString(32, 0));
    // Both bounds are exclusive: 1FFFF lets in the first slot at 20000, and 20020 lies just past
    // the last one at 2001C. The values planted by the base fixture at 10008 and 10028 stay
    // outside.
    ui.SetText(kWin, 起始地址, "1FFFF");
    ui.SetText(kWin, 结束地址, "20020");
  }
  // Fills the slots from the first on; a shorter list leaves the later slots as they are.
  void Set(std::initializer_list<std::int32_t> values) {
    int slot = 0;
    for (std::int32_t v : values) Poke(kMoving + 4 * slot++, engine::Int32Bytes(v));
  }
  // The slots listed, by their addresses.
  static std::vector<std::string> Slots(std::initializer_list<int> slots) {
    std::vector<std::string> out;
    for (int slot : slots) out.push_back(AddressHex(kMoving + 4 * slot));
    return out;
  }
};

TEST_F(ScannerCompareTest, EachCompareAfterAnUnknownValueKeepsTheValuesThatMovedThatWay) {
  // Slot 3 changes twice and ends where it began; 4 and 5 cross zero; 6 and 7 stay zero.
  const std::initializer_list<std::int32_t> before = {10, 10, 10, 10, -1, 1, 0, 0};
  // Slots 4 and 5 check signed comparison: from -1 to 1 counts as a rise, while as unsigned
  // numbers it would be a fall from FFFFFFFF to 1.
  const std::initializer_list<std::int32_t> after = {10, 15, 7, 10, 1, -1, 0, 0};
  struct Case {
    const char* mode;
    const char* content;
    const char* upper;
    std::initializer_list<int> kept;
  } cases[] = {
      {"数值增加了", "", "", {1, 4}},
      {"数值减少了", "", "", {2, 5}},
      {"数值改变了", "", "", {1, 2, 4, 5}},
      {"数值未变动", "", "", {0, 3, 6, 7}},
      {"精确数值", "15", "", {1}},
      {"介于两数之间", "7", "10", {0, 2, 3}},
      {"介于两数之间", "10", "7", {0, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.content);
    Set(before);
    SearchBy(按钮_首次搜索, "未知初始值", 2);
    EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：8个地址");
    EXPECT_EQ(Addresses(), Slots({0, 1, 2, 3, 4, 5, 6, 7}));
    // Slot 3 becomes 99 and is then put back to 10 by the next line. A compare looks only at the
    // recorded and the present value, so the detour goes unseen and the slot counts as unchanged.
    Poke(kMoving + 12, engine::Int32Bytes(99));
    Set(after);
    SearchBy(按钮_再次搜索, c.mode, 2, c.content, c.upper);
    EXPECT_EQ(Addresses(), Slots(c.kept));
    EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：" + std::to_string(c.kept.size()) + "个地址");
    ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);  // 新的搜索
  }

  // The next compares weigh each survivor against its value at the last search.
  Set(before);
  SearchBy(按钮_首次搜索, "未知初始值", 2);
  Set(after);
  SearchBy(按钮_再次搜索, "数值改变了", 2);
  // Slots 1, 2, 4 and 5 survived the last compare. Of these, 1 goes from 15 to 20 and 5 from -1 to
  // -5, so only 2 and 4 are unchanged. Slots 0, 3, 6 and 7 did not move either but have already
  // left the list.
  Set({10, 20, 7, 10, 1, -5, 0, 0});
  SearchBy(按钮_再次搜索, "数值未变动", 2);
  EXPECT_EQ(Addresses(), Slots({2, 4}));
  // Slot 2 goes 10, 7, 8. Against the last search, 7, it has risen; against the first, 10, it
  // would have fallen. Keeping it shows that the base value moves along with each search.
  Set({10, 20, 8, 10, 1, -5, 0, 0});
  SearchBy(按钮_再次搜索, "数值增加了", 2);
  EXPECT_EQ(Addresses(), Slots({2}));
  EXPECT_EQ(records.OpenFiles(), 0);  // the record went with the first compare
}

TEST_F(ScannerCompareTest, SpansTakeTheirBoundsInEitherOrderAndDoublesRoundToTheDigitsTyped) {
  Set({-3, 7, 8, 11, 10, 6, 0, 0});
  for (auto [low, high] : {std::pair{"7", "10"}, std::pair{"10", "7"}}) {
    SearchBy(按钮_首次搜索, "介于两数之间", 2, low, high);
    // Both bounds count: 7, 8 and 10 are kept, 6 and 11 are not, whichever bound is typed first.
    EXPECT_EQ(Addresses(), Slots({1, 2, 4}));
    ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  }

  const double values[] = {12.49999, 12.5, 12.56, 12.44};
  // Four doubles of eight bytes overwrite the 32 bytes that the eight integers filled.
  for (int i = 0; i < 4; ++i) Poke(kMoving + 8 * i, engine::DoubleBytes(values[i]));
  struct Case {
    const char* mode;
    const char* content;
    const char* upper;
    // An exact search rounds the stored value to the decimals typed. 12.49999 becomes 12.5 and
    // 12.50, so both find it; with three decimals it becomes 12.500, so "12.499" finds nothing.
    // 12.56 rounds to 12.6 and misses "12.5".
    std::initializer_list<int> kept;  // of the doubles above
  } cases[] = {
      {"精确数值", "12.5", "", {0, 1}},
      {"精确数值", "12.50", "", {0, 1}},
      {"精确数值", "12.4", "", {3}},
      {"精确数值", "12.44", "", {3}},
      {"精确数值", "12.499", "", {}},
      {"介于两数之间", "12.56", "12.49999", {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.content);
    SearchBy(按钮_首次搜索, c.mode, 4, c.content, c.upper);
    std::vector<std::string> expected;
    for (int slot : c.kept) expected.push_back(AddressHex(kMoving + 8 * slot));
    EXPECT_EQ(Addresses(), expected);
    ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  }

  // A next exact search of a double rounds the same way.
  SearchBy(按钮_首次搜索, "介于两数之间", 4, "0.1", "100");
  Poke(kMoving + 8, engine::DoubleBytes(3.14159));
  SearchBy(按钮_再次搜索, "精确数值", 4, "3.14");
  // 3.14159 rounds to 3.14 at two decimals and is the one survivor of the four values between 0.1
  // and 100.
  EXPECT_EQ(Addresses(), std::vector<std::string>{AddressHex(kMoving + 8)});
}

TEST_F(ScannerCompareTest, TheModesOfferedFollowTheSearchAndTextKeepsExactSearch) {
  EXPECT_EQ(ui.Items(kWin, 搜索方式), (std::vector<std::string>{"精确数值", "未知初始值", "介于两数之间"}));
  EXPECT_EQ(ui.Text(kWin, 搜索方式), "精确数值");
  EXPECT_FALSE(ui.IsVisible(kWin, 搜索上限));
  Mode("介于两数之间");
  EXPECT_TRUE(ui.IsVisible(kWin, 搜索上限));
  ui.SetText(kWin, 搜索上限, "");
  Search(按钮_首次搜索, 2, "7");
  // The span mode needs both bounds; the lower one is filled in here, and the empty upper one
  // alone is enough for the refusal.
  EXPECT_EQ(ui.Boxes().back().text, "搜索内容不能为空");

  Mode("未知初始值");
  EXPECT_FALSE(ui.IsVisible(kWin, 搜索上限));
  for (int type : {0, 5}) {
    Search(按钮_首次搜索, type, "abc");
    EXPECT_EQ(ui.Boxes().back().text, "文本和字节数组只能搜索精确数值");
    // The refused search leaves the window idle, so the next one can start without a reset.
    EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "首次搜索");
  }
  Search(按钮_首次搜索, 2, "");  // an unknown value needs no content
  EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "新的搜索");
  // After a first search the compares become available, and the unknown initial value is no longer
  // offered.
  EXPECT_EQ(ui.Items(kWin, 搜索方式),
            (std::vector<std::string>{"精确数值", "数值增加了", "数值减少了", "数值改变了", "数值未变动", "介于两数之间"}));
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  EXPECT_EQ(ui.ItemCount(kWin, 搜索方式), 3);
}

// Cancelled while it reads, a compare leaves the record and its list as they were; the
// record's file goes when the window closes.
TEST_F(ScannerCompareTest, ACancelledCompareKeepsTheEarlierResultsAndTheFileGoesWithTheWindow) {
  Set({1, 2, 3, 4, 5, 6, 7, 8});
  SearchBy(按钮_首次搜索, "未知初始值", 2);
  ASSERT_EQ(records.OpenFiles(), 1);
  Set({2, 3, 4, 5, 6, 7, 8, 9});

  // A held read is let go once the search has been asked to stop. This is set before the hold is
  // switched on, so no read can be held without a way out.
  memory.release = [this] { return scanner.SearchStopRequested(); };
  memory.holdFromBytes = 4;  // the compare's reads, not the list's refresh of one value
  Mode("数值增加了");
  ui.Raise(kWin, 按钮_再次搜索, ui::Event::Clicked);
  // Waits until a read is really being held, so the stop arrives in the middle of the compare and
  // not before or after it.
  ASSERT_TRUE(Eventually([&] { return memory.held.load(); }));
  ui.Raise(kWin, 按钮_结束搜索, ui::Event::Clicked);
  memory.holdFromBytes = 0;
  EXPECT_FALSE(scanner.Searching());
  // Every slot rose by one, so a finished compare would list the same eight. What tells the two
  // apart is the record, checked by the next compare.
  EXPECT_EQ(Addresses(), Slots({0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：8个地址");
  EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "新的搜索");
  EXPECT_TRUE(ui.IsEnabled(kWin, 按钮_再次搜索));
  EXPECT_EQ(records.OpenFiles(), 1);

  // The record still answers the next compare.
  SearchBy(按钮_再次搜索, "数值增加了", 2);
  // The eight still count as risen from 1 to 8 up to 2 to 9. Had the cancelled compare stored the
  // new values, nothing would have increased.
  EXPECT_EQ(Addresses(), Slots({0, 1, 2, 3, 4, 5, 6, 7}));

  // The compare used up the record, so a new unknown search is made to have a file for the close
  // to remove.
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  SearchBy(按钮_首次搜索, "未知初始值", 2);
  ASSERT_EQ(records.OpenFiles(), 1);
  ui.CloseWindow(kWin);
  EXPECT_EQ(records.OpenFiles(), 0);
  ui.OpenWindow(kWin);

  // So does a reload of the game.
  SearchBy(按钮_首次搜索, "未知初始值", 2);
  ASSERT_EQ(records.OpenFiles(), 1);
  ++pageLoad;
  // No saved row is locked here, so the text names the scan results alone.
  EXPECT_EQ(scanner.StopForEndedGame(), "扫描结果");
  EXPECT_EQ(records.OpenFiles(), 0);
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), 0);
}

// --- locks, the row's own game, and every refusal said --------------------------------------

// A lock writes back exactly the bytes it read, whatever its cell shows of them.
TEST_F(ScannerTest, ALockHoldsTheBytesItReadByteForByte) {
  struct Case {
    const char* name;
    int type;
    const char* length;
    engine::ByteString bytes;
  } cases[] = {
      {"a double of 1/3", 4, "1", engine::DoubleBytes(1.0 / 3.0)},
      {"text that is no GBK", 0, "5", {0xFF, 0x80, 0x41, 0x00, 0x90}},
  };
  ui.SetText(kWin, 编辑框5, "10");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.ClearRows(kWin, 超级列表框2);
    Poke(kBase + 16, c.bytes);
    Insert("10010", c.type, c.length);
    LockRow(0);
    ASSERT_TRUE(ui.IsRowChecked(kWin, 超级列表框2, 0));
    Poke(kBase + 16, engine::ByteString(c.bytes.size(), 0));
    EXPECT_TRUE(Eventually([&] { return Peek(kBase + 16, c.bytes.size()) == c.bytes; }));
    ui.Raise(kWin, 按钮8, ui::Event::Clicked);  // 取消全部锁定
  }
  // A value typed through the edit dialog replaces what the lock holds.
  ui.ClearRows(kWin, 超级列表框2);
  Insert("10010", 4);
  LockRow(0);
  ui.SetModalScript(std::string(ui::kEditDialogWindow), [](ui::Ui& u) {
    u.SetText(ui::kEditDialogWindow, ui::edit_dialog::编辑框1, "0.1");
    u.Raise(ui::kEditDialogWindow, ui::edit_dialog::按钮1, ui::Event::Clicked);
  });
  ui.DoubleClickCell(kWin, 超级列表框2, 0, 4);
  Poke(kBase + 16, engine::ByteString(8, 0));
  EXPECT_TRUE(Eventually([&] { return Peek(kBase + 16, 8) == engine::DoubleBytes(0.1); }));
  EXPECT_TRUE(ui.IsRowChecked(kWin, 超级列表框2, 0));
}

// An edit of a locked row's address, type or length unticks it first and says so: the bytes
// it held never land at the new address or over the wider type.
TEST_F(ScannerTest, EditingALockedRowsAddressTypeOrLengthUnlocksIt) {
  struct Case {
    int type;
    const char* length;
    int column;
    const char* text;
    const char* said;
  } cases[] = {
      {2, "1", 1, "10028", "已取消锁定[地址已更改，请重新锁定]"},
      {2, "1", 2, "8字节", "已取消锁定[类型已更改，请重新锁定]"},
      {0, "2", 3, "8", "已取消锁定[长度已更改，请重新锁定]"},
  };
  ui.SetText(kWin, 编辑框5, "10");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    ui.ClearRows(kWin, 超级列表框2);
    Poke(kBase + 8, engine::Int32Bytes(100));
    Poke(kBase + 12, engine::Int32Bytes(-1));
    Poke(kBase + 40, engine::Int32Bytes(7));
    Insert("10008", c.type, c.length);
    LockRow(0);
    ASSERT_TRUE(ui.IsRowChecked(kWin, 超级列表框2, 0));
    ui.SetModalScript(std::string(ui::kEditDialogWindow), [&](ui::Ui& u) {
      if (c.column == 2) u.SetText(ui::kEditDialogWindow, ui::edit_dialog::组合框1, c.text);
      else u.SetText(ui::kEditDialogWindow, ui::edit_dialog::编辑框1, c.text);
      u.Raise(ui::kEditDialogWindow, ui::edit_dialog::按钮1, ui::Event::Clicked);
    });
    ui.DoubleClickCell(kWin, 超级列表框2, 0, c.column);
    EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 0, c.column), c.text);
    EXPECT_FALSE(ui.IsRowChecked(kWin, 超级列表框2, 0));
    EXPECT_EQ(Line(), std::pair(std::string(c.said), true));
    EXPECT_EQ(Peek(kBase + 40, 4), engine::Int32Bytes(7));
    EXPECT_EQ(Peek(kBase + 12, 4), engine::Int32Bytes(-1));
  }
}

// A box ticked by hand locks its row as 选中锁定 does; one that cannot be read, or whose row
// belongs to a game that has ended, does not stay ticked.
TEST_F(ScannerTest, ABoxTickedByHandLocksTheRowOrIsUnticked) {
  ui.SetText(kWin, 编辑框5, "10");
  Insert("10008", 2);  // taken in the page before
  ++pageLoad;
  scanner.StopForEndedGame();
  Insert("10008", 2);
  Insert("5000", 2);  // nothing there
  Poke(kBase + 8, engine::Int32Bytes(55));
  ui.SetRowChecked(kWin, 超级列表框2, 1, true);
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框2, 1, 4) == "55"; }));
  Poke(kBase + 8, engine::Int32Bytes(1));
  EXPECT_TRUE(Eventually([&] { return Peek(kBase + 8, 4) == engine::Int32Bytes(55); }));

  const struct {
    int row;
    const char* said;
  } refused[] = {{2, "锁定失败[1个地址无法读取，未锁定]"}, {0, "锁定失败[1个地址属于之前的游戏，未锁定，请重新搜索]"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.said);
    ui.SetRowChecked(kWin, 超级列表框2, r.row, true);
    EXPECT_TRUE(Eventually([&] { return !ui.IsRowChecked(kWin, 超级列表框2, r.row); }));
    EXPECT_TRUE(Eventually([&] { return Line() == std::pair(std::string(r.said), true); }));
  }
  EXPECT_TRUE(ui.IsRowChecked(kWin, 超级列表框2, 1));
}

// After a reload the edit dialog and the memory browser write nothing through a row of the
// page before, whether the reload came before they opened or while they were open.
TEST_F(ScannerTest, TheDialogsWriteOnlyIntoTheRowsOwnGame) {
  const std::string unwritten = "修改失败[地址无法写入或游戏已重新载入，1个地址未写入]";
  const std::string browserUnwritten = "修改失败[地址无法写入或游戏已重新载入]";
  struct Case {
    const char* name;
    bool browser;
    bool whileOpen;
  } cases[] = {{"edit dialog, reload before", false, false},
               {"edit dialog, reload while open", false, true},
               {"memory browser, reload before", true, false},
               {"memory browser, reload while open", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.ClearRows(kWin, 超级列表框2);
    Poke(kBase + 8, engine::Int32Bytes(100));
    Insert("10008", 2);
    const auto reload = [&] {
      ++pageLoad;
      scanner.StopForEndedGame();
    };
    if (!c.whileOpen) reload();
    const std::size_t boxes = ui.Boxes().size();
    ui.SetRowSelected(kWin, 超级列表框2, 0, true);
    if (c.browser) {
      ui.Raise(kWin, 按钮9, ui::Event::Clicked);  // 浏览内存区域
      ASSERT_TRUE(ui.IsOpen(ui::kMemoryBrowserWindow));
      if (c.whileOpen) reload();
      ui.DoubleClickCell(ui::kMemoryBrowserWindow, ui::memory_browser::超级列表框1, 0, 1);
      ui.SetText(ui::kMemoryBrowserWindow, ui::memory_browser::编辑框1, "37");
      ui.ReleaseKey(ui::kMemoryBrowserWindow, ui::memory_browser::编辑框1, 13);
      ui.CloseWindow(ui::kMemoryBrowserWindow);
    } else {
      ui.SetModalScript(std::string(ui::kEditDialogWindow), [&](ui::Ui& u) {
        if (c.whileOpen) reload();
        u.SetText(ui::kEditDialogWindow, ui::edit_dialog::编辑框1, "55");
        u.Raise(ui::kEditDialogWindow, ui::edit_dialog::按钮1, ui::Event::Clicked);
      });
      ui.DoubleClickCell(kWin, 超级列表框2, 0, 4);
    }
    EXPECT_EQ(Peek(kBase + 8, 4), engine::Int32Bytes(100));
    EXPECT_EQ(ui.Boxes().size(), boxes + 1);
    if (ui.Boxes().size() > boxes) EXPECT_EQ(ui.Boxes().back().text, c.browser ? browserUnwritten : unwritten);
  }
}

// A search that throws (out of memory, say) gives the window back and says so.
TEST_F(ScannerTest, AThrownSearchGivesTheControlsBackAndSaysSo) {
  memory.throwOnQuery = true;
  Search(按钮_首次搜索, 2, "100");
  memory.throwOnQuery = false;
  EXPECT_FALSE(scanner.Searching());
  EXPECT_TRUE(ui.IsEnabled(kWin, 按钮_首次搜索));
  EXPECT_TRUE(ui.IsEnabled(kWin, 搜索类型));
  EXPECT_FALSE(ui.IsEnabled(kWin, 按钮_结束搜索));
  EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "首次搜索");
  EXPECT_EQ(Line(), std::pair(std::string("搜索失败[搜索出错，已停止，请缩小地址范围后重试]"), true));
  Search(按钮_首次搜索, 2, "100");
  EXPECT_EQ(Line(), std::pair(std::string("当前搜索到：2个地址"), false));
}

TEST_F(ScannerTest, ClosingTheWindowGivesBackItsResults) {
  Search(按钮_首次搜索, 2, "100");
  ASSERT_EQ(scanner.ResultCount(), 2u);
  ui.CloseWindow(kWin);
  EXPECT_EQ(scanner.ResultCount(), 0u);
}

// What the window refuses, it says, in the failure colour of its status line.
TEST_F(ScannerTest, RefusalsSayTheirReason) {
  struct Case {
    const char* said;
    std::function<void()> act;
  } cases[] = {
      {"锁定失败[未找到游戏进程，请点击窗口重启或使用句柄重拾]",
       [&] {
         Insert("10008", 2);
         target = 0;
         LockRow(0);
         target = kHost;
       }},
      {"锁定失败[1个地址无法读取，未锁定]",
       [&] {
         Insert("5000", 2);
         LockRow(0);
       }},
      {"已锁定1个地址，1个未锁定[地址无法读取]",
       [&] {
         Insert("10008", 2);
         Insert("5000", 2);
         ui.Raise(kWin, 按钮6, ui::Event::Clicked);  // 全部锁定
       }},
      // 0x64 is no integer atom at either width.
      {"锁定失败[1个地址的数值现在不是整数，未锁定]",
       [&] {
         Insert("10008", 6);
         LockRow(0);
       }},
      {"已锁定1个地址，1个未锁定[地址属于之前的游戏，请重新搜索]",
       [&] {
         Insert("10008", 2);
         ++pageLoad;
         scanner.StopForEndedGame();
         Insert("10028", 2);
         ui.Raise(kWin, 按钮6, ui::Event::Clicked);
       }},
      {"已锁定1个地址，3个未锁定[地址无法读取、不是整数或属于之前的游戏]",
       [&] {
         Insert("10008", 2);
         ++pageLoad;  // unnoticed by the window: the row's game has ended all the same
         Insert("5000", 2);
         Insert("10008", 6);
         Insert("10028", 2);
         ui.Raise(kWin, 按钮6, ui::Event::Clicked);
       }},
      {"锁定失败[2个地址无法读取或属于之前的游戏，未锁定]",
       [&] {
         Insert("10008", 2);
         ++pageLoad;
         Insert("5000", 2);
         ui.Raise(kWin, 按钮6, ui::Event::Clicked);
       }},
      {"搜索失败[游戏已重新载入，原结果已清除，请重新首次搜索]",
       [&] {
         Search(按钮_首次搜索, 2, "100");
         ++pageLoad;  // with no word from the launcher
         Search(按钮_再次搜索, 2, "100");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    ui.ClearRows(kWin, 超级列表框2);
    ui.SetText(kWin, 透明标签1, "");
    c.act();
    EXPECT_EQ(Line(), std::pair(std::string(c.said), true));
  }
}

// --- a game larger than the results' memory --------------------------------------------------

// A store of one block in memory, so a few hundred thousand survivors go to its file.
class ScannerLargeTest : public ScannerTest {
 protected:
  ScannerLargeTest() : ScannerTest(false, 1) {}
  static constexpr engine::TargetAddress kLarge = 0x1000000;
  static constexpr std::size_t kValues = 4 * ResultStore::kBlockAddresses + 5;
  static constexpr engine::TargetAddress kLast = kLarge + 4 * (kValues - 1);
  void SetUp() override {
    ScannerTest::SetUp();
    engine::ByteString values(4 * kValues);
    for (std::size_t i = 0; i < kValues; ++i) values[4 * i] = static_cast<std::uint8_t>(i % 7);
    host.AddRegion(kLarge, values);
    ui.SetText(kWin, 起始地址, AddressHex(kLarge - 1));
    ui.SetText(kWin, 结束地址, AddressHex(kLarge + 4 * kValues));
  }
};

TEST_F(ScannerLargeTest, ChainsOfComparesKeepEverySurvivorAndFindTheValueAtTheLastAddress) {
  SearchBy(按钮_首次搜索, "未知初始值", 2);
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：" + std::to_string(kValues) + "个地址");
  SearchBy(按钮_再次搜索, "数值未变动", 2);
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：" + std::to_string(kValues) + "个地址");
  EXPECT_EQ(records.OpenFiles(), 1);  // the record went; the survivors past one block are in the store's file
  // The list shows rows kept in the file.
  ASSERT_EQ(ui.RowCount(kWin, 超级列表框1), static_cast<int>(kValues));
  EXPECT_EQ(ui.Cell(kWin, 超级列表框1, static_cast<int>(kValues) - 1, 0), AddressHex(kLast));
  EXPECT_EQ(ui.Cell(kWin, 超级列表框1, 200000, 0), AddressHex(kLarge + 4 * 200000));
  SearchBy(按钮_再次搜索, "数值未变动", 2);
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), static_cast<int>(kValues));
  Poke(kLast, engine::Int32Bytes(1000));
  SearchBy(按钮_再次搜索, "数值增加了", 2);
  EXPECT_EQ(Addresses(), std::vector<std::string>{AddressHex(kLast)});
  EXPECT_EQ(records.OpenFiles(), 0);
}

// 选中删除 over a store most of which lies in its file: the rows left are gathered on a worker
// while the window answers and shows how far it has come; the list changes once they are all
// there.
TEST_F(ScannerLargeTest, DeletingSelectedRowsRunsOffTheWindowThreadWhileTheWindowAnswers) {
  SearchBy(按钮_首次搜索, "未知初始值", 2);
  SearchBy(按钮_再次搜索, "数值未变动", 2);
  ASSERT_EQ(scanner.ResultCount(), kValues);
  const int last = static_cast<int>(kValues) - 1;
  for (int row : {0, 1, 200000, last}) ui.SetRowSelected(kWin, 超级列表框1, row, true);

  std::promise<void> reached;
  std::promise<void> goOn;
  std::shared_future<void> released = goOn.get_future().share();
  bool first = true;
  afterDeleteBlock = [&] {
    if (!std::exchange(first, false)) return;
    reached.set_value();
    released.wait_for(std::chrono::seconds(20));
  };
  ui.Raise(kWin, 按钮2, ui::Event::Clicked);  // returns with the worker held after one block
  ASSERT_EQ(reached.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_TRUE(scanner.Deleting());
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "正在删除选中的地址……");
  EXPECT_EQ(ui.Text(kWin, 透明标签3), std::to_string(ResultStore::kBlockAddresses * 100 / kValues));
  EXPECT_FALSE(ui.IsEnabled(kWin, 按钮_首次搜索));
  EXPECT_FALSE(ui.IsEnabled(kWin, 按钮_再次搜索));
  // The window answers: the old rows show, the display switches, a click that has to wait says why.
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), static_cast<int>(kValues));
  ui.Raise(kWin, 单选框1, ui::Event::Clicked);
  EXPECT_EQ(ui.Cell(kWin, 超级列表框1, 0, 0), AddressDecimal(kLarge));
  ui.Raise(kWin, 单选框2, ui::Event::Clicked);
  const std::size_t boxes = ui.Boxes().size();
  ui.QueueAnswer(ui::Answer::Yes);
  ui.Raise(kWin, 按钮1, ui::Event::Clicked);  // 全部删除
  ASSERT_EQ(ui.Boxes().size(), boxes + 2);
  EXPECT_EQ(ui.Boxes().back().text, "正在删除选中的地址，请等删除结束后再删除");

  goOn.set_value();
  scanner.WaitForSearch();
  EXPECT_FALSE(scanner.Deleting());
  ASSERT_EQ(ui.RowCount(kWin, 超级列表框1), static_cast<int>(kValues) - 4);
  EXPECT_EQ(ui.Cell(kWin, 超级列表框1, 0, 0), AddressHex(kLarge + 8));
  EXPECT_EQ(ui.Cell(kWin, 超级列表框1, 199998, 0), AddressHex(kLarge + 4 * 200001));
  EXPECT_EQ(ui.Cell(kWin, 超级列表框1, last - 4, 0), AddressHex(kLast - 4));
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：" + std::to_string(kValues - 4) + "个地址");
  EXPECT_EQ(ui.Text(kWin, 透明标签3), "0");
  EXPECT_TRUE(ui.IsEnabled(kWin, 按钮_首次搜索));
  EXPECT_TRUE(ui.IsEnabled(kWin, 按钮_再次搜索));
  // The values kept with the rows go on: the last row alone rises.
  Poke(kLast - 4, engine::Int32Bytes(1000));
  SearchBy(按钮_再次搜索, "数值增加了", 2);
  EXPECT_EQ(Addresses(), std::vector<std::string>{AddressHex(kLast - 4)});
}

#ifndef _WIN32
// The file cannot grow (the process may write no more than a little): the compare ends with
// its reason and the list before it stays.
TEST_F(ScannerLargeTest, AFullDiskEndsTheCompareWithItsReasonAndKeepsTheEarlierList) {
  SearchBy(按钮_首次搜索, "未知初始值", 2);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  SearchBy(按钮_再次搜索, "数值未变动", 2);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(ui.Boxes().back().text, "临时文件读写失败，搜索未完成");
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：" + std::to_string(kValues) + "个地址");
  EXPECT_EQ(ui.RowCount(kWin, 超级列表框1), static_cast<int>(kValues));
  EXPECT_FALSE(scanner.Searching());
  // The record still answers.
  Poke(kLast, engine::Int32Bytes(1000));
  SearchBy(按钮_再次搜索, "数值增加了", 2);
  EXPECT_EQ(Addresses(), std::vector<std::string>{AddressHex(kLast)});
}
#endif

// --- the Flash player's integers -------------------------------------------------------------

constexpr engine::TargetAddress kAtoms = 0x30000;
constexpr std::size_t kWord = kFlashAtomBytes;
constexpr int kFlashType = 6;

// Words of the player's width: atoms, plain integers of the same numbers beside them, and
// words of other tags. A search of a number finds only its atoms, whole words at whole-word
// addresses.
class ScannerFlashTest : public ScannerTest {
 protected:
  struct Word {
    enum Kind { Atom, Plain, Tagged } kind;
    std::int64_t value;
  };
  static Word A(std::int64_t v) { return {Word::Atom, v}; }
  static Word P(std::int64_t v) { return {Word::Plain, v}; }
  static Word X(std::int64_t v) { return {Word::Tagged, v}; }  // tag 7: a boxed double's pointer

  void SetUp() override {
    ScannerTest::SetUp();
    host.AddRegion(kAtoms, engine::ByteString(10 * kWord, 0));
    ui.SetText(kWin, 起始地址, "2FFFF");
    Within(8);
  }
  // The range ends after `slots` words.
  void Within(int slots) { ui.SetText(kWin, 结束地址, AddressHex(kAtoms + slots * kWord)); }
  static engine::ByteString Bytes(Word w) {
    if (w.kind == Word::Atom) return *FlashIntAtom(w.value, kWord);
    const std::uint64_t raw =
        w.kind == Word::Plain ? static_cast<std::uint64_t>(w.value) : (static_cast<std::uint64_t>(w.value) << 3) | 7;
    engine::ByteString bytes(kWord);
    for (std::size_t i = 0; i < kWord; ++i) bytes[i] = static_cast<std::uint8_t>(raw >> (8 * i));
    return bytes;
  }
  void Set(std::initializer_list<Word> words) {
    int slot = 0;
    for (Word w : words) Poke(kAtoms + kWord * slot++, Bytes(w));
  }
  static std::vector<std::string> Slots(std::initializer_list<int> slots) {
    std::vector<std::string> out;
    for (int slot : slots) out.push_back(AddressHex(kAtoms + kWord * slot));
    return out;
  }
};

TEST_F(ScannerFlashTest, AnExactNumberFindsItsAlignedAtomsAndShowsTheNumber) {
  EXPECT_EQ(ui.Items(kWin, 搜索类型), (std::vector<std::string>{"文本", "二字节", "四字节", "八字节", "双浮点数", "字节数组", "Flash整数"}));
  EXPECT_EQ(ui.Items(kWin, 类型), ui.Items(kWin, 搜索类型));
  Set({A(100), P(100), A(100), A(7), P(100), X(100), A(-5), P(0)});
  Poke(kAtoms + 8 * kWord + 2, *FlashIntAtom(100, kWord));  // an atom's bytes off the word
  Within(10);
  ui.SetText(kWin, 编辑框4, "10");
  Search(按钮_首次搜索, kFlashType, "100");
  EXPECT_EQ(Addresses(), Slots({0, 2}));
  EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：2个地址");
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框1, 0, 1) == "100"; }));

  Poke(kAtoms + 2 * kWord, Bytes(A(101)));
  Poke(kAtoms, Bytes(P(101)));
  Search(按钮_再次搜索, kFlashType, "101");
  EXPECT_EQ(Addresses(), Slots({2}));
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框1, 0, 1) == "101"; }));

  // Searched as plain integers of the word's width, the same number finds the plain ones.
  ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);
  Search(按钮_首次搜索, kWord == 8 ? 3 : 2, "100");
  EXPECT_EQ(Addresses(), Slots({1, 4}));
}

TEST_F(ScannerFlashTest, EachCompareWeighsTheNumbersTheAtomsHoldAndNothingElse) {
  // Slots 4 and 5 are plain integers that move as the atoms do; 6 stops being an atom and 7
  // becomes one.
  const std::initializer_list<Word> before = {A(10), A(10), A(10), A(-1), P(10), P(10), A(3), X(7)};
  const std::initializer_list<Word> after = {A(10), A(15), A(7), A(1), P(15), P(10), X(3), A(7)};
  struct Case {
    const char* mode;
    const char* content;
    const char* upper;
    std::initializer_list<int> kept;
  } cases[] = {
      {"数值增加了", "", "", {1, 3}},
      {"数值减少了", "", "", {2}},
      {"数值改变了", "", "", {1, 2, 3}},
      {"数值未变动", "", "", {0}},
      {"精确数值", "7", "", {2, 7}},
      {"介于两数之间", "10", "1", {0, 2, 3, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.content);
    Set(before);
    SearchBy(按钮_首次搜索, "未知初始值", kFlashType);
    EXPECT_EQ(ui.Text(kWin, 透明标签1), "当前搜索到：8个地址");
    Set(after);
    SearchBy(按钮_再次搜索, c.mode, kFlashType, c.content, c.upper);
    EXPECT_EQ(Addresses(), Slots(c.kept));
    ui.Raise(kWin, 按钮_首次搜索, ui::Event::Clicked);  // 新的搜索
  }

  // A span as the first search, then compares against the values it kept.
  Set({A(-20), A(0), P(0), A(20), A(21), P(5), A(5), X(5)});
  SearchBy(按钮_首次搜索, "介于两数之间", kFlashType, "20", "-20");
  EXPECT_EQ(Addresses(), Slots({0, 1, 3, 6}));
  Set({A(-19), A(0), P(1), P(20), A(21), P(5), A(4), X(5)});
  SearchBy(按钮_再次搜索, "数值增加了", kFlashType);
  EXPECT_EQ(Addresses(), Slots({0}));
}

TEST_F(ScannerFlashTest, ANumberTheWordCannotKeepIsRefusedUnsearched) {
  const std::string beyond = std::to_string(FlashIntMost(kWord) + 1);
  const std::string refusal =
      "Flash整数只能在" + std::to_string(FlashIntLeast(kWord)) + "到" + std::to_string(FlashIntMost(kWord)) + "之间";
  Search(按钮_首次搜索, kFlashType, beyond);
  ASSERT_FALSE(ui.Boxes().empty());
  EXPECT_EQ(ui.Boxes().back().text, refusal);
  EXPECT_EQ(ui.Boxes().back().icon, ui::Icon::Error);
  SearchBy(按钮_首次搜索, "介于两数之间", kFlashType, "0", "-" + beyond + "0");
  EXPECT_EQ(ui.Boxes().back().text, refusal);
  EXPECT_EQ(ui.Text(kWin, 按钮_首次搜索), "首次搜索");
  EXPECT_EQ(memory.With([](engine::FakeTargetMemory& f) { return f.CountCalls(engine::FakeCall::Open); }), 0u);
  // The last number the word keeps is searched.
  Set({A(FlashIntMost(kWord))});
  SearchBy(按钮_首次搜索, "精确数值", kFlashType, std::to_string(FlashIntMost(kWord)));
  EXPECT_EQ(Addresses(), Slots({0}));
}

// Pulled or inserted as Flash整数, a row shows the number and its lock holds the atom read;
// a word that holds no integer is not locked.
TEST_F(ScannerFlashTest, SavedRowsShowTheNumberAndTheirLocksHoldTheAtom) {
  Set({A(100), P(100), A(100), A(-3)});
  ui.SetText(kWin, 编辑框4, "10");
  ui.SetText(kWin, 编辑框5, "10");
  Search(按钮_首次搜索, kFlashType, "100");
  ui.Raise(kWin, 按钮3, ui::Event::Clicked);  // 全部拉下
  ASSERT_EQ(ui.RowCount(kWin, 超级列表框2), 2);
  EXPECT_EQ(ui.Row(kWin, 超级列表框2, 0), (std::vector<std::string>{"", Slots({0})[0], "Flash整数", "3", "", ""}));
  for (int slot : {3, 1}) {
    ui.SetText(kWin, 编辑框2, Slots({slot})[0]);
    ui.Raise(kWin, 类型, ui::Event::ItemSelected, kFlashType);
    EXPECT_FALSE(ui.IsVisible(kWin, 编辑框3));
    ui.Raise(kWin, 按钮4, ui::Event::Clicked);  // 插入→
  }
  ASSERT_EQ(ui.RowCount(kWin, 超级列表框2), 4);
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 2, 2), "Flash整数");
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框2, 2, 4) == "-3"; }));
  EXPECT_TRUE(Eventually([&] { return ui.Cell(kWin, 超级列表框2, 2, 3) == "2"; }));
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 3, 4), "");  // a plain integer is no Flash整数

  Poke(kAtoms + 2 * kWord, Bytes(A(250)));  // the game moves it before the lock
  ui.Raise(kWin, 按钮6, ui::Event::Clicked);  // 全部锁定
  EXPECT_TRUE(ui.IsRowChecked(kWin, 超级列表框2, 0) && ui.IsRowChecked(kWin, 超级列表框2, 1));
  EXPECT_TRUE(ui.IsRowChecked(kWin, 超级列表框2, 2));
  EXPECT_FALSE(ui.IsRowChecked(kWin, 超级列表框2, 3));
  EXPECT_EQ(ui.Cell(kWin, 超级列表框2, 1, 4), "250");
  Set({P(1), P(100), P(2), A(9)});
  EXPECT_TRUE(Eventually([&] { return Peek(kAtoms, kWord) == Bytes(A(100)); }));
  EXPECT_TRUE(Eventually([&] { return Peek(kAtoms + 2 * kWord, kWord) == Bytes(A(250)); }));
  EXPECT_TRUE(Eventually([&] { return Peek(kAtoms + 3 * kWord, kWord) == Bytes(A(-3)); }));
  EXPECT_EQ(Peek(kAtoms + kWord, kWord), Bytes(P(100)));  // the unlocked plain word is left alone
}

}  // namespace
}  // namespace scanner
