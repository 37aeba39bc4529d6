#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/SystemTarget.h"
#include "menu/CommandRegistry.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "host/channel/HostCommandHeader.h"
#include "host/channel/HostCommandReceiver.h"
#include "host/channel/HostCommandWParam.h"
#include "host/channel/HostNotices.h"
#include "host/channel/HostStateQuery.h"
#include "host/channel/MessageId_win.h"
#include "common/win/Owned.h"
#include "ui/StatusBox.h"
#include "launcher/HostLauncher.h"
#include "launcher/HostLookup_win.h"
#include "common/win/WideText.h"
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

// The file a process was started from, as the system reports it.
std::wstring ImageOf(DWORD process) {
  win::Handle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
  wchar_t path[MAX_PATH * 2] = {};
  DWORD length = MAX_PATH * 2;
  if (!handle || !QueryFullProcessImageNameW(handle.Get(), 0, path, &length)) return {};
  return std::wstring(path, length);
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return !a.empty() && CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

RECT RectInParent(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&r), 2);
  return r;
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
    // Windows of another process than the host: one exactly like the host's (class and
    // title), one a crash box naming it. Neither may ever be embedded or targeted.
    cls.lpszClassName = L"LancheHostWindow";
    RegisterClassW(&cls);
    decoy = CreateWindowExW(0, L"LancheHostWindow", L"岚澈_内嵌窗口", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr,
                            cls.hInstance, nullptr);
    crashBox = CreateWindowExW(0, L"STATIC", L"岚澈_内嵌窗口 已停止工作", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 10,
                               10, 300, 120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(decoy && crashBox);
    launcher.SetMainWindowSource([this] { return reinterpret_cast<std::uintptr_t>(main); });
    RegisterLauncherCommands(commands, handlers, launcher);
  }
  void TearDown() override {
    launcher.StopWorkers();
    launcher.EndRun();
    DestroyWindow(crashBox);
    DestroyWindow(decoy);
    DestroyWindow(main);
  }

  bool Dispatch(std::string_view item) {
    return commands.Dispatch({"辅助管理" + std::string(common::kPathSeparator) + std::string(item)});
  }
  std::string Status() const { return ui.Text(kMain, ui::kStatusBox); }
  void ExpectDecoysLeftAlone() {
    for (HWND w : {decoy, crashBox}) {
      EXPECT_EQ(GetAncestor(w, GA_PARENT), GetDesktopWindow());
      EXPECT_NE(Hwnd(state.embeddedWindow), w);
      EXPECT_NE(Hwnd(state.commandWindow), w);
    }
    EXPECT_NE(state.TargetProcess(), GetCurrentProcessId());
  }
  // The embedded host: a child of 窗口_主 whose process the launcher targets and whose
  // image is this run's host file.
  DWORD ExpectEmbeddedHostOfThisRun(const std::wstring& file) {
    HWND host = Hwnd(state.embeddedWindow);
    EXPECT_NE(host, nullptr) << Status();
    if (!host) return 0;
    EXPECT_EQ(GetAncestor(host, GA_PARENT), main);
    EXPECT_EQ(state.TargetProcess(), ProcessOf(host));
    EXPECT_TRUE(SamePath(ImageOf(ProcessOf(host)), file)) << win::Narrow(ImageOf(ProcessOf(host)));
    ExpectDecoysLeftAlone();
    return ProcessOf(host);
  }

  HWND main = nullptr;
  HWND decoy = nullptr;
  HWND crashBox = nullptr;
  Win32HostPlatform platform;
  HostState state{};
  ui::HandlerRegistry handlers;
  menu::CommandRegistry commands;
  ui::HeadlessUi ui{handlers};
  std::function<void()> onFetch;  // runs inside each fetch, on the request's own thread
  HostLauncher launcher{ui, platform, state,
                        [this](std::string_view) {
                          if (onFetch) onFetch();
                          return std::string("<embed style=\"width:950px;\" src=\"") + kSwf + "\">";
                        },
                        "http://game.test/flash/78072.htm", [] { return GetTickCount64(); }};
};

}  // namespace

TEST(HostLookup, ProcessesByExactName) {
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
  EXPECT_EQ(ProcessesByName(name), (std::vector<std::uint32_t>{GetCurrentProcessId()}));
  EXPECT_TRUE(ProcessesByName(upper).empty());
  EXPECT_FALSE(KillProcess(0));
}

// Start-up, embedding, 窗口脱离, 窗口重启 and 句柄重拾 against the real host: each ends with
// the host started from this run's file embedded and targeted, never a window of another
// process that looks like it; the program's end takes the host and the file's folder away.
TEST_F(HostLauncherWin, OnlyThisRunsHostIsStartedEmbeddedRestartedAndReacquired) {
  ASSERT_TRUE(ui.OpenWindow(kMain));  // Created: DiscoverHost, no host of this run yet
  ASSERT_TRUE(PumpUntil([this] { return state.embedPending == 0; }));
  EXPECT_EQ(state.embeddedWindow, 0u);
  EXPECT_EQ(state.TargetProcess(), 0u);
  ExpectDecoysLeftAlone();

  ASSERT_TRUE(launcher.WriteHostFile());
  const std::wstring file = platform.HostFilePath();
  const std::wstring folder = file.substr(0, file.find_last_of(L'\\'));
  EXPECT_NE(folder.find(L"\\lanche-"), std::wstring::npos) << win::Narrow(file);
  launcher.LaunchHost();
  // As the hand-over does, 窗口_主 looks for the host once its window is there.
  ASSERT_TRUE(PumpUntil([] {
    for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"LancheHostWindow", L"岚澈_内嵌窗口"));)
      if (ProcessOf(w) != GetCurrentProcessId()) return true;
    return false;
  }));
  launcher.DiscoverHost();
  ASSERT_TRUE(PumpUntil([this] { return state.embedPending == 0; }));
  const DWORD hostProcess = ExpectEmbeddedHostOfThisRun(file);
  HWND host = Hwnd(state.embeddedWindow);
  ASSERT_NE(host, nullptr);
  // The position is asked for without waiting on the host: it follows shortly.
  EXPECT_TRUE(PumpUntil([&] {
    const RECT r = RectInParent(host);
    return r.left == -1 && r.top == -1 && r.right - r.left == 950 && r.bottom - r.top == 590;
  }));
  EXPECT_TRUE(IsWindowVisible(host));
  EXPECT_EQ(GetWindowLongPtrW(host, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(StoredAddress(host), kSwf);
  EXPECT_EQ(Status().rfind("进程嵌入成功 欢迎使用岚澈辅助 耗时：", 0), 0u) << Status();

  ASSERT_TRUE(Dispatch("窗口脱离"));
  EXPECT_EQ(Status(), "进程脱离 成功");
  EXPECT_NE(GetAncestor(host, GA_PARENT), main);
  EXPECT_EQ(GetWindowLongPtrW(host, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
  RECT frame{};
  GetWindowRect(main, &frame);
  EXPECT_TRUE(PumpUntil([&] {
    RECT r{};
    GetWindowRect(host, &r);
    return r.left == frame.left + 50 && r.top == frame.top + 50 && r.right - r.left == 946 && r.bottom - r.top == 622;
  }));

  // 窗口重启: the old host ended and waited for, the file started again.
  win::Handle old(OpenProcess(SYNCHRONIZE, FALSE, hostProcess));
  ui.AddItem(kMain, ui::kRestoreList, "紫金铃铛改三级生命石", 12);
  ASSERT_TRUE(Dispatch("窗口重启"));
  EXPECT_EQ(WaitForSingleObject(old.Get(), 0), WAIT_OBJECT_0) << "the old host was not waited for";
  EXPECT_EQ(ui.ItemCount(kMain, ui::kRestoreList), 0);
  ASSERT_TRUE(PumpUntil([this] { return state.embedPending == 0; }));
  const DWORD restarted = ExpectEmbeddedHostOfThisRun(file);
  EXPECT_NE(restarted, hostProcess);

  ASSERT_TRUE(Dispatch("句柄重拾"));
  EXPECT_EQ(Status(), "进程句柄重拾成功，进程句柄：" + std::to_string(restarted));
  EXPECT_EQ(ExpectEmbeddedHostOfThisRun(file), restarted);

  // The restarted host obeys the menu: it was started by this process.
  EXPECT_EQ(launcher.SendNamedCommand("加上边框"), host::HostReply::Recognised);

  win::Handle last(OpenProcess(SYNCHRONIZE, FALSE, restarted));
  launcher.StopWorkers();
  launcher.EndRun();
  EXPECT_EQ(WaitForSingleObject(last.Get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES) << "the folder stays";
}

// 窗口嵌入 while the first embedding still waits for the game page: the newer pass finds the
// real host's window embedded already and keeps it the game, without waiting for the older
// pass's page.
TEST_F(HostLauncherWin, EmbedDuringTheFirstFetchKeepsTheHostEmbeddedAndTargeted) {
  ASSERT_TRUE(launcher.WriteHostFile());
  const std::wstring file = platform.HostFilePath();
  launcher.LaunchHost();
  ASSERT_TRUE(PumpUntil([] {
    for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"LancheHostWindow", L"岚澈_内嵌窗口"));)
      if (ProcessOf(w) != GetCurrentProcessId()) return true;
    return false;
  }));
  const win::Handle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  struct Release {
    HANDLE event;
    ~Release() { SetEvent(event); }
  } releaseAtTheEnd{release.Get()};
  std::atomic<int> fetches{0};
  onFetch = [&] {
    if (++fetches == 1) WaitForSingleObject(release.Get(), 20000);
  };
  ASSERT_TRUE(ui.OpenWindow(kMain));  // Created: DiscoverHost and its embedding
  ASSERT_TRUE(PumpUntil([&] { return fetches == 1; }));

  ASSERT_TRUE(Dispatch("窗口嵌入"));
  ASSERT_TRUE(PumpUntil([this] { return state.embedPending == 0; })) << Status();
  SetEvent(release.Get());  // the older pass's page comes only now
  EXPECT_EQ(fetches, 2);
  const DWORD host = ExpectEmbeddedHostOfThisRun(file);
  EXPECT_NE(host, 0u);
  EXPECT_EQ(StoredAddress(Hwnd(state.embeddedWindow)), kSwf);
  EXPECT_EQ(Status().rfind("进程嵌入成功 欢迎使用岚澈辅助 耗时：", 0), 0u) << Status();
}

// The real host's view tells the launcher of every page load before the page runs: its own
// page going elsewhere, a reload nobody asked for (the page's script) and F5 in the view move
// the game on and stop what ran for the page before; a script address run in the page, a jump
// to a fragment and a frame's navigation load no page, change nothing and leave the reload
// after them told.
TEST_F(HostLauncherWin, TheHostsViewTellsEveryPageLoad) {
  ASSERT_TRUE(launcher.WriteHostFile());
  launcher.LaunchHost();
  ASSERT_TRUE(PumpUntil([] {
    for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"LancheHostWindow", L"岚澈_内嵌窗口"));)
      if (ProcessOf(w) != GetCurrentProcessId()) return true;
    return false;
  }));
  ASSERT_TRUE(ui.OpenWindow(kMain));  // Created: DiscoverHost and its embedding
  ASSERT_TRUE(PumpUntil([this] { return state.embedPending == 0; }));
  HWND host = Hwnd(state.embeddedWindow);
  ASSERT_NE(host, nullptr) << Status();
  int stops = 0;
  engine::GameEndSteps steps(state.games);
  steps.Add([&] { return ++stops, std::string(); });

  const UINT raise = RegisterWindowMessageW(host::kHostViewEventName);
  using Kind = host::FakeViewEvent;
  const struct {
    Kind kind;
    bool loads;
  } cases[] = {
      {Kind::PageNavigation, true},  {Kind::ScriptAddress, false},    {Kind::UnannouncedReload, true},
      {Kind::FragmentJump, false},   {Kind::UnannouncedReload, true}, {Kind::FrameNavigation, false},
      {Kind::UnannouncedReload, true}, {Kind::PageNavigation, true},
  };
  for (const auto& c : cases) {
    const engine::Game before = state.games.Current();
    ASSERT_TRUE(before);
    stops = 0;
    // The host waits in its notice until the launcher has taken note: no pumping needed.
    ASSERT_EQ(SendMessageW(host, raise, static_cast<WPARAM>(c.kind), 0), 1) << static_cast<int>(c.kind);
    EXPECT_EQ(!state.games.IsCurrent(before), c.loads) << static_cast<int>(c.kind);
    EXPECT_EQ(state.games.Current().process, before.process);
    EXPECT_EQ(stops, c.loads ? 1 : 0) << static_cast<int>(c.kind);
  }

  // A notice pointing at a header planted in the host's memory, well formed and its reply
  // byte waiting: the host sent no such notice, so it is not taken and the byte stays.
  {
    const DWORD hostId = ProcessOf(host);
    const win::Handle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, hostId));
    ASSERT_TRUE(process);
    auto* planted = static_cast<char*>(VirtualAllocEx(process.Get(), nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(planted, nullptr);
    const auto replyAt = reinterpret_cast<std::intptr_t>(planted);
    const std::string header = host::ComposeHostCommandHeader({replyAt, 0, replyAt + 8});
    const std::uint8_t waiting = host::kReplyWaiting;
    ASSERT_TRUE(WriteProcessMemory(process.Get(), planted, &waiting, 1, nullptr));
    ASSERT_TRUE(WriteProcessMemory(process.Get(), planted + 16, header.data(), header.size(), nullptr));
    std::vector<HWND> notices;
    for (HWND w = nullptr; (w = FindWindowExW(HWND_MESSAGE, w, host::kHelperNoticeClass, nullptr));)
      if (ProcessOf(w) == GetCurrentProcessId()) notices.push_back(w);
    ASSERT_EQ(notices.size(), 1u);
    const auto wParam = host::ComposeHostCommandWParam(std::to_string(hostId), header.size());
    ASSERT_TRUE(wParam);
    const engine::Game before = state.games.Current();
    stops = 0;
    SendMessageW(notices[0], host::CommandMessageId(host::kPageLoadNotice), *wParam,
                 reinterpret_cast<LPARAM>(planted + 16));
    EXPECT_TRUE(state.games.IsCurrent(before));
    EXPECT_EQ(stops, 0);
    std::uint8_t reply = 0;
    ASSERT_TRUE(ReadProcessMemory(process.Get(), planted, &reply, 1, nullptr));
    EXPECT_EQ(reply, host::kReplyWaiting);
    VirtualFreeEx(process.Get(), planted, 0, MEM_RELEASE);
  }

  HWND view = FindWindowExW(host, nullptr, L"LancheHostHtmlView", nullptr);
  ASSERT_NE(view, nullptr);
  const engine::Game before = state.games.Current();
  ASSERT_TRUE(PostMessageW(view, WM_KEYDOWN, VK_F5, 0));
  EXPECT_TRUE(PumpUntil([&] { return !state.games.IsCurrent(before); }));
  EXPECT_EQ(state.games.Current().process, before.process);
}

// A host the platform no longer holds has ended: pinned as the target, it matches no process
// that runs under its id now (here, this test's own process stands for one that took the id).
TEST(Win32HostPlatformPin, AHostNoLongerHeldPinsNoProcessThatHasItsId) {
  Win32HostPlatform platform;
  engine::TargetMemory& memory = engine::SystemTargetMemory();
  const std::uint32_t self = GetCurrentProcessId();
  platform.PinHostIdentity({self, 12345});
  EXPECT_EQ(memory.OpenProcess(self), 0u);
  platform.PinHostIdentity({});
  const engine::ProcessHandle open = memory.OpenProcess(self);
  EXPECT_NE(open, 0u);
  memory.CloseHandle(open);
}

}  // namespace launcher
