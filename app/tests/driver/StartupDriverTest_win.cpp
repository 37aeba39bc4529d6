// The helper end to end under Wine: the test program (the helper with its addresses on a
// loopback server) started as a user would, driven through its windows and boxes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HelperDriver_win.h"
#include "common/win/Owned.h"

namespace {

using driver::BoxText;
using driver::Click;
using driver::FindChild;
using driver::HasWindow;
using driver::HelperProcess;
using driver::PressBoxButton;
using driver::TextOf;
using driver::WaitWindow;

constexpr wchar_t kStartTitle[] = L"【岚澈辅助】主窗口";
constexpr wchar_t kMainTitle[] = L"岚澈_造梦西游3辅助";
constexpr wchar_t kInfoTitle[] = L"信息：";
constexpr int kWaitMs = 30000;

std::string WinePath(const char* unixPath) {
  std::string path = std::string("Z:") + unixPath;  // Wine's drive for the Unix root
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::wstring Wide(const std::string& text) {
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                      static_cast<int>(wide.size()));
  return wide;
}

// Waits until `done` holds; false on timeout.
template <typename F>
bool WaitFor(F done, int milliseconds = kWaitMs) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    Sleep(50);
  }
  return true;
}

// Screenshots are taken from outside while the test holds still here.
void HoldForScreenshot(const char* what) {
  const char* pause = std::getenv("LANCHE_DRIVER_PAUSE_MS");
  if (!pause) return;
  std::printf("holding for a screenshot: %s\n", what);
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(std::atoi(pause)));
}

struct StartupDriverTest : ::testing::Test {
  void SetUp() override {
    const char* state = std::getenv("LANCHE_STARTUP_TEST_STATE");
    const char* helper = std::getenv("LANCHE_STARTUP_HELPER");
    if (!state || !helper) GTEST_SKIP() << "no loopback server or helper (run through ctest)";
    requestLog_ = WinePath(state) + ".requests";
    std::ifstream file(WinePath(state));
    ASSERT_TRUE(file >> port_ >> closedPort_);
    helper_ = Wide(WinePath(helper));
    requestsBefore_ = Requests().size();
  }

  bool Start(HelperProcess& process, int port, const wchar_t* releasePage, const wchar_t* gamePage = nullptr) {
    std::wstring arguments = L"--loopback-port " + std::to_wstring(port) + L" --release-page " + releasePage;
    if (gamePage) arguments += std::wstring(L" --game-page ") + gamePage;
    return process.Start(helper_, arguments);
  }

  // Request lines the server logged since this test began.
  std::string Requests() const {
    std::ifstream file(requestLog_);
    std::stringstream all;
    all << file.rdbuf();
    return all.str().substr(std::min(requestsBefore_, all.str().size()));
  }

  // Answers the group question with No, which opens nothing.
  void DeclineGroup(const HelperProcess& helper) {
    HWND box = WaitWindow(helper.Id(), L"温馨提示", kWaitMs);
    ASSERT_NE(box, nullptr) << "no group question";
    EXPECT_EQ(BoxText(box), L"是否加入官方QQ群");
    ASSERT_TRUE(PressBoxButton(box, IDNO));
  }

  // Presses a button of the window's box with this title and text; waits until it is gone.
  void Answer(const HelperProcess& helper, const wchar_t* title, const wchar_t* text, int button) {
    HWND box = WaitWindow(helper.Id(), title, kWaitMs);
    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_EQ(BoxText(box), text);
    ASSERT_TRUE(PressBoxButton(box, button));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  }

  int port_ = 0;
  int closedPort_ = 0;
  std::wstring helper_;
  std::string requestLog_;
  size_t requestsBefore_ = 0;
};

TEST_F(StartupDriverTest, StartUpShowsCountersQuitCancelKeepsItAndHandOverOpensMain) {
  HelperProcess helper;
  ASSERT_TRUE(Start(helper, port_, L"current"));
  DeclineGroup(helper);

  HWND start = WaitWindow(helper.Id(), kStartTitle, kWaitMs);
  ASSERT_NE(start, nullptr);
  HWND today = FindChild(start, L"今天使用次数：", true);
  HWND total = FindChild(start, L"累计使用次数：", true);
  ASSERT_TRUE(today && total);
  EXPECT_EQ(TextOf(today), L"今天使用次数：12次");
  EXPECT_EQ(TextOf(total), L"累计使用次数：3456次");
  const std::string asked = Requests();
  EXPECT_NE(asked.find("/count/count.asp?id=lanche-test&sx=1&ys=9"), std::string::npos) << asked;
  EXPECT_NE(asked.find("/current"), std::string::npos) << asked;
  EXPECT_EQ(asked.find("/group"), std::string::npos) << "No opens nothing";
  HoldForScreenshot("start window");

  // "退出辅助" then Cancel: everything stays.
  Click(FindChild(start, L"退出辅助"));
  Answer(helper, kInfoTitle, L"您确定要退出岚澈辅助", IDCANCEL);
  EXPECT_TRUE(helper.Running());
  EXPECT_TRUE(IsWindowVisible(start));
  EXPECT_EQ(TextOf(today), L"今天使用次数：12次");

  // "开启辅助": 窗口_主 opens, 窗口_启动 goes, the statistics page is visited.
  Click(FindChild(start, L"开启辅助"));
  HWND main = WaitWindow(helper.Id(), kMainTitle, kWaitMs);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(WaitFor([&] { return !HasWindow(helper.Id(), kStartTitle); }));
  EXPECT_TRUE(WaitFor([&] { return Requests().find("/CNZZcsfz.html") != std::string::npos; }));
  // The host started by the hand-over ends up inside 窗口_主.
  EXPECT_TRUE(WaitFor([&] { return FindChild(main, L"岚澈_内嵌窗口") != nullptr; }))
      << "host not embedded";
  HoldForScreenshot("main window");

  // Close box: Cancel keeps 窗口_主 as it was, OK ends the process with 0.
  HWND status = FindChild(main, L"进程嵌入", true);  // the embedding's report
  if (!status) status = FindChild(main, L"欢迎使用岚澈辅助", true);
  const std::wstring statusText = status ? TextOf(status) : L"";
  PostMessageW(main, WM_CLOSE, 0, 0);
  Answer(helper, L"辅助关闭提示", L"您真的要关闭辅助吗？", IDCANCEL);
  EXPECT_TRUE(IsWindowVisible(main));
  if (status) {
    EXPECT_EQ(TextOf(status), statusText);
  }
  PostMessageW(main, WM_CLOSE, 0, 0);
  Answer(helper, L"辅助关闭提示", L"您真的要关闭辅助吗？", IDOK);
  DWORD code = 1;
  ASSERT_TRUE(helper.WaitExit(kWaitMs, code)) << "the process outlived its last window";
  EXPECT_EQ(code, 0u);
}

// The file a process was started from, as the system reports it.
std::wstring ImageOf(DWORD process) {
  const win::Handle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  if (!handle) return {};
  wchar_t path[MAX_PATH * 2] = {};
  DWORD length = MAX_PATH * 2;
  const bool ok = QueryFullProcessImageNameW(handle.Get(), 0, path, &length) != 0;
  return ok ? std::wstring(path, length) : std::wstring();
}

// "开启辅助" pressed the moment 窗口_启动 shows: during the update pause, before start-up
// has started its own host (or, on a slow machine, just after). Either way the host inside
// 窗口_主 runs the file this run wrote into its own folder, it is the only host, and the
// folder goes with the program.
TEST_F(StartupDriverTest, HandOverAtOnceEmbedsTheHostOfThisRunsOwnFile) {
  HelperProcess helper;
  ASSERT_TRUE(Start(helper, port_, L"current"));
  DeclineGroup(helper);
  HWND start = WaitWindow(helper.Id(), kStartTitle, kWaitMs);
  ASSERT_NE(start, nullptr);
  HWND button = FindChild(start, L"开启辅助");
  ASSERT_NE(button, nullptr);
  const bool beforeStartUpsHost = helper.HostChildren().empty();
  Click(button);
  HWND main = WaitWindow(helper.Id(), kMainTitle, kWaitMs);
  ASSERT_NE(main, nullptr);
  std::printf("\"开启辅助\" pressed %s start-up had started its host\n", beforeStartUpsHost ? "before" : "after");

  HWND host = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    host = FindChild(main, L"岚澈_内嵌窗口");
    return host && FindChild(main, L"进程嵌入成功", true);
  })) << "host not embedded";
  DWORD process = 0;
  GetWindowThreadProcessId(host, &process);
  const std::wstring image = ImageOf(process);
  const std::wstring folder = image.substr(0, image.find_last_of(L'\\'));
  EXPECT_EQ(image.substr(folder.size()), L"\\岚澈_内嵌窗口.exe");
  EXPECT_EQ(folder.substr(folder.find_last_of(L'\\') + 1).rfind(L"lanche-", 0), 0u);
  EXPECT_TRUE(WaitFor([&] { return helper.HostChildren() == std::vector<DWORD>{process}; }));

  PostMessageW(main, WM_CLOSE, 0, 0);
  Answer(helper, L"辅助关闭提示", L"您真的要关闭辅助吗？", IDOK);
  DWORD code = 1;
  ASSERT_TRUE(helper.WaitExit(kWaitMs, code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES) << "the host's folder stays";
}

// The game page never comes: closing 窗口_主 while the embedding waits for it ends the
// process at once and cleanly (a crash would end it with an exception code, or hold it in
// the debugger).
TEST_F(StartupDriverTest, ClosingMainWhileTheEmbeddingWaitsForTheGamePageEndsCleanly) {
  HelperProcess helper;
  ASSERT_TRUE(Start(helper, port_, L"current", L"stall"));
  DeclineGroup(helper);
  HWND start = WaitWindow(helper.Id(), kStartTitle, kWaitMs);
  ASSERT_NE(start, nullptr);
  Click(FindChild(start, L"开启辅助"));
  HWND main = WaitWindow(helper.Id(), kMainTitle, kWaitMs);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return Requests().find("/stall") != std::string::npos; }))
      << "the embedding did not ask for the game page: " << Requests();
  ASSERT_TRUE(helper.Running());

  PostMessageW(main, WM_CLOSE, 0, 0);
  Answer(helper, L"辅助关闭提示", L"您真的要关闭辅助吗？", IDOK);
  const ULONGLONG closed = GetTickCount64();
  DWORD code = 1;
  ASSERT_TRUE(helper.WaitExit(10000, code)) << "the process outlived its last window";
  std::printf("process ended %llu ms after the close was confirmed\n",
              static_cast<unsigned long long>(GetTickCount64() - closed));
  EXPECT_EQ(code, 0u);
}

TEST_F(StartupDriverTest, NewerReleaseEndsTheProgramAfterItsMessage) {
  HelperProcess helper;
  ASSERT_TRUE(Start(helper, port_, L"newer"));
  DeclineGroup(helper);
  Answer(helper, kInfoTitle, L"版本已更新，更新后再使用", IDOK);
  DWORD code = 1;
  ASSERT_TRUE(helper.WaitExit(kWaitMs, code));
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(helper.HostChildren().empty()) << "no host after an outdated check";
  EXPECT_NE(Requests().find("/newer"), std::string::npos);
}

TEST_F(StartupDriverTest, NoNetworkLetsStartUpGoOnWithEmptyCounters) {
  HelperProcess helper;
  ASSERT_TRUE(Start(helper, closedPort_, L"current"));
  DeclineGroup(helper);
  const ULONGLONG answered = GetTickCount64();
  HWND start = WaitWindow(helper.Id(), kStartTitle, kWaitMs);
  ASSERT_NE(start, nullptr);
  std::printf("start window %llu ms after the group question (closed port)\n",
              static_cast<unsigned long long>(GetTickCount64() - answered));
  HWND today = FindChild(start, L"今天使用次数：", true);
  HWND total = FindChild(start, L"累计使用次数：", true);
  ASSERT_TRUE(today && total);
  EXPECT_EQ(TextOf(today), L"今天使用次数：次");
  EXPECT_EQ(TextOf(total), L"累计使用次数：次");

  Click(FindChild(start, L"退出辅助"));
  Answer(helper, kInfoTitle, L"您确定要退出岚澈辅助", IDOK);
  DWORD code = 1;
  ASSERT_TRUE(helper.WaitExit(kWaitMs, code));
  EXPECT_EQ(code, 0u);
}

}  // namespace
