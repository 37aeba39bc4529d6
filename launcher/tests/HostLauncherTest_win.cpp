#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "host/channel/HostStateQuery.h"
#include "common/win/Owned.h"
#include "ui/StatusBox.h"
#include "launcher/HostLauncher.h"
#include "launcher/HostLookup_win.h"
#include "launcher/HostNames.h"
#include "launcher/LauncherCommands.h"
#include "launcher/Win32HostPlatform_win.h"

namespace launcher {

// The launcher against the real host program, written out of this test's own resource,
// started, embedded into a real stand-in for 窗口_主, detached, restarted and reacquired.
namespace {

constexpr std::string_view kMain = ui::kMainWindow;
constexpr char kSwf[] = "http://s.test/zmxy3.swf";

// Handles this thread's messages until `done` holds or ten seconds pass.
bool PumpUntil(const std::function<bool()>& done) {
  const ULONGLONG end = GetTickCount64() + 10000;
  while (!done()) {
    if (GetTickCount64() > end) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return true;
}

HWND Hwnd(std::uintptr_t w) { return reinterpret_cast<HWND>(w); }

std::string StoredAddress(HWND host) {
  const UINT query = RegisterWindowMessageW(host::kHostPayloadQueryName);
  constexpr WPARAM kJump = 7;  // "跳转" is the eighth command
  std::string text;
  const LRESULT length = SendMessageW(host, query, kJump, -1);
  for (LRESULT i = 0; i < length; ++i) text += static_cast<char>(SendMessageW(host, query, kJump, i));
  return text;
}

class HostLauncherWin : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"LancheTestMain";
    RegisterClassW(&cls);
    main = CreateWindowExW(0, L"LancheTestMain", L"岚澈_造梦西游3辅助", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 120,
                           90, 949, 718, nullptr, nullptr, cls.hInstance, nullptr);
    ASSERT_NE(main, nullptr);
    launcher.SetMainWindowSource([this] { return reinterpret_cast<std::uintptr_t>(main); });
    RegisterLauncherCommands(commands, handlers, launcher);
  }
  void TearDown() override {
    while (KillHostByName()) {
    }
    PumpUntil([] { return FindProcessByName(kHostFileName, true) == 0; });
    DestroyWindow(main);
  }

  bool Dispatch(std::string_view item) {
    return commands.Dispatch({"辅助管理" + std::string(common::kPathSeparator) + std::string(item)});
  }
  std::string Status() const { return ui.Text(kMain, ui::kStatusBox); }

  HWND main = nullptr;
  Win32HostPlatform platform;
  HostState state{};
  ui::HandlerRegistry handlers;
  menu::CommandRegistry commands;
  ui::HeadlessUi ui{handlers};
  HostLauncher launcher{ui, platform, state,
                        [](std::string_view) { return std::string("<embed style=\"width:950px;\" src=\"") + kSwf + "\">"; },
                        "http://game.test/flash/78072.htm", [] { return GetTickCount64(); }};
};

}  // namespace

TEST(HostLookup, ProcessesByExactNameWindowsByTitlePart) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring self(path);
  self = self.substr(self.find_last_of(L"\\/") + 1);
  std::string name(self.begin(), self.end());  // ASCII test binary name
  EXPECT_EQ(FindProcessByName(name, true), GetCurrentProcessId());
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(FindProcessByName(upper, true), 0u);
  EXPECT_EQ(FindProcessByName(upper, false), GetCurrentProcessId());
  EXPECT_EQ(FindProcessByName("no-such-program.exe", false), 0u);
  EXPECT_FALSE(KillProcess(0));

  HWND top = CreateWindowExW(0, L"STATIC", L"前缀 LancheTitlePart 后缀", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                             nullptr, nullptr, nullptr);
  HWND child = CreateWindowExW(0, L"STATIC", L"LancheChildOnly", WS_CHILD, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
  EXPECT_EQ(FindWindowByTitlePart("LancheTitlePart"), top);
  EXPECT_EQ(FindWindowByTitlePart("lanchetitlepart"), nullptr);
  EXPECT_EQ(FindWindowByTitlePart("LancheChildOnly"), nullptr);
  DestroyWindow(top);
  (void)child;
}

TEST_F(HostLauncherWin, LaunchEmbedDetachRestartReacquire) {
  ASSERT_TRUE(ui.OpenWindow(kMain));  // Created: DiscoverHost finds nothing yet
  PumpUntil([this] { return state.embedPending == 0; });

  launcher.LaunchHost();
  HWND host = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (host = FindWindowW(nullptr, L"岚澈_内嵌窗口")) != nullptr; }));
  const std::uint32_t hostProcess = FindProcessByName(kHostFileName, true);
  ASSERT_NE(hostProcess, 0u);

  launcher.DiscoverHost();
  ASSERT_TRUE(PumpUntil([this] { return state.embedPending == 0; }));
  EXPECT_EQ(state.TargetProcess(), hostProcess);
  EXPECT_EQ(Hwnd(state.embeddedWindow), host);
  EXPECT_EQ(GetAncestor(host, GA_PARENT), main);
  RECT r{};
  GetWindowRect(host, &r);
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(r.right - r.left, 950);
  EXPECT_EQ(r.bottom - r.top, 590);
  EXPECT_TRUE(IsWindowVisible(host));
  EXPECT_EQ(GetWindowLongPtrW(host, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(StoredAddress(host), kSwf);
  EXPECT_EQ(Status().rfind("进程嵌入成功 欢迎使用岚澈辅助 耗时：", 0), 0u) << Status();
  EXPECT_EQ(FindWindowByTitlePart(kHostTitle), nullptr);  // now a child: not found any more

  ASSERT_TRUE(Dispatch("窗口脱离"));
  EXPECT_EQ(Status(), "进程脱离 成功");
  EXPECT_NE(GetAncestor(host, GA_PARENT), main);
  EXPECT_EQ(GetWindowLongPtrW(host, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
  RECT frame{};
  GetWindowRect(main, &frame);
  GetWindowRect(host, &r);
  EXPECT_EQ(r.left, frame.left + 50);
  EXPECT_EQ(r.top, frame.top + 50);
  EXPECT_EQ(r.right - r.left, 946);
  EXPECT_EQ(r.bottom - r.top, 622);

  ui.AddItem(kMain, ui::kRestoreList, "紫金铃铛改三级生命石", 12);
  ASSERT_TRUE(Dispatch("窗口重启"));
  EXPECT_EQ(ui.ItemCount(kMain, ui::kRestoreList), 0);
  ASSERT_TRUE(PumpUntil([this] { return state.embedPending == 0; }));
  const std::uint32_t restarted = FindProcessByName(kHostFileName, true);
  EXPECT_NE(restarted, 0u);
  EXPECT_NE(restarted, hostProcess);
  EXPECT_EQ(state.TargetProcess(), restarted);
  EXPECT_EQ(GetAncestor(Hwnd(state.embeddedWindow), GA_PARENT), main) << Status();

  ASSERT_TRUE(Dispatch("句柄重拾"));
  EXPECT_EQ(Status(), "进程句柄重拾成功，进程句柄：" + std::to_string(restarted));

  // The restarted host obeys the menu: it was started by this process.
  EXPECT_EQ(launcher.SendNamedCommand("加上边框"), host::HostReply::Recognised);
}

}  // namespace launcher
