/*
 * Starts the real host program as a child process, waits until it answers commands, and then
 * checks from outside what a command does to its window, its stored payloads and its clocks. One
 * host and one window handle serve the whole suite, so visibility, border, last payload and speed
 * carry over from one test to the next, and the order of the tests matters. State that the window
 * itself does not show is read through registered query messages. A separate sender program plays
 * the process that is not the host's parent. The last test needs no child and registers handlers
 * in the test process itself.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/channel/HostCommandMessage.h"
#include "host/channel/HostCommandNames.h"
#include "host/channel/HostCommandReceiver.h"
#include "host/channel/HostFlashPlayer.h"
#include "host/channel/HostStateQuery.h"
#include "host/channel/HostWindowProc.h"
#include "host/channel/MessageId_win.h"
#include "host/channel/SendHostCommand.h"
#include "common/win/Owned.h"
#include "engine/testing/ChildProcess.h"
#include "host/program/HostCommands_win.h"
#include "host/program/HostWindow_win.h"

namespace host {

// The real host as a child of this test process, driven over the channel.
namespace {

using engine::TestsDirectory;

// A failed start is told by an empty process handle, with the id left at 0; callers test the
// handle before they use either.
struct Child {
  win::Handle process;
  DWORD id = 0;
};

// Quotes the program path but passes the arguments on untouched, so a caller must quote its own.
// The command line is a local, writable string because CreateProcessW may modify the buffer it is
// given.
Child Start(const std::wstring& exe, const std::wstring& arguments = L"") {
  std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return {};
  }
  // The caller of CreateProcessW has to close both handles it returns. The thread's is not needed
  // past this scope, so a local takes it over.
  const win::Handle thread(info.hThread);
  return {win::Handle(info.hProcess), info.dwProcessId};
}

struct WindowSearch {
  DWORD processId;
  HWND found;
};

// Looks for both the process id and the title, since one process can own several top-level
// windows. Titles are cut to 63 characters here, so a longer host title would not match. Returning
// FALSE ends the enumeration at the first hit.
BOOL CALLBACK MatchHostWindow(HWND window, LPARAM data) {
  auto* s = reinterpret_cast<WindowSearch*>(data);
  wchar_t title[64] = {};
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  GetWindowTextW(window, title, 64);
  if (owner == s->processId && std::wstring(title) == kHostWindowTitle) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

// The result of EnumWindows is ignored because it is FALSE also when the callback stops early on a
// match; a null handle means no such window exists yet.
HWND HostWindowOf(DWORD processId) {
  WindowSearch search{processId, nullptr};
  EnumWindows(&MatchHostWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Converts by way of UTF-16 into code page 936. Both buffers start at their upper bound and are
// then cut to the length written: UTF-16 never needs more units than UTF-8 has bytes, and this
// code page takes at most two bytes a unit. "跳转" goes from 6 bytes to 2 units to 4 bytes. Empty
// text stays empty, as both calls then return 0.
engine::ByteString Gbk(std::string_view utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          static_cast<int>(wide.size()))));
  std::string bytes(wide.size() * 2, '\0');
  bytes.resize(static_cast<std::size_t>(WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()),
                                                            bytes.data(), static_cast<int>(bytes.size()),
                                                            nullptr, nullptr)));
  return engine::ByteString(bytes.begin(), bytes.end());
}

engine::ByteString Bytes(std::string_view text) { return engine::ByteString(text.begin(), text.end()); }

// Gives the index the payload query expects. The game speed is not looked for in the table but
// placed one past its end, matching its registration after the others; an unknown name gives
// SIZE_MAX.
std::size_t IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kHostCommandNames); ++i) {
    if (kHostCommandNames[i] == name) return i;
  }
  return name == kGameSpeedCommand ? std::size(kHostCommandNames) : SIZE_MAX;
}

class HostProcessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host = Start(TestsDirectory() + L"..\\program\\test-hooks\\" + kHostWindowTitle + L".exe");
    ASSERT_TRUE(host.process);
    // Polls up to 200 times with 50 ms between tries, so about ten seconds pass before the start
    // counts as failed.
    for (int i = 0; i < 200 && !window; ++i) {
      window = HostWindowOf(host.id);
      if (!window) Sleep(50);
    }
    ASSERT_NE(window, nullptr);
    // The window shows before the host has made its view and registered its commands; the
    // game speed is registered last, and the real speed is where a host starts.
    bool ready = false;
    for (int i = 0; i < 200 && !ready; ++i) {
      ready = SendHostCommand(window, kGameSpeedCommand, Bytes("1"));
      if (!ready) Sleep(50);
    }
    ASSERT_TRUE(ready);
  }
  static void TearDownTestSuite() {
    if (host.process) {
      TerminateProcess(host.process.Get(), 0);
      // TerminateProcess only requests the end, so this waits for the process to be gone.
      WaitForSingleObject(host.process.Get(), 5000);
    }
    host = {};
    // The search in SetUpTestSuite runs only while this is null; a stale handle would make a
    // repeated run of the suite skip it.
    window = nullptr;
  }

  // What the host keeps of a command's last payload, asked through its read-only query.
  static engine::ByteString Stored(std::string_view name) {
    const UINT query = RegisterWindowMessageW(kHostPayloadQueryName);
    const WPARAM index = IndexOf(name);
    // An lParam of -1 asks for the length, and 0 to length - 1 for a single byte. Bytes come back
    // as message results because a pointer into this process would mean nothing to the host; a
    // 4-byte payload takes five messages.
    const LRESULT length = SendMessageW(window, query, index, -1);
    engine::ByteString bytes;
    for (LRESULT i = 0; i < length; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(SendMessageW(window, query, index, i)));
    }
    return bytes;
  }

  static LONG_PTR Style() { return GetWindowLongPtrW(window, GWL_STYLE); }

  // Runs the foreign sender; true when it reports that the host recognised the command.
  static bool SendFromForeignProcess(std::wstring command, std::wstring payload, std::wstring claimedId = L"") {
    // The window handle is written in decimal, as the sender parses it. The quotes keep an empty
    // payload as an argument of its own. Without a claimed id the sender gets one argument fewer
    // and uses its own id.
    const std::wstring arguments = std::to_wstring(reinterpret_cast<std::uintptr_t>(window)) + L" \"" +
                                   command + L"\" \"" + payload + L"\"" +
                                   (claimedId.empty() ? L"" : L" " + claimedId);
    Child sender = Start(TestsDirectory() + L"host_foreign_sender.exe", arguments);
    EXPECT_TRUE(sender.process);
    if (!sender.process) return false;
    WaitForSingleObject(sender.process.Get(), 10000);
    // 2 is the sender's code for bad usage. Starting from it makes a failed GetExitCodeProcess
    // fail the check below too; otherwise a sender that sent nothing would look like a command
    // refused.
    DWORD code = 2;
    GetExitCodeProcess(sender.process.Get(), &code);
    EXPECT_NE(code, 2u);
    return code == 1;
  }

  static inline Child host;
  static inline HWND window = nullptr;
};

}  // namespace

// Has to run before the test that sends 可视真, which makes the window visible for the rest of the
// suite.
TEST_F(HostProcessTest, StartsHiddenWithTitleBoundsAndFixedBorder) {
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, kHostWindowBounds.left);
  EXPECT_EQ(r.top, kHostWindowBounds.top);
  EXPECT_EQ(r.right - r.left, 1043);
  EXPECT_EQ(r.bottom - r.top, 707);
  EXPECT_FALSE(IsWindowVisible(window));
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a plain
  // nonzero test would pass with just one of them set.
  EXPECT_EQ(Style() & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(Style() & WS_THICKFRAME, 0);
  HWND view = FindWindowExW(window, nullptr, nullptr, L"超文本浏览框1");
  ASSERT_NE(view, nullptr);
  GetWindowRect(view, &r);
  EXPECT_EQ(r.right - r.left, 1040);
  EXPECT_EQ(r.bottom - r.top, 680);
}

TEST_F(HostProcessTest, EveryCommandRoundTripsAndChangesTheHost) {
  const RECT before = [] {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }();
  struct Step {
    const char* name;
    engine::ByteString payload;
    // Null where the effect cannot be seen from here; then only the answer and the stored payload
    // are checked.
    bool (*holds)();
  };
  // The order counts: the border is taken off before it is put back. The 跳转 payloads go from long
  // to shorter to empty, so leftovers of an earlier one would show.
  const Step steps[] = {
      {"可视真", Gbk("可视真"), [] { return IsWindowVisible(window) != FALSE; }},
      {"去掉边框", Gbk("去掉边框"), [] { return (Style() & (WS_CAPTION | WS_SYSMENU)) == 0; }},
      {"加上边框", Gbk("加上边框"),
       [] { return (Style() & WS_CAPTION) == WS_CAPTION && (Style() & WS_THICKFRAME) == 0; }},
      {"清除白屏", Gbk("清除白屏"),
       [] { return IsWindowVisible(FindWindowExW(window, nullptr, nullptr, L"超文本浏览框1")) != FALSE; }},
      {"内存优化", Gbk("内存优化"), nullptr},
      {"开启声音", Gbk("开启声音"), nullptr},
      {"关闭声音", Gbk("关闭声音"), nullptr},
      {"刷新游戏", Gbk("刷新游戏"), nullptr},  // before any page: refreshes a blank view
      {"跳转", Bytes("http://first.test/a-rather-longer-address/game.swf"), nullptr},
      {"跳转", Bytes("http://second.test/b.swf"), nullptr},
      {"跳转", engine::ByteString{}, nullptr},
      {"跳转", Gbk("http://例子.test/游戏.swf"), nullptr},
  };
  for (const auto& step : steps) {
    // The host answers after its handler has run, so a true result means the payload and the
    // window can be examined at once.
    EXPECT_TRUE(SendHostCommand(window, step.name, step.payload)) << step.name;
    EXPECT_EQ(Stored(step.name), step.payload) << step.name;
    if (step.holds) {
      EXPECT_TRUE(step.holds()) << step.name;
    }
  }
  RECT after{};
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
}

TEST_F(HostProcessTest, TheGameSpeedCommandSetsTheClocksOfTheHost) {
  const UINT speedQuery = RegisterWindowMessageW(kHostGameSpeedQueryName);
  // The query answers in thousandths: "0.5" reads as 500.
  auto speed = [speedQuery] { return SendMessageW(window, speedQuery, 0, 0); };
  EXPECT_EQ(speed(), 1000) << "a host starts at the real speed";
  struct Step {
    const char* factor;
    LRESULT speed;  // what the host runs at afterwards
    HostReply reply;
  };
  // A refused factor must leave the speed before it in force: "9" after "0.5" still reads 500. The
  // last step returns the shared host to the real speed for the tests that follow.
  const Step steps[] = {
      {"2", 2000, HostReply::Recognised},  {"0.5", 500, HostReply::Recognised}, {"9", 500, HostReply::Refused},
      {"0.2", 500, HostReply::Refused},    {"", 500, HostReply::Refused},       {"x", 500, HostReply::Refused},
      {"5", 5000, HostReply::Recognised},  {"1.5", 1500, HostReply::Recognised}, {"1", 1000, HostReply::Recognised},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(SendHostCommandReply(window, kGameSpeedCommand, Bytes(step.factor)), step.reply) << step.factor;
    // The payload is stored even when the handler refuses it, so this holds for the refused
    // factors as well.
    EXPECT_EQ(Stored(kGameSpeedCommand), Bytes(step.factor));
    EXPECT_EQ(speed(), step.speed) << step.factor;
  }
}

// A module the host loads after the speed was set: its clock, read between two readings
// of the same real one, ran twice as fast however long anything took.
TEST_F(HostProcessTest, AModuleLoadedIntoTheHostAfterTheSpeedWasSetRunsOnTheGameClock) {
  const UINT probe = RegisterWindowMessageW(kHostProbeQueryName);
  ASSERT_TRUE(SendHostCommand(window, kGameSpeedCommand, Bytes("2")));
  ASSERT_EQ(SendMessageW(window, probe, kLoadProbe, 0), 1);
  struct Bracket {
    DWORD realBefore, game, realAfter;
  };
  // The tick count is system-wide, so the moment of the host's reading lies between the two real
  // readings taken here.
  auto read = [&] {
    Bracket b{};
    b.realBefore = GetTickCount();
    b.game = static_cast<DWORD>(SendMessageW(window, probe, kProbeTickCount, 0));
    b.realAfter = GetTickCount();
    return b;
  };
  const Bracket first = read();
  Sleep(300);  // makes 2x tell from 1x; no bound depends on how long it takes
  const Bracket second = read();
  const DWORD game = second.game - first.game;
  // The inner gap of the brackets is the least real time that can have passed, the outer gap the
  // most, with 2 ms of slack on either side. With brackets 1000 to 1010 and 1310 to 1320, the game
  // clock must have advanced between 598 and 642 ms; at 1x it would show about 300.
  EXPECT_GE(game + 2, 2 * (second.realBefore - first.realAfter));
  EXPECT_LE(game, 2 * (second.realAfter - first.realBefore) + 2);

  ASSERT_TRUE(SendHostCommand(window, kGameSpeedCommand, Bytes("1")));
  const DWORD later = static_cast<DWORD>(SendMessageW(window, probe, kProbeTickCount, 0));
  // The signed difference also works across a wrap of the 32-bit count. Had the clock gone back 5
  // ms, it would be -5, where an unsigned one would be huge and pass.
  EXPECT_GE(static_cast<LONG>(later - second.game), 0) << "back at the real speed, nothing ran backwards";
}

// This test machine's Wine has no Flash player; the host says so to anyone who asks.
TEST_F(HostProcessTest, TellsWhetherTheFlashPlayerIsThere) {
  const UINT query = RegisterWindowMessageW(kHostFlashPlayerQueryName);
  EXPECT_EQ(SendMessageW(window, query, 0, 0), kFlashPlayerMissing);
}

TEST_F(HostProcessTest, OnlyTheParentProcessIsObeyed) {
  // Puts a known payload and border in place first; the foreign commands below ask for the
  // opposite, so one that got through would show in either.
  ASSERT_TRUE(SendHostCommand(window, "跳转", Bytes("http://parent.test/kept.swf")));
  ASSERT_TRUE(SendHostCommand(window, "加上边框", Gbk("加上边框")));
  const LONG_PTR style = Style();

  EXPECT_FALSE(SendFromForeignProcess(L"跳转", L"http://foreign.test/x.swf"));
  EXPECT_FALSE(SendFromForeignProcess(L"去掉边框", L"去掉边框"));
  // A foreign process naming this process's id: the header it points at is not in our memory.
  EXPECT_FALSE(SendFromForeignProcess(L"跳转", L"http://forged.test/y.swf", std::to_wstring(GetCurrentProcessId())));
  EXPECT_FALSE(SendFromForeignProcess(L"去掉边框", L"去掉边框", std::to_wstring(GetCurrentProcessId())));

  EXPECT_EQ(Stored("跳转"), Bytes("http://parent.test/kept.swf"));
  EXPECT_EQ(Style(), style);
}

TEST_F(HostProcessTest, PostedCommandsAreNotActedOn) {
  ASSERT_TRUE(SendHostCommand(window, "跳转", Bytes("http://sent.test/kept.swf")));
  // The host is handed the addresses of these locals, and PostMessageW returns at once, so reply,
  // payload and message must stay alive until both sends below have returned.
  std::uint8_t reply = kReplyWaiting;
  const engine::ByteString payload = Bytes("http://posted.test/z.swf");
  const auto message = ComposeHostCommand(std::to_string(GetCurrentProcessId()), &reply, payload);
  ASSERT_TRUE(message);
  ASSERT_TRUE(PostMessageW(window, CommandMessageId("跳转"), message->wParam,
                           reinterpret_cast<LPARAM>(message->header.data())));
  // Two sends in a row: the host has dispatched the posted message before the second.
  SendMessageW(window, WM_NULL, 0, 0);
  SendMessageW(window, WM_NULL, 0, 0);
  EXPECT_EQ(reply, kReplyWaiting);
  EXPECT_EQ(Stored("跳转"), Bytes("http://sent.test/kept.swf"));
}

TEST_F(HostProcessTest, UnknownCommandsAndGoneWindowsReturnFalse) {
  EXPECT_FALSE(SendHostCommand(window, "不存在的命令", Bytes("x")));
  EXPECT_FALSE(SendHostCommand(nullptr, "可视真", Gbk("可视真")));
  // Created and destroyed so that the handle has a real but no longer valid value, a different
  // case from null.
  HWND gone = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(gone, nullptr);
  DestroyWindow(gone);
  EXPECT_FALSE(SendHostCommand(gone, "可视真", Gbk("可视真")));
}

namespace {
// Registration refuses a handler that is already in use, so the test needs three separate
// functions although they do the same.
HostAnswer FirstHandler() { return HostAnswer::Done; }
HostAnswer SecondHandler() { return HostAnswer::Done; }
HostAnswer ThirdHandler() { return HostAnswer::Done; }
}  // namespace

// The system gives names that differ only in letter case one message id.
TEST(RegisterHostCommand, RefusalRulesWithSystemMessageIds) {
  EXPECT_FALSE(RegisterHostCommand("", FirstHandler));
  EXPECT_TRUE(RegisterHostCommand("LancheTestRefresh", FirstHandler));
  EXPECT_FALSE(RegisterHostCommand("LancheTestRefresh", SecondHandler));
  EXPECT_FALSE(RegisterHostCommand("LANCHETESTREFRESH", SecondHandler));
  EXPECT_FALSE(RegisterHostCommand("LancheTestOther", FirstHandler));
  // Succeeds only if the refusals above left nothing behind: neither SecondHandler nor this name
  // may count as taken.
  EXPECT_TRUE(RegisterHostCommand("LancheTestOther", SecondHandler));
  EXPECT_TRUE(RegisterHostCommand("LancheTestThird", ThirdHandler));
  EXPECT_TRUE(HostCommandPayload("LancheTestRefresh").empty());
  EXPECT_TRUE(HostCommandPayload("LANCHETESTREFRESH").empty());
}

}  // namespace host
