/*
 * Drives the helper program from outside, through its windows, to check that a key bound to a
 * command survives a restart. Walk binds Ctrl+F9 in a first run, closes the helper, starts it
 * again, and then types the key once with the helper in front and once with another window in
 * front. Start fills process_ and main_, which the later steps rely on, and Close empties them
 * again. The waits are bounded, and a step that fails ends the walk with a message in the report.
 */
#include "e2e/driver/HotKeyRoad.h"

#include <shlobj.h>
#include <commctrl.h>

#include <string_view>

#include "e2e/driver/MessageBoxes.h"
#include "e2e/driver/Poll.h"
#include "e2e/driver/Text.h"
#include "e2e/driver/TextWatcher.h"
#include "e2e/driver/WindowQuery.h"
#include "menu/CommandIds.h"
#include "menu/MenuActions.h"

namespace e2e {
namespace {

constexpr std::string_view kMainTitle = "岚澈_造梦西游3辅助";
constexpr std::string_view kFinderTitle = "查找功能";
constexpr std::string_view kSettingsTitle = "快捷键设置";
constexpr std::string_view kCloseTitle = "辅助关闭提示";
constexpr std::string_view kCommandShown = "宠物修改 › 精灵 › 修改帮助";
constexpr wchar_t kFinderKeysClass[] = L"LancheFinderKeys";
constexpr WORD kOpenFinder = 1;

std::string HelpText() {
  for (const menu::HelpItem& item : menu::HelpItems())
    if (item.id == menu::CommandId::HelpSprite) return std::string(item.text);
  return {};
}

// Ctrl+F9 as the keyboard gives it, to whoever is in front.
void TypeControlF9() {
  INPUT input[4]{};
  // Pressed in order and released in reverse: the first two entries are Ctrl and F9 going down,
  // the last two F9 and Ctrl coming up.
  const WORD keys[4] = {VK_CONTROL, VK_F9, VK_F9, VK_CONTROL};
  for (int i = 0; i < 4; ++i) {
    input[i].type = INPUT_KEYBOARD;
    input[i].ki.wVk = keys[i];
    input[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  SendInput(4, input, sizeof(INPUT));
}

HWND ChildOfClass(HWND parent, const wchar_t* windowClass) {
  for (HWND child : Descendants(parent))
    if (IsClass(child, windowClass)) return child;
  return nullptr;
}

HWND ChildStartingWith(HWND parent, std::string_view prefix) {
  for (HWND child : Descendants(parent))
    if (TextOf(child).starts_with(prefix)) return child;
  return nullptr;
}

// Empty when the application data folder cannot be found; RemoveSettings then deletes nothing.
std::wstring SettingsFile() {
  wchar_t appData[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) return {};
  return std::wstring(appData) + L"\\岚澈造梦西游辅助\\hotkeys.ini";
}

// Another program's window, to be in front.
LRESULT CALLBACK OtherWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

HotKeyRoad::HotKeyRoad(Report& report, std::wstring helperPath)
    : report_(report), helperPath_(std::move(helperPath)) {}

HotKeyRoad::~HotKeyRoad() {
  // A wait of 0 ms only asks whether the process still runs. After a completed Close process_ is
  // empty; after a failed step the helper is ended here, so that its window does not stop the next
  // run in Start.
  if (process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.Get(), 1);
  RemoveSettings();
}

void HotKeyRoad::RemoveSettings() const {
  const std::wstring file = SettingsFile();
  if (!file.empty()) DeleteFileW(file.c_str());
}

HWND HotKeyRoad::StatusBox() const { return FindInGroup(main_, "辅助提示", L"Edit"); }

// The settings go first, so that a binding left by an earlier run cannot pass for the one made
// here. They are not removed between the two starts, as the second run has to read what the first
// one saved. The first step to give false skips the rest.
bool HotKeyRoad::Walk() {
  RemoveSettings();
  return Start("start") && Bind() && Close() && Start("start-again") && KeyRuns() && KeyElsewhere() && Close();
}

bool HotKeyRoad::Start(std::string_view stage) {
  report_.Stage(stage);
  // Windows are found by title alone, so a second helper could be mistaken for the one started
  // here.
  if (FindTopLevel(kMainTitle)) return report_.Fail("a helper window from another run is open in this Wine prefix");
  const std::wstring folder = helperPath_.substr(0, helperPath_.find_last_of(L"\\/"));
  std::wstring commandLine = L"\"" + helperPath_ + L"\" --show 窗口_主";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant. The path is quoted there because it may contain spaces.
  if (!CreateProcessW(helperPath_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &started))
    return report_.Fail("cannot start " + Narrow(helperPath_) + " (error " + std::to_string(GetLastError()) + ")");
  process_.Reset(started.hProcess);
  CloseHandle(started.hThread);
  // The condition also stores the window in main_. The status box must exist too, as the key steps
  // read the command's result from it.
  if (!WaitUntil(20000, [&] { return (main_ = FindTopLevel(kMainTitle)) != nullptr && StatusBox(); }))
    return report_.Fail("窗口_主 did not open");
  report_.Note("helper process " + std::to_string(started.dwProcessId) + " shows 窗口_主");
  return true;
}

bool HotKeyRoad::Bind() {
  // Follows the way a user takes: finder, search text, shortcut button, key, confirm.
  report_.Stage("bind");
  // Ctrl+F as the finder's accelerator gives it.
  HWND keys = FindWindowExW(HWND_MESSAGE, nullptr, kFinderKeysClass, nullptr);
  // A message-only window is not among the ordinary top-level windows, so it is looked up by class
  // under HWND_MESSAGE.
  if (!keys) return report_.Fail("the helper has no finder keys window");
  PostMessageW(keys, WM_COMMAND, kOpenFinder, 0);
  HWND finder = nullptr;
  if (!WaitUntil(5000, [&] { return (finder = FindTopLevel(kFinderTitle)) && IsWindowVisible(finder); }))
    return report_.Fail("the finder did not open");
  HWND edit = ChildOfClass(finder, L"Edit");
  if (!edit || !SetTextOf(edit, "精灵 修改帮助")) return report_.Fail("cannot type into the finder");
  HWND bind = FindButton(finder, "快捷键…");
  if (!bind) return report_.Fail("the finder has no button \"快捷键…\"");
  Click(bind);
  HWND settings = nullptr;
  if (!WaitUntil(5000, [&] { return (settings = FindTopLevel(kSettingsTitle)) && IsWindowVisible(settings); }))
    return report_.Fail("the finder's button opened no window " + std::string(kSettingsTitle));
  // Makes sure that the finder handed over the intended command before a key is bound to it.
  if (!FindByText(settings, kCommandShown)) return report_.Fail("the window does not show " + std::string(kCommandShown));
  HWND keyControl = ChildOfClass(settings, HOTKEY_CLASSW);
  if (!keyControl) return report_.Fail("the window has no hot key control");
  DWORD_PTR result = 0;
  // The control takes the virtual key in the low byte and the modifiers in the high byte: F9
  // (0x78) with Ctrl (0x02) gives 0x0278. The timeout keeps a hung helper from blocking the walk.
  SendMessageTimeoutW(keyControl, HKM_SETHOTKEY, MAKEWORD(VK_F9, HOTKEYF_CONTROL), 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                      &result);
  HWND set = FindButton(settings, "设置");
  if (!set || !ClickAndWait(set)) return report_.Fail("cannot press \"设置\"");
  if (!WaitUntil(5000, [&] { return ChildStartingWith(settings, "快捷键设置成功") != nullptr; })) {
    // The shorter prefix also matches messages other than the success, so the report can quote
    // what the window said.
    HWND refused = ChildStartingWith(settings, "快捷键");
    return report_.Fail("the binding was not made: " + (refused ? TextOf(refused) : std::string("no word")));
  }
  report_.Note("bound Ctrl+F9: " + TextOf(ChildStartingWith(settings, "快捷键设置成功")));
  report_.Shot("hotkeys-bound");
  PostMessageW(settings, WM_CLOSE, 0, 0);
  return true;
}

bool HotKeyRoad::Close() {
  report_.Stage("close");
  // Posted, not sent: the helper answers with a message box, and a sent message could hold this
  // thread until that box is closed, which is this thread's own task.
  PostMessageW(main_, WM_SYSCOMMAND, SC_CLOSE, 0);
  HWND box = nullptr;
  if (!WaitUntil(10000, [&] { return (box = FindMessageBox(kCloseTitle)) != nullptr; }))
    return report_.Fail("closing 窗口_主 showed no box titled " + std::string(kCloseTitle));
  AnswerMessageBox(box, IDOK);
  if (WaitForSingleObject(process_.Get(), 15000) != WAIT_OBJECT_0) return report_.Fail("the helper did not end");
  // Emptied only once the process has ended; on a failure above, the destructor still has the
  // handle to end it with.
  process_.Reset();
  main_ = nullptr;
  return true;
}

bool HotKeyRoad::KeyRuns() {
  report_.Stage("key-in-front");
  const std::string help = HelpText();
  SetForegroundWindow(main_);
  if (!WaitUntil(5000, [&] { return GetForegroundWindow() == main_; })) return report_.Fail("窗口_主 did not come to the front");
  // The helper holds the key while it is in front (its watcher looks several times a second).
  if (!WaitUntil(5000, [] {
        // Registering a combination fails while another program holds it, so failure is the sign
        // waited for. A registration that succeeds is undone at once, or this probe itself would
        // keep the key from the helper.
        if (!RegisterHotKey(nullptr, 1, MOD_CONTROL, VK_F9)) return true;
        UnregisterHotKey(nullptr, 1);
        return false;
      }))
    return report_.Fail("the helper in front did not take Ctrl+F9 after the restart");
  // Emptied, and the watcher set up, before the key is typed, so that the help text seen
  // afterwards comes from this key press.
  SetTextOf(StatusBox(), "");
  TextWatcher watcher(StatusBox());
  TypeControlF9();
  if (!WaitUntil(5000, [&] { return watcher.HasSeen(help); }))
    return report_.Fail("Ctrl+F9 did not show the command's text; the status box showed " +
                        Printable(TextOf(StatusBox())));
  report_.Note("Ctrl+F9 ran 宠物修改 › 精灵 › 修改帮助 after the restart: " + help);
  report_.Shot("hotkeys-ran");
  return true;
}

bool HotKeyRoad::KeyElsewhere() {
  report_.Stage("key-elsewhere");
  WNDCLASSW wc{};
  wc.lpfnWndProc = &OtherWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LancheE2eOther";
  RegisterClassW(&wc);
  // The owner destroys the window on every return, so a failed step leaves no stray window in
  // front.
  win::Window other(CreateWindowExW(0, wc.lpszClassName, L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                    300, 200, nullptr, nullptr, wc.hInstance, nullptr));
  if (!other) return report_.Fail("cannot make another window");
  SetForegroundWindow(other.Get());
  if (!WaitUntil(5000, [&] { return GetForegroundWindow() == other.Get(); }))
    return report_.Fail("the other window did not come to the front");
  // Given back: the window in front can take it for itself.
  if (!WaitUntil(5000, [&] {
        // The reverse of the probe in KeyRuns: here success ends the wait. The key is released
        // again before it is typed, so neither side holds it then.
        if (!RegisterHotKey(other.Get(), 1, MOD_CONTROL, VK_F9)) return false;
        UnregisterHotKey(other.Get(), 1);
        return true;
      }))
    return report_.Fail("the helper kept Ctrl+F9 while another window was in front");
  SetTextOf(StatusBox(), "");
  TextWatcher watcher(StatusBox());
  TypeControlF9();
  // The key was free, so it cannot reach the helper; a moment to see that nothing ran all
  // the same (it can only miss a fault, never fail a sound helper).
  MSG msg;
  // The condition stays false, so this runs for the whole second. Meanwhile it serves the messages
  // of the other window, which belongs to this thread and receives the typed keys.
  WaitUntil(1000, [&] {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    return false;
  });
  // One text seen is accepted as long as the box is empty at the end; a second one means that
  // something was written, even if it has been cleared since.
  if (watcher.Seen().size() > 1 || !TextOf(StatusBox()).empty())
    return report_.Fail("Ctrl+F9 ran something with another window in front: " + Printable(TextOf(StatusBox())));
  report_.Note("Ctrl+F9 with another window in front left the helper alone");
  // The other window goes before the helper is brought back to the front for the Close that
  // follows in Walk.
  other.Reset();
  SetForegroundWindow(main_);
  return true;
}

}  // namespace e2e
