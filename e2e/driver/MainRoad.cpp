/*
 * Drives a running helper from outside, through its windows, menus and process memory, and checks
 * what a player would see. Walk runs the stages in order and stops at the first that returns
 * false. Later stages rest on what earlier ones stored: hostsBefore_ tells this run's hosts from
 * older ones, hostFolder_ identifies the right host file, main_ comes from the hand-over, host_
 * from the embedding, and codeAddresses_ from the planted text. Most waits poll a condition up to
 * a time limit, and the reason for a failure goes to the report.
 */
#include "e2e/driver/MainRoad.h"

#include <utility>
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "e2e/driver/FileResources.h"
#include "e2e/driver/MenuCommands.h"
#include "e2e/driver/MessageBoxes.h"
#include "e2e/driver/Poll.h"
#include "e2e/driver/TargetProcesses.h"
#include "e2e/driver/Text.h"
#include "e2e/driver/TextWatcher.h"
#include "e2e/driver/WindowQuery.h"

namespace e2e {
namespace {

// In the reports below, 窗口_启动 is the window with this title and 窗口_主 is the one with the next
// title.
constexpr std::string_view kStartTitle = "【岚澈辅助】主窗口";
constexpr std::string_view kMainTitle = "岚澈_造梦西游3辅助";
constexpr std::string_view kHostTitle = "岚澈_内嵌窗口";
constexpr std::wstring_view kHostFile = L"岚澈_内嵌窗口.exe";

constexpr std::string_view kGroupQuestionTitle = "温馨提示";
constexpr std::string_view kGroupQuestion = "是否加入官方QQ群";
constexpr std::string_view kCloseTitle = "辅助关闭提示";
constexpr std::string_view kQuitTitle = "信息：";
constexpr std::string_view kQuitQuestion = "您确定要退出岚澈辅助";
constexpr std::string_view kCloseQuestion = "您真的要关闭辅助吗？";

// The elapsed time after this prefix differs from run to run, so the text is compared by its
// beginning, and Embedding also asks that its first line end in 秒.
constexpr std::string_view kEmbeddedPrefix = "进程嵌入成功 欢迎使用岚澈辅助 耗时：";
// The embedded host's process id follows in decimal; Reacquire compares the whole text, id
// included.
constexpr std::string_view kReacquiredPrefix = "进程句柄重拾成功，进程句柄：";
// Begins with the complete host title, so a helper that looks for the host by part of a title
// would pick up this box.
constexpr std::wstring_view kDecoyTitle = L"岚澈_内嵌窗口 已停止工作";
constexpr std::string_view kEmbedFailedPrefix = "进程嵌入失败";
constexpr std::string_view kRunningText = "正在修改中……";
// Compared as a whole, line break included: the edit box separates its lines with CR LF.
constexpr std::string_view kDoneText =
    "紫金铃铛合成改三级生命石  修改成功\r\n请放入紫金开山斧、紫金镔铁棍、紫金轻甲合成即可";
constexpr std::string_view kRestoreCaption = "紫金铃铛改三级生命石";
constexpr std::string_view kRestoredText = "紫金铃铛改三级生命石  还原成功";

// One caption for each menu level, from the menu bar down to the item that carries the command.
const std::vector<std::string> kPatchCommand = {"物品修改", "合成", "紫金铃铛", "道具", "石头", "三级生命石"};
const std::vector<std::string> kCharacterLockCommand = {"综合修改", "逆天", "人物锁定"};
const std::vector<std::string> kRestartCommand = {"辅助管理", "窗口重启"};
const std::vector<std::string> kReacquireCommand = {"辅助管理", "句柄重拾"};

// Both codes are four bytes long, so the replacement fits in place and the addresses noted when
// planting serve for checking the patch and the restore alike.
constexpr std::string_view kSearchCode = "zjld";
constexpr std::string_view kReplaceCode = "sms3";
constexpr int kPlantedCodes = 4;

// Embedded, the host sits at (-1, -1) in the client area of 窗口_主, 950 x 590.
constexpr RECT kEmbeddedRect{-1, -1, 949, 589};

std::string Quote(std::string_view text) {
  std::string out = "\"";
  out += Printable(text);
  out += '"';
  return out;
}

std::string Decimal(std::uint64_t value) { return std::to_string(value); }

// substr stops at the end of the text, so a text shorter than the prefix compares unequal and
// needs no length check.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The length is tested first because the unsigned subtraction would wrap for a text shorter than
// the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool Visible(HWND window) { return window && IsWindowVisible(window); }

// Without a separator both functions return the whole path: npos as a length takes everything, and
// npos + 1 wraps to 0. For C:\a\b.exe they give C:\a and b.exe.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }
std::wstring NameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

// One path may be spelled with short 8.3 names and the other with long ones, so both are expanded
// before an ordinal comparison that ignores case.
bool SamePath(const std::wstring& a, const std::wstring& b) {
  wchar_t longA[MAX_PATH * 2] = {}, longB[MAX_PATH * 2] = {};
  const DWORD na = GetLongPathNameW(a.c_str(), longA, MAX_PATH * 2);
  const DWORD nb = GetLongPathNameW(b.c_str(), longB, MAX_PATH * 2);
  // A length of 0 means the path could not be expanded, for instance because it no longer exists;
  // the spelling given is then compared as it is.
  const std::wstring x = na ? std::wstring(longA, na) : a, y = nb ? std::wstring(longB, nb) : b;
  return CompareStringOrdinal(x.c_str(), -1, y.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// A record-list item names an address in decimal; the 32-bit build writes it signed.
bool NamesAddress(const std::string& item, std::uint64_t address) {
  if (item == Decimal(address)) return true;
  // An address of 2147483664 (0x80000010) may be listed as -2147483632. Addresses above 32 bits
  // have no such second spelling and match in unsigned form alone.
  return address <= 0xFFFFFFFFull && item == std::to_string(static_cast<std::int32_t>(address));
}

}  // namespace

MainRoad::MainRoad(Report& report, RoadOptions options) : report_(report), options_(std::move(options)) {
  report_.SetSettle([this] { SettleForShot(); });
}

MainRoad::~MainRoad() {
  // The callback holds this, and wmain declares the report before the road, so the report outlives
  // the object and must let go of the callback here.
  report_.SetSettle(nullptr);
  decoy_.Reset();
  // Only what this run started goes: the helper, and the hosts that were not there before.
  if (helperProcess_ && IsRunning(helper_.dwProcessId)) Terminate(helper_.dwProcessId);
  for (DWORD host : NewHosts()) Terminate(host);
}

bool MainRoad::Walk() {
  // The file is examined before it is started, so a wrong version stops the walk with no process
  // launched.
  if (!options_.releaseVersion.empty()) {
    report_.Stage("program-files");
    if (!ProgramFiles(options_.helperPath, "the helper")) return false;
  }
  if (!StartHelper() || !StartWindow()) return false;
  {
    report_.Stage("host-file");
    // Start-up wrote the host into a new folder of its own under the temporary directory
    // and started it from there: it is the copy the helper carries.
    const std::wstring image = ImagePath(NewHosts().front());
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    hostFolder_ = FolderOf(image);
    if (NameOf(image) != kHostFile || NameOf(hostFolder_).rfind(L"lanche-", 0) != 0 ||
        !SamePath(FolderOf(hostFolder_), FolderOf(std::wstring(temp, n))))
      return report_.Fail("start-up's host runs from " + Narrow(image) + ", not from a folder of its own in " +
                          Narrow(std::wstring(temp, n)));
    report_.Note("start-up's host runs from " + Narrow(image));
    if (!options_.releaseVersion.empty() && !ProgramFiles(image, "the host written at start-up")) return false;
  }
  if (!Counters()) return false;
  // Quit needs 窗口_启动, which the hand-over destroys, so the short road leaves through Quit and the
  // full road through Close.
  if (options_.startUpOnly) return Quit();
  // The order is a chain of needs: PlantCodes reads the host_ that Embedding found, the patch and
  // restore checks read the addresses it planted, and Restart replaces the host, after which those
  // addresses mean nothing.
  return HandOver() && Embedding() && PlantCodes() && RunMenuCommand() && CheckPatched() && ShowRestoreList() &&
         Restore() && Restart() && Reacquire() && Close();
}

// --- helpers -------------------------------------------------------------------------------

bool MainRoad::HelperGone(std::string* why) const {
  // A zero wait asks for the state without blocking. The signalled handle decides, not the exit
  // code, and *why stays untouched while the helper runs; StartWindow and HandOver rely on that,
  // since they take a non-empty reason as failure.
  if (WaitForSingleObject(helper_.hProcess, 0) != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  GetExitCodeProcess(helper_.hProcess, &code);
  if (why) *why = "the helper ended with exit code " + std::to_string(code);
  return true;
}

// Windows shown or moved a moment ago may not have painted yet: ask for a full repaint and
// give the helper a moment to answer it.
void MainRoad::SettleForShot() const {
  // Either window may be null or already destroyed, depending on the stage. RedrawWindow without
  // RDW_UPDATENOW merely marks the area; the painting happens when the helper's own message loop
  // gets to it, hence the waits that follow.
  for (HWND w : {start_, main_})
    if (w && IsWindow(w)) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  if (helper_.hProcess) WaitForInputIdle(helper_.hProcess, 2000);
  Sleep(250);
}

// New means that the process id is not in hostsBefore_, so the answer is meaningful once
// StartHelper has filled that set. The list is taken afresh at each call and can be empty.
std::vector<DWORD> MainRoad::NewHosts() const {
  std::vector<DWORD> out;
  for (const ProcessEntry& p : ProcessesNamed(kHostFile))
    if (!hostsBefore_.count(p.id)) out.push_back(p.id);
  return out;
}

HWND MainRoad::StatusBox() const { return FindInGroup(main_, "辅助提示", L"Edit"); }

HWND MainRoad::RestoreList() const { return FindInGroup(main_, "双击还原", L"ListBox"); }

// Either of the two small caption-less buttons left of the status box turns the panels.
bool MainRoad::PressPanelCycle() {
  HWND best = nullptr;
  RECT bestRect{};
  for (HWND h : DirectChildren(main_)) {
    if (!IsClass(h, L"Button") || !TextOf(h).empty()) continue;
    const RECT r = RectIn(h, main_);
    // The empty caption and the size of 20 by 25 pixels are the marks that identify these buttons;
    // a change of layout in the helper has to be followed here.
    if (r.right - r.left != 20 || r.bottom - r.top != 25) continue;
    // Taking the topmost match makes repeated presses land on the same button, whatever order the
    // children are listed in.
    if (!best || r.top < bestRect.top) best = h, bestRect = r;
  }
  return best && ClickAndWait(best);
}

// Posts the command that the menu item would send, without opening the menu. True says that the
// message was queued, not that the command ran, so callers watch the status box or the windows for
// the effect.
bool MainRoad::ChooseMenu(const std::vector<std::string>& captions) {
  const UINT id = MainMenuCommandId(captions);
  if (!id) return false;
  return PostMessageW(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0) != 0;
}

// Stops at the first address that differs and describes it in *why. An empty address list would
// pass, which is why PlantCodes fails when it finds no copy of its text.
bool MainRoad::CodesRead(std::string_view code, std::string* why) const {
  ProcessReader host(host_);
  if (!host.ok()) {
    *why = "the host process " + std::to_string(host_) + " cannot be opened for reading";
    return false;
  }
  for (std::uint64_t at : codeAddresses_) {
    const auto bytes = host.Read(at, code.size());
    if (!bytes || *bytes != code) {
      *why = "address " + Decimal(at) + " holds " + (bytes ? Quote(*bytes) : std::string("nothing readable")) +
             ", not " + Quote(code);
      return false;
    }
  }
  return true;
}

// The file name alone is not enough, because a host from another run has the same name; the folder
// made at this run's start-up tells them apart.
bool MainRoad::OfThisRunsFile(DWORD process, std::string* why) const {
  const std::wstring image = ImagePath(process);
  if (NameOf(image) == kHostFile && SamePath(FolderOf(image), hostFolder_)) return true;
  *why = "process " + std::to_string(process) + " runs " + Quote(Narrow(image)) + ", not the host file in " +
         Quote(Narrow(hostFolder_));
  return false;
}

// Taken means destroyed or moved into another window: the parent of a top-level window is the
// desktop, and SetParent by the helper would change that.
bool MainRoad::DecoyLeftAlone(std::string* why) const {
  if (!IsWindow(decoy_.Get()) || GetAncestor(decoy_.Get(), GA_PARENT) != GetDesktopWindow()) {
    *why = "the other program's box titled " + Quote(Narrow(std::wstring(kDecoyTitle))) + " was taken";
    return false;
  }
  return true;
}

// Returns the process id of the embedded host, or 0 with the reason in *why. Restart calls it
// repeatedly with a short limit.
DWORD MainRoad::AwaitEmbedded(int milliseconds, std::string* why) {
  std::string status;
  HWND hostWindow = nullptr;
  const bool reported = WaitUntil(milliseconds, [&] {
    status = TextOf(StatusBox());
    // A reported failure ends the wait at once instead of using up the time; the check after the
    // wait turns it into a result of 0.
    if (!StartsWith(status, kEmbeddedPrefix)) return StartsWith(status, kEmbedFailedPrefix);
    // Cleared on each attempt, so a window seen earlier and gone since is not judged again.
    hostWindow = nullptr;
    for (HWND h : Descendants(main_))
      if (TextOf(h) == kHostTitle) hostWindow = h;
    // Descendants also reach deeper levels, so the parent is checked to make sure that the host
    // sits directly in 窗口_主.
    if (!hostWindow || GetAncestor(hostWindow, GA_PARENT) != main_) return false;
    const RECT at = RectIn(hostWindow, main_);
    return EqualRect(&kEmbeddedRect, &at) != FALSE;
  });
  if (!reported || !StartsWith(status, kEmbeddedPrefix) || !hostWindow) {
    *why = "no host embedded at (-1, -1) 950x590 in 窗口_主; the status box shows " + Quote(status);
    return 0;
  }
  const DWORD process = ProcessOf(hostWindow);
  if (!OfThisRunsFile(process, why) || !DecoyLeftAlone(why)) return 0;
  return process;
}

// --- the stages ----------------------------------------------------------------------------

// The version a player sees in the file's properties, and an icon for the file manager.
bool MainRoad::ProgramFiles(const std::wstring& file, std::string_view what) {
  const std::string product = VersionString(file, L"ProductVersion");
  const std::string fileVersion = VersionString(file, L"FileVersion");
  if (product != options_.releaseVersion || fileVersion != options_.releaseVersion)
    return report_.Fail(std::string(what) + " carries version " + Quote(product) + "/" + Quote(fileVersion) +
                        ", not the release " + Quote(options_.releaseVersion));
  const int icons = IconCount(file);
  if (icons < 1) return report_.Fail(std::string(what) + " has no icon");
  report_.Note(std::string(what) + ": version " + product + ", " + Quote(VersionString(file, L"FileDescription")) +
               ", " + std::to_string(icons) + " icon");
  return true;
}

bool MainRoad::StartHelper() {
  report_.Stage("start-helper");
  // Windows are found by title later on, so one left open by another run could be mistaken for
  // this run's.
  if (FindTopLevel(kStartTitle) || FindTopLevel(kMainTitle))
    return report_.Fail("a helper window from another run is open in this Wine prefix");
  // Must come before CreateProcessW; a host started by the helper would otherwise be counted among
  // the old ones and NewHosts would leave it out.
  for (const ProcessEntry& p : ProcessesNamed(kHostFile)) hostsBefore_.insert(p.id);
  // Another program's box naming the host, as a crash report would show it: on top from the
  // start, it must never be embedded or taken for the host.
  decoy_.Reset(CreateWindowExW(0, L"STATIC", std::wstring(kDecoyTitle).c_str(), WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                               700, 600, 360, 120, nullptr, nullptr, nullptr, nullptr));
  if (!decoy_) return report_.Fail("cannot make the decoy box");

  std::wstring folder = options_.helperPath.substr(0, options_.helperPath.find_last_of(L"\\/"));
  // The quotes keep a path with spaces together as one argument. CreateProcessW may write into the
  // command line, so it gets the string's own buffer and not a constant.
  std::wstring commandLine = L"\"" + options_.helperPath + L"\"";
  if (!options_.helperArguments.empty()) commandLine += L" " + options_.helperArguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(options_.helperPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &helper_))
    return report_.Fail("cannot start " + Narrow(options_.helperPath) + " (error " +
                        std::to_string(GetLastError()) + ")");
  // helperProcess_ owns the handle from here on; helper_.hProcess remains as a plain copy for the
  // waits and exit code queries.
  helperProcess_.Reset(helper_.hProcess);
  // The thread handle is not needed, so it is moved into a local owner that closes it on return,
  // and the field is left null.
  const win::Handle thread(std::exchange(helper_.hThread, nullptr));
  report_.Note("helper process " + std::to_string(helper_.dwProcessId) + " started in " + Narrow(folder));
  return true;
}

bool MainRoad::StartWindow() {
  report_.Stage("start-window");
  bool asked = false;
  HWND answered = nullptr;  // goes on being found for a moment while it closes
  std::string why;
  // The wait ends with true both on success and on a finding that makes going on pointless; a
  // non-empty why tells the two apart afterwards.
  const bool shown = WaitUntil(40000, [&] {
    if (HWND box = FindMessageBox(kGroupQuestionTitle); box && box != answered) {
      if (!options_.expectGroupQuestion) {
        why = "start-up asked the group question, but this build has no group link";
        return true;
      }
      const std::string text = MessageBoxText(box);
      if (text != kGroupQuestion) {
        why = "the group question reads " + Quote(text);
        return true;
      }
      // A box with a handle other than the answered one gets this far, so a second question is
      // told from the first one still closing.
      if (asked) {
        why = "start-up asked the group question twice";
        return true;
      }
      report_.Shot("group-question");
      asked = true;
      answered = box;
      AnswerMessageBox(box, IDNO);  // no link opened; every other step must still run
      return false;
    }
    // Seeing 窗口_主 alone means that the start window was skipped, which waiting longer would not
    // mend.
    if (FindTopLevel(kMainTitle) && !FindTopLevel(kStartTitle)) {
      why = "窗口_主 opened without 窗口_启动 (the helper does not begin with its start window)";
      return true;
    }
    if (HelperGone(&why)) return true;
    start_ = FindTopLevel(kStartTitle);
    // Both are required: the visible window shows that the interface is up, the new process that
    // start-up ran to its end. Walk then takes the first new host.
    return Visible(start_) && !NewHosts().empty();  // the last step of start-up starts the host
  });
  if (!why.empty()) return report_.Fail(why);
  if (!shown) {
    if (!Visible(start_)) return report_.Fail("窗口_启动 did not appear within 40 s");
    return report_.Fail("窗口_启动 is shown but start-up started no game host within 40 s");
  }
  if (options_.expectGroupQuestion && !asked) return report_.Fail("start-up did not ask the group question");
  report_.Note(asked ? "group question answered No" : "no group question (no group link in this build)");
  report_.Note("start-up started host process " + std::to_string(NewHosts().front()));
  return true;
}

bool MainRoad::Counters() {
  report_.Stage("counters");
  // The first caption ends in an ASCII colon and the second in a full-width one, as the helper
  // spells them.
  HWND today = FindInGroup(start_, "今天使用人数:", L"Edit");
  HWND total = FindInGroup(start_, "使用人数：", L"Edit");
  if (!today || !total) return report_.Fail("the two counter boxes of 窗口_启动 were not found");
  const std::string todayText = TextOf(today);
  const std::string totalText = TextOf(total);
  report_.Note("counters show " + Quote(todayText) + " and " + Quote(totalText));
  // Taken before the comparisons, so a run that fails on a wrong counter still has its picture.
  report_.Shot("start-window");
  // Without an expected text the counter is noted but not compared.
  if (options_.today && todayText != *options_.today)
    return report_.Fail("today's counter shows " + Quote(todayText) + ", expected " + Quote(*options_.today));
  if (options_.total && totalText != *options_.total)
    return report_.Fail("the total counter shows " + Quote(totalText) + ", expected " + Quote(*options_.total));
  return true;
}

bool MainRoad::HandOver() {
  report_.Stage("hand-over");
  HWND button = FindButton(start_, "开启辅助");
  if (!button) return report_.Fail("no button \"开启辅助\" on 窗口_启动");
  // Read before the click, because the click leads to a second host; the id is what later
  // separates the two hosts' windows.
  const DWORD firstHost = NewHosts().front();
  const ULONGLONG clicked = GetTickCount64();
  ULONGLONG mainAt = 0, hostWindowAt = 0;
  Click(button);
  std::string why;
  // The helper takes the window it sends host commands to when 窗口_主 is created; which
  // host's window that is depends on whether the second host has made its window by then.
  const bool done = WaitUntil(20000, [&] {
    if (HelperGone(&why)) return true;
    main_ = FindTopLevel(kMainTitle);
    if (main_ && !mainAt) mainAt = GetTickCount64();
    // Keeps the time of the first sighting. A window of firstHost does not count, since the race
    // is about the second host.
    if (!hostWindowAt) {
      HWND w = FindTopLevel(kHostTitle);
      if (w && ProcessOf(w) != firstHost) hostWindowAt = GetTickCount64();
    }
    return Visible(main_) && !IsWindow(start_) && hostWindowAt;
  }, 5);
  // Times are counted from the click: a click at tick 1000 and a window at 1180 give 180 ms. The
  // text is kept in a member because PlantCodes quotes it when its payload does not arrive.
  handOverRace_ = "after \"开启辅助\" 窗口_主 came at " + std::to_string(mainAt - clicked) + " ms, the second host's window " +
                  (hostWindowAt ? "at " + std::to_string(hostWindowAt - clicked) + " ms" : std::string("never"));
  report_.Note(handOverRace_);
  if (!why.empty()) return report_.Fail(why);
  if (!done) {
    if (!Visible(main_)) return report_.Fail("窗口_主 did not open within 20 s of \"开启辅助\"");
    return report_.Fail("窗口_主 is open but 窗口_启动 was not destroyed");
  }
  if (!GetMenu(main_)) return report_.Fail("窗口_主 has no menu bar");
  return true;
}

bool MainRoad::Embedding() {
  report_.Stage("embedding");
  std::string status;
  const bool reported = WaitUntil(40000, [&] {
    HWND box = StatusBox();
    status = box ? TextOf(box) : std::string();
    // Either outcome ends the wait, so a reported failure shows up with its own text instead of
    // after 40 seconds.
    return StartsWith(status, kEmbeddedPrefix) || StartsWith(status, kEmbedFailedPrefix);
  });
  if (!StatusBox()) return report_.Fail("the status box of 窗口_主 (group \"辅助提示\") was not found");
  if (!reported) return report_.Fail("no embedding status within 40 s; the status box shows " + Quote(status));
  // Its first line; a machine without the Flash player (Wine here) is told so on the next.
  const std::string embedded = status.substr(0, status.find("\r\n"));
  // With a single line, find gives npos and the whole status is taken. The time in the middle is
  // free, so the two ends are checked.
  if (!StartsWith(embedded, kEmbeddedPrefix) || !EndsWith(embedded, "秒"))
    return report_.Fail("the embedding status reads " + Quote(status));
  report_.Note("status: " + Quote(status));

  HWND hostWindow = nullptr;
  for (HWND h : Descendants(main_))
    if (TextOf(h) == kHostTitle) hostWindow = h;
  if (!hostWindow) return report_.Fail("no window titled \"岚澈_内嵌窗口\" inside 窗口_主");
  if (GetAncestor(hostWindow, GA_PARENT) != main_) return report_.Fail("the host window is not a child of 窗口_主");
  // The position is asked for without waiting on the host; it follows shortly.
  WaitUntil(5000, [&] {
    const RECT at = RectIn(hostWindow, main_);
    return EqualRect(&at, &kEmbeddedRect) != FALSE;
  });
  // The wait's result is dropped and the rectangle measured again, so that a failure can name the
  // position actually found.
  const RECT r = RectIn(hostWindow, main_);
  if (!EqualRect(&r, &kEmbeddedRect)) {
    char text[96];
    std::snprintf(text, sizeof text, "the host window sits at (%ld, %ld) %ldx%ld, not (-1, -1) 950x590", r.left,
                  r.top, r.right - r.left, r.bottom - r.top);
    return report_.Fail(text);
  }
  if (!IsWindowVisible(hostWindow)) return report_.Fail("the embedded host window is not visible");
  host_ = ProcessOf(hostWindow);
  std::string why;
  if (!OfThisRunsFile(host_, &why) || !DecoyLeftAlone(&why)) return report_.Fail(why);

  // The hand-over started a second host; closing 窗口_启动 ended the older one.
  const bool single = WaitUntil(10000, [&] { return NewHosts().size() == 1; });
  const auto hosts = NewHosts();
  if (!single) return report_.Fail(std::to_string(hosts.size()) + " host processes run after the hand-over, not 1");
  // One process could still be the wrong one: this catches the older host surviving while the
  // window belongs to another process.
  if (hosts.front() != host_)
    return report_.Fail("the embedded window belongs to process " + std::to_string(host_) +
                        ", but the running host is " + std::to_string(hosts.front()));
  report_.Note("host process " + std::to_string(host_) + " embedded at (-1, -1) 950x590");
  report_.Shot("embedded");
  return true;
}

bool MainRoad::PlantCodes() {
  report_.Stage("plant-codes");
  HWND group = FindByText(main_, "网页跳转");
  if (!group) return report_.Fail("no group \"网页跳转\" in 窗口_主");
  // Each press turns to another panel, so the group may need several; the visibility test, not the
  // outcome of the wait inside, decides whether to press again.
  for (int press = 0; press < 3 && !IsWindowVisible(group); ++press) {
    if (!PressPanelCycle()) return report_.Fail("the panel cycle button of 窗口_主 was not found");
    WaitUntil(3000, [&] { return IsWindowVisible(group) != FALSE; });
  }
  if (!IsWindowVisible(group)) return report_.Fail("the panel cycle never showed the group \"网页跳转\"");
  HWND address = FindInGroup(main_, "网页跳转", L"Edit");
  HWND jump = FindButton(group, "跳转");
  if (!address || !jump) return report_.Fail("the address box or the button \"跳转\" of \"网页跳转\" is missing");

  // A marker nobody else writes, then the codes the command looks for.
  char marker[48];
  // The longest result is 43 characters (11 of prefix, 10 and 20 digits, a dash and a colon),
  // which fits the 48 with its terminator.
  std::snprintf(marker, sizeof marker, "lanche-e2e-%lu-%llu:", GetCurrentProcessId(),
                static_cast<unsigned long long>(GetTickCount64()));
  payload_ = marker;
  for (int i = 0; i < kPlantedCodes; ++i) payload_ += std::string(kSearchCode) + ";";
  if (!SetTextOf(address, payload_)) return report_.Fail("the address box did not take the text");
  // The send to the host is synchronous, so the payload is there once the click returns.
  if (!ClickAndWait(jump)) return report_.Fail("the button \"跳转\" did not answer");
  // The host may hold the text in several buffers. They are looked up now because the full payload
  // no longer matches once the command has replaced its codes.
  payloadCopies_ = ProcessReader(host_).FindAll(payload_);
  if (payloadCopies_.empty())
    return report_.Fail("the address sent with \"跳转\" never reached the embedded host (process " +
                        std::to_string(host_) + "): the helper sends host commands to the window it found when 窗口_主 " +
                        "was created, which is the older host's (ended at the hand-over) when " + handOverRace_);
  // Codes start after the marker and lie five bytes apart, four for the code and one for the
  // semicolon. A copy at 1000 with a 19-byte marker gives 1019, 1024, 1029 and 1034; two copies
  // give eight addresses.
  for (std::uint64_t copy : payloadCopies_)
    for (int i = 0; i < kPlantedCodes; ++i)
      codeAddresses_.push_back(copy + std::string_view(marker).size() + i * (kSearchCode.size() + 1));
  report_.Note("planted " + Quote(payload_) + ": " + std::to_string(payloadCopies_.size()) +
               " copies in the host, first at " + Decimal(payloadCopies_.front()));
  report_.Shot("planted");
  return true;
}

bool MainRoad::RunMenuCommand() {
  report_.Stage("menu-command");
  // The command takes milliseconds; the watcher's read must already be waiting when it starts.
  TextWatcher status(StatusBox());
  // Two reads show that the watcher is going round before the command is posted; otherwise the
  // short-lived running text could be missed.
  if (!WaitUntil(5000, [&] { return status.Reads() >= 2; }, 1)) return report_.Fail("the status box cannot be read");
  const ULONGLONG began = GetTickCount64();
  if (!ChooseMenu(kPatchCommand))
    return report_.Fail("the menu walk 物品修改 > 合成 > 紫金铃铛 > 道具 > 石头 > 三级生命石 reached no command");
  const bool done = WaitUntil(60000, [&] { return status.HasSeen(std::string(kDoneText)); }, 1);
  const ULONGLONG took = GetTickCount64() - began;
  const auto seen = status.Seen();
  std::string texts;
  for (const std::string& t : seen) texts += (texts.empty() ? "" : " | ") + Quote(t);
  // Noted before the checks below, so a failed stage still shows which texts came.
  report_.Note("status texts in order: " + texts);
  if (!done) return report_.Fail("the done text did not come within 60 s");
  report_.Note("done after " + std::to_string(took) + " ms, " + std::to_string(status.Reads()) + " reads");
  report_.Shot("patched");
  const auto running = std::find(seen.begin(), seen.end(), kRunningText);
  if (running == seen.end()) return report_.Fail("the running text " + Quote(kRunningText) + " was never shown");
  // The two texts must be neighbours: running then done passes, while running, another text, then
  // done fails. The end is tested first so that the next element exists.
  if (running + 1 == seen.end() || *(running + 1) != kDoneText)
    return report_.Fail("the done text did not follow the running text");
  return true;
}

bool MainRoad::CheckPatched() {
  report_.Stage("memory-replaced");
  HWND list = RestoreList();
  if (!list) return report_.Fail("the restore list (group \"双击还原\") was not found");
  const auto items = ListItems(list);
  if (items.empty() || items.back() != kRestoreCaption)
    return report_.Fail("the restore list does not end with " + Quote(kRestoreCaption) + " (" +
                        std::to_string(items.size()) + " items)");

  std::string why;
  // First the planted addresses are checked one by one, then the host is searched for leftovers,
  // so a code missed outside the planted text fails the stage too.
  if (!CodesRead(kReplaceCode, &why)) return report_.Fail(why);
  ProcessReader host(host_);
  const auto left = host.FindAll(kSearchCode);
  report_.Note(std::to_string(codeAddresses_.size()) + " planted codes read \"sms3\" in the host; \"zjld\" left anywhere in it: " +
               std::to_string(left.size()));
  if (!left.empty()) return report_.Fail("\"zjld\" is still in the host's memory at " + Decimal(left.front()));

  // The hit addresses went into one of 窗口_主's hidden record lists.
  for (HWND h : Descendants(main_)) {
    if (h == list || !IsClass(h, L"ListBox")) continue;
    const auto recorded = ListItems(h);
    // Extra items are allowed, because the command may also have hit codes that were not planted;
    // what counts is that no planted address is missing. An empty list is ruled out.
    const bool all = !recorded.empty() && std::all_of(codeAddresses_.begin(), codeAddresses_.end(), [&](auto at) {
      return std::any_of(recorded.begin(), recorded.end(), [&](const std::string& s) { return NamesAddress(s, at); });
    });
    if (all) {
      std::string addresses;
      for (const std::string& item : recorded) addresses += " " + item;
      report_.Note("a hidden record list holds all " + std::to_string(codeAddresses_.size()) +
                   " replaced addresses; its items:" + addresses);
      return true;
    }
  }
  return report_.Fail("no record list of 窗口_主 holds the replaced addresses");
}

// The restore list is on the panel the cycle hid; a player brings it back with the cycle,
// the panel item "人物锁定" and the cycle again.
bool MainRoad::ShowRestoreList() {
  report_.Stage("show-restore-list");
  HWND list = RestoreList();
  if (!IsWindowVisible(list)) {
    HWND group = FindByText(main_, "网页跳转");
    HWND classChange = FindByText(main_, "人物一键转职");
    PressPanelCycle();
    // Each step acts on the panels as they stand, so the previous change is awaited first. The
    // results of these steps are not checked one by one; the visibility test at the end decides.
    WaitUntil(3000, [&] { return IsWindowVisible(classChange) && !IsWindowVisible(group); });
    ChooseMenu(kCharacterLockCommand);
    WaitUntil(3000, [&] { return IsWindowVisible(group) != FALSE; });
    PressPanelCycle();
    WaitUntil(3000, [&] { return IsWindowVisible(list) != FALSE; });
  }
  if (!IsWindowVisible(list)) return report_.Fail("the restore list could not be brought into view");
  report_.Shot("restore-list");
  return true;
}

bool MainRoad::Restore() {
  report_.Stage("restore");
  HWND list = RestoreList();
  const auto before = ListItems(list);
  // CheckPatched has established that the last item is the one this run added. An empty list gives
  // -1, which the test against the top index turns into a failure.
  const int item = static_cast<int>(before.size()) - 1;
  DWORD_PTR height = 0, top = 0;
  // Sent with a time limit so that a hung helper cannot hold up the driver; if no answer comes,
  // the height stays 0 and the stage fails.
  SendMessageTimeoutW(list, LB_GETITEMHEIGHT, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &height);
  SendMessageTimeoutW(list, LB_GETTOPINDEX, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &top);
  if (height == 0 || static_cast<int>(top) > item) return report_.Fail("the restore item is not in view");
  // A double-click as the mouse makes it: down, up, double-click, up on the item.
  const LPARAM at = MAKELPARAM(10, (item - static_cast<int>(top)) * static_cast<int>(height) + height / 2);
  // The point is the middle of the item's row: item 2 with top index 0 and height 16 gives y = 2 *
  // 16 + 8 = 40. The messages are posted in this order, so the list handles them as it would
  // queued mouse input.
  PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);
  PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);

  HWND box = StatusBox();
  std::string status;
  const bool done = WaitUntil(60000, [&] {
    status = TextOf(box);
    return status == kRestoredText;
  });
  if (!done) return report_.Fail("the restore did not report success within 60 s; the status box shows " + Quote(status));
  std::string why;
  // The success text is not taken on trust: the original code must be back at each noted address,
  // and the list must be one item shorter.
  if (!CodesRead(kSearchCode, &why)) return report_.Fail("after the restore " + why);
  if (ListItems(list).size() != before.size() - 1) return report_.Fail("the restore item is still in the list");
  report_.Note("all " + std::to_string(codeAddresses_.size()) + " addresses read \"zjld\" again; status " +
               Quote(status));
  report_.Shot("restored");
  return true;
}

// "窗口重启": the host ends and the same file starts again, embedded like the first.
bool MainRoad::Restart() {
  report_.Stage("restart");
  const DWORD before = host_;
  const std::string statusBefore = TextOf(StatusBox());
  if (!ChooseMenu(kRestartCommand)) return report_.Fail("the menu walk 辅助管理 > 窗口重启 reached no command");
  std::string why;
  DWORD restarted = 0;
  const bool done = WaitUntil(40000, [&] {
    if (HelperGone(&why)) return true;
    // Nothing is judged until the status changes, so the text of an earlier command is not read as
    // the answer to this one.
    if (TextOf(StatusBox()) == statusBefore) return false;
    // The short limit lets the outer wait come round often enough to notice a helper that has
    // ended.
    restarted = AwaitEmbedded(100, &why);
    return restarted != 0 && restarted != before;
  });
  if (!done || restarted == 0 || restarted == before) return report_.Fail("after 窗口重启: " + why);
  if (IsRunning(before)) return report_.Fail("the host before 窗口重启 (" + std::to_string(before) + ") still runs");
  // Reacquire and Close go by host_, so it must name the new process from here on.
  host_ = restarted;
  report_.Note("窗口重启 ended host " + std::to_string(before) + " and embedded host " + std::to_string(host_) +
               ", started from " + Narrow(ImagePath(host_)));
  report_.Shot("restarted");
  return true;
}

// "句柄重拾": the host found again is the embedded one of this run's file.
bool MainRoad::Reacquire() {
  report_.Stage("reacquire");
  if (!ChooseMenu(kReacquireCommand)) return report_.Fail("the menu walk 辅助管理 > 句柄重拾 reached no command");
  std::string status;
  // The assignment inside the condition keeps the last text read, which the failure message and
  // the exact check below use.
  if (!WaitUntil(10000, [&] { return StartsWith(status = TextOf(StatusBox()), kReacquiredPrefix); }))
    return report_.Fail("句柄重拾 did not report success; the status box shows " + Quote(status));
  // For host 312 the status must end in exactly 312; the prefix alone would also accept the id of
  // another process.
  if (status != std::string(kReacquiredPrefix) + std::to_string(host_))
    return report_.Fail("句柄重拾 reports " + Quote(status) + ", not the embedded host " + std::to_string(host_));
  std::string why;
  if (!OfThisRunsFile(host_, &why) || !DecoyLeftAlone(&why)) return report_.Fail(why);
  report_.Note("status: " + Quote(status));
  return true;
}

bool MainRoad::Close() {
  report_.Stage("close");
  const std::string statusBefore = TextOf(StatusBox());
  // Cancel comes first because OK ends the helper; the second round closes the window that the
  // first has shown to survive.
  for (int answer : {IDCANCEL, IDOK}) {
    // Posted, since the close box is modal and a sent message could keep the driver waiting before
    // it can answer.
    PostMessageW(main_, WM_SYSCOMMAND, SC_CLOSE, 0);
    HWND box = nullptr;
    if (!WaitUntil(10000, [&] { return (box = FindMessageBox(kCloseTitle)) != nullptr; }))
      return report_.Fail("closing 窗口_主 showed no box titled " + Quote(kCloseTitle));
    const std::string text = MessageBoxText(box);
    if (text != kCloseQuestion) return report_.Fail("the close box reads " + Quote(text));
    if (answer == IDCANCEL) report_.Shot("close-box");
    AnswerMessageBox(box, answer);
    if (!WaitUntil(10000, [&] { return !IsWindow(box); })) return report_.Fail("the close box did not go away");
    if (answer == IDCANCEL) {
      // Here the wait running out is the good case: the window must last the 500 ms, still be
      // visible and show the same status.
      if (!WaitUntil(500, [&] { return !IsWindow(main_); }) && Visible(main_) && TextOf(StatusBox()) == statusBefore)
        continue;
      return report_.Fail("Cancel in the close box did not keep 窗口_主 as it was");
    }
  }
  std::string why;
  // Both are needed: the window can be gone while the process is still shutting down.
  if (!WaitUntil(15000, [&] { return !IsWindow(main_) && HelperGone(&why); }))
    return report_.Fail(IsWindow(main_) ? "窗口_主 is still open after OK" : "the helper process did not end after 窗口_主 closed");
  DWORD code = 0;
  GetExitCodeProcess(helper_.hProcess, &code);
  if (code != 0) return report_.Fail("the helper ended with exit code " + std::to_string(code));
  // The helper never terminates the host; its window went with 窗口_主, and the host ends
  // with its window.
  WaitUntil(5000, [&] { return !IsRunning(host_); });
  // A host that still runs is noted and does not fail the stage; the folder check below does
  // count.
  report_.Note(std::string("窗口_主 closed after OK, the helper ended with code 0; the host ") +
               (IsRunning(host_) ? "still runs" : "ended with its window"));
  if (GetFileAttributesW(hostFolder_.c_str()) != INVALID_FILE_ATTRIBUTES)
    return report_.Fail("the host's folder " + Narrow(hostFolder_) + " is still there after the helper ended");
  report_.Shot("closed");
  return true;
}

// "退出辅助": Cancel leaves 窗口_启动 as it was, OK ends the helper at once with code 0.
bool MainRoad::Quit() {
  report_.Stage("quit");
  HWND button = FindButton(start_, "退出辅助");
  if (!button) return report_.Fail("no button \"退出辅助\" on 窗口_启动");
  for (int answer : {IDCANCEL, IDOK}) {
    // Clicked anew in each round, because Cancel closes the box and leaves the button ready for
    // use.
    Click(button);
    HWND box = nullptr;
    if (!WaitUntil(10000, [&] { return (box = FindMessageBox(kQuitTitle)) != nullptr; }))
      return report_.Fail("\"退出辅助\" showed no box titled " + Quote(kQuitTitle));
    const std::string text = MessageBoxText(box);
    if (text != kQuitQuestion) return report_.Fail("the quit box reads " + Quote(text));
    if (answer == IDCANCEL) report_.Shot("quit-box");
    AnswerMessageBox(box, answer);
    // After OK the box is not waited for by itself, since it goes with the helper, whose end is
    // awaited below.
    if (answer == IDCANCEL) {
      if (!WaitUntil(10000, [&] { return !IsWindow(box); })) return report_.Fail("the quit box did not go away");
      // The window must stay for the whole 500 ms and be visible afterwards; vanishing late or
      // being merely hidden both fail.
      if (WaitUntil(500, [&] { return !IsWindow(start_); }) || !Visible(start_))
        return report_.Fail("Cancel in the quit box did not keep 窗口_启动");
    }
  }
  std::string why;
  if (!WaitUntil(10000, [&] { return HelperGone(&why); })) return report_.Fail("the helper did not end after OK");
  DWORD code = 0;
  GetExitCodeProcess(helper_.hProcess, &code);
  if (code != 0) return report_.Fail("the helper ended with exit code " + std::to_string(code));
  // Failing to get attributes is read as the folder being gone, which is the outcome wanted here.
  if (GetFileAttributesW(hostFolder_.c_str()) != INVALID_FILE_ATTRIBUTES)
    return report_.Fail("the host's folder " + Narrow(hostFolder_) + " is still there after \"退出辅助\"");
  report_.Note("\"退出辅助\": Cancel kept 窗口_启动, OK ended the helper with code 0 and removed the host's folder");
  return true;
}

}  // namespace e2e
