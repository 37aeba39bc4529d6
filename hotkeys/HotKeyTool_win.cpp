#include "hotkeys/HotKeyTool_win.h"

#include <commctrl.h>

#include <algorithm>

#include "common/Trace.h"
#include "common/win/Owned.h"
#include "common/win/WideText.h"
#include "hotkeys/IniSettings_win.h"
#include "hotkeys/SystemKeys_win.h"
#include "menu/CommandIds.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "ui/ReportColumn_win.h"
#include "ui/WindowClass_win.h"

namespace hotkeys {
namespace {

constexpr wchar_t kWindowClass[] = L"LancheHotKeySettings";
constexpr wchar_t kTitle[] = L"快捷键设置";
constexpr int kWidth = 620;
constexpr int kHeight = 440;
constexpr int kMargin = 8;
constexpr int kRow = 24;

HWND openWindow = nullptr;

}  // namespace

class HotKeyTool::Program {
 public:
  Program(menu::WindowMenus& menus, ui::Ui& windows, std::function<std::uint64_t()> hostWindow, std::wstring folder,
          std::vector<SuggestedKey> suggested)
      : ui_(windows),
        hostWindow_(std::move(hostWindow)),
        settings_(folder.empty() ? IniSettings::ProgramFolder() : std::move(folder)),
        hotKeys_(menus.mainCommands(), menus.main(), windows, keys_, settings_, std::move(suggested)) {
    hotKeys_.Load();
    menus.mainCommands().Register(menu::CommandId::HotKeySettings, [this] { Open(std::nullopt); });
    keys_.Watch([this](HWND foreground) { return Ours(foreground); },
                [this](bool inFront) { hotKeys_.SetInFront(inFront); }, [this](int id) { hotKeys_.Fire(id); },
                [this] { hotKeys_.LookAgain(); });
  }

  ~Program() {
    if (window_.Get() == openWindow) openWindow = nullptr;
    window_.Reset();
  }

  HotKeys& hotKeys() { return hotKeys_; }
  void CheckForeground() { keys_.Check(); }

  void Open(const std::optional<common::CommandKey>& command) {
    HWND main = MainWindow();
    if (!main) return;
    if (!window_ && !Create(main)) return;
    current_ = command;
    if (!current_ && !hotKeys_.bindings().all().empty()) current_ = hotKeys_.bindings().all().front().command;
    SetMessage({});
    Refresh();
    RECT owner{};
    GetWindowRect(main, &owner);
    SetWindowPos(window_.Get(), nullptr, owner.left + std::max(0, static_cast<int>((owner.right - owner.left - kWidth) / 2)),
                 owner.top + 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window_.Get(), SW_SHOWNORMAL);
    SetForegroundWindow(window_.Get());
    SetFocus(keyControl_);
  }

 private:
  HWND MainWindow() const {
    HWND main = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(ui_.Handle(ui::kMainWindow)));
    return main && IsWindow(main) ? main : nullptr;
  }

  // 窗口_主 itself or the game host inside it; our own tool windows are not: a key typed
  // into the key control must not run a command.
  bool Ours(HWND foreground) const {
    HWND main = MainWindow();
    if (!main || !foreground) return false;
    if (foreground == main || GetAncestor(foreground, GA_ROOT) == main) return true;
    const auto host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(hostWindow_ ? hostWindow_() : 0));
    return host && (foreground == host || GetAncestor(host, GA_ROOT) == foreground);
  }

  bool Create(HWND main) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_HOTKEY_CLASS | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kWindowClass;
    ui::RegisterClassOnce(wc);
    font_.Reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体"));
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, kTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                                0, 0, kWidth, kHeight, main, nullptr, instance, this);
    if (!hwnd) return false;
    window_.Reset(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int width = client.right - 2 * kMargin;
    int top = kMargin;
    Add(WC_STATICW, L"功能：", 0, kMargin, top + 4, 48, 18, 0);
    commandText_ = Add(WC_STATICW, L"", SS_LEFTNOWORDWRAP, kMargin + 50, top + 4, width - 50, 18, kCommandText);
    top += kRow + 2;
    Add(WC_STATICW, L"按键：", 0, kMargin, top + 4, 48, 18, 0);
    keyControl_ = Add(HOTKEY_CLASSW, L"", WS_TABSTOP | WS_BORDER, kMargin + 50, top, 200, 22, kKeyControl);
    Add(WC_BUTTONW, L"设置", WS_TABSTOP | BS_PUSHBUTTON, kMargin + 260, top, 80, 24, kSetButton);
    Add(WC_BUTTONW, L"清除", WS_TABSTOP | BS_PUSHBUTTON, kMargin + 346, top, 80, 24, kClearButton);
    top += kRow + 8;
    const int bottom = client.bottom - kMargin - 24;
    // Two lines below the list for what was done: the suggested set names every key it set.
    const int listHeight = bottom - top - kRow - 8 - 18;
    list_ = Add(WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, kMargin, top, width,
                listHeight, kBindingList, WS_EX_CLIENTEDGE);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    ui::AddReportColumn(list_, 0, L"功能", width - 150 - GetSystemMetrics(SM_CXVSCROLL) - 4);
    ui::AddReportColumn(list_, 1, L"快捷键", 150);
    message_ = Add(WC_STATICW, L"", SS_LEFT, kMargin, top + listHeight + 6, width, 36, kMessageText);
    Add(WC_BUTTONW, L"推荐设置", WS_TABSTOP | BS_PUSHBUTTON, kMargin, bottom, 100, 24, kSuggestButton);
    Add(WC_BUTTONW, L"全部清除", WS_TABSTOP | BS_PUSHBUTTON, kMargin + 108, bottom, 100, 24, kClearAllButton);
    Add(WC_BUTTONW, L"关闭", WS_TABSTOP | BS_PUSHBUTTON, client.right - kMargin - 80, bottom, 80, 24, kCloseButton);
    openWindow = hwnd;
    return true;
  }

  HWND Add(const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id, DWORD exStyle = 0) {
    HWND control = CreateWindowExW(exStyle, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_.Get(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    return control;
  }

  // The list of bindings, the chosen command and its key in the control.
  void Refresh() {
    refreshing_ = true;
    SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    const std::vector<Binding>& all = hotKeys_.bindings().all();
    for (std::size_t i = 0; i < all.size(); ++i) {
      std::wstring path = win::Widen(DisplayPath(all[i].command));
      std::wstring keys = win::Widen(KeyText(all[i].keys));
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(i);
      item.pszText = path.data();
      const int row = static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
      item.iItem = row;
      item.iSubItem = 1;
      item.pszText = keys.data();
      SendMessageW(list_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
      if (current_ && all[i].command == *current_) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
        SendMessageW(list_, LVM_ENSUREVISIBLE, row, FALSE);
      }
    }
    refreshing_ = false;
    ShowCurrent();
  }

  void ShowCurrent() {
    SetWindowTextW(commandText_, current_ ? win::Widen(DisplayPath(*current_)).c_str() : L"（请在列表中选择，或在查找功能中选择一个功能）");
    const std::optional<KeyCombination> keys = current_ ? hotKeys_.bindings().KeyOf(*current_) : std::nullopt;
    SendMessageW(keyControl_, HKM_SETHOTKEY, keys ? ToHotKeyControl(*keys) : 0, 0);
    EnableWindow(GetDlgItem(window_.Get(), kSetButton), current_.has_value());
    EnableWindow(GetDlgItem(window_.Get(), kClearButton), keys.has_value());
  }

  void SetMessage(const std::string& text) { SetWindowTextW(message_, win::Widen(text).c_str()); }

  void Show(const HotKeys::Result& result) {
    Refresh();
    if (!result.text.empty()) SetMessage(result.text);
  }

  void OnCommand(int id) {
    switch (id) {
      case kSetButton:
        if (current_) {
          const auto value = static_cast<unsigned>(SendMessageW(keyControl_, HKM_GETHOTKEY, 0, 0));
          Show(hotKeys_.Bind(*current_, FromHotKeyControl(value)));
        }
        break;
      case kClearButton:
        if (current_) Show(hotKeys_.Unbind(*current_));
        break;
      case kSuggestButton:
        Show(hotKeys_.ApplySuggested());
        break;
      case kClearAllButton:
        Show(hotKeys_.ClearAll());
        break;
      case kCloseButton:
        ShowWindow(window_.Get(), SW_HIDE);
        break;
    }
  }

  void OnSelected(int row) {
    const std::vector<Binding>& all = hotKeys_.bindings().all();
    if (refreshing_ || row < 0 || row >= static_cast<int>(all.size())) return;
    current_ = all[row].command;
    ShowCurrent();
  }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* created = static_cast<Program*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<Program*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    try {
      switch (message) {
        case WM_COMMAND:
          if (HIWORD(wParam) == BN_CLICKED) self->OnCommand(LOWORD(wParam));
          return 0;
        case WM_NOTIFY: {
          const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
          if (header.idFrom == kBindingList && header.code == LVN_ITEMCHANGED) {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED)) self->OnSelected(change.iItem);
          }
          return 0;
        }
        case WM_CLOSE:
          ShowWindow(hwnd, SW_HIDE);
          return 0;
        case WM_DESTROY:
          if (openWindow == hwnd) openWindow = nullptr;
          self->window_.Release();  // its owner window may destroy it first
          break;
        case WM_NCDESTROY:
          SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
          break;
      }
    } catch (...) {
      trace::CurrentException("the hot key settings window");
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  ui::Ui& ui_;
  std::function<std::uint64_t()> hostWindow_;
  IniSettings settings_;
  SystemKeys keys_;
  HotKeys hotKeys_;
  std::optional<common::CommandKey> current_;
  win::Font font_;
  win::Window window_;
  HWND commandText_ = nullptr;
  HWND keyControl_ = nullptr;
  HWND list_ = nullptr;
  HWND message_ = nullptr;
  bool refreshing_ = false;
};

HotKeyTool::HotKeyTool(menu::WindowMenus& menus, ui::Ui& windows, std::function<std::uint64_t()> hostWindow,
                       std::wstring settingsFolder, std::vector<SuggestedKey> suggested)
    : program_(std::make_unique<Program>(menus, windows, std::move(hostWindow), std::move(settingsFolder),
                                         std::move(suggested))) {}

HotKeyTool::~HotKeyTool() = default;

void HotKeyTool::Open(const std::optional<common::CommandKey>& command) { program_->Open(command); }
HotKeys& HotKeyTool::hotKeys() { return program_->hotKeys(); }
void HotKeyTool::CheckForeground() { program_->CheckForeground(); }

HWND HotKeyWindow() { return openWindow && IsWindowVisible(openWindow) ? openWindow : nullptr; }

}  // namespace hotkeys
