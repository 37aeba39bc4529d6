#include "finder/FinderWindow_win.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "finder/CommandIndex.h"
#include "finder/Finder.h"
#include "menu/WindowMenus.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "ui/ReportColumn_win.h"
#include "ui/WindowClass_win.h"
#include "common/win/Owned.h"
#include "common/win/WideText.h"

namespace finder {
namespace {

constexpr wchar_t kWindowClass[] = L"LancheFinder";
constexpr wchar_t kKeysClass[] = L"LancheFinderKeys";
constexpr wchar_t kTitle[] = L"查找功能";
constexpr WORD kOpenCommand = 1;
constexpr UINT kRunSelected = WM_APP + 20;
constexpr int kEditId = 10;
constexpr int kListId = 11;
constexpr int kBindId = 12;
constexpr int kBindWidth = 84;
constexpr int kWidth = 640;
constexpr int kHeight = 420;
constexpr int kMargin = 8;
constexpr int kEditHeight = 22;
constexpr int kPageRows = 10;

class FinderProgram;
// Programs alive on this thread; the newest takes the keys (one in the helper).
std::vector<FinderProgram*> programs;
win::Hook keyHook;

// Declared ahead because the constructor installs it, while its body needs the complete class.
LRESULT CALLBACK KeyHook(int code, WPARAM wParam, LPARAM lParam);

class FinderProgram {
 public:
  FinderProgram(menu::CommandRegistry& commands, const menu::MenuBinding& menu, ui::Ui& ui)
      : commands_(commands), menu_(menu), ui_(ui) {
    instance_ = GetModuleHandleW(nullptr);
    RegisterClasses();
    // A message-only window, just a target for WM_COMMAND. While this call runs keys_ is still
    // empty, and WindowProc relies on that to tell this window from the tool window.
    keys_.Reset(CreateWindowExW(0, kKeysClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_, this));
    ACCEL open{FVIRTKEY | FCONTROL, 'F', kOpenCommand};
    accelerators_.Reset(CreateAcceleratorTableW(&open, 1));
    font_.Reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体"));
    programs.push_back(this);
    // One hook serves all programs: the first sets it, the last one destroyed removes it.
    if (!keyHook) keyHook.Reset(SetWindowsHookExW(WH_GETMESSAGE, &KeyHook, nullptr, GetCurrentThreadId()));
  }

  ~FinderProgram() {
    // Off the list before anything is torn down, so the hook cannot reach a half-destroyed object.
    std::erase(programs, this);
    if (programs.empty()) keyHook.Reset();
    window_.Reset();  // first: its procedure still reads the other members
  }
  FinderProgram(const FinderProgram&) = delete;
  FinderProgram& operator=(const FinderProgram&) = delete;

  void Record(const common::CommandKey& key) {
    // Only what the finder can list again takes one of the places.
    if (index_.Find(key) >= 0) recent_.Record(key);
  }

  // The window while it is shown.
  HWND window() const { return window_ && IsWindowVisible(window_.Get()) ? window_.Get() : nullptr; }

  // Ctrl+F counts only while the focus is in 窗口_主, as an accelerator of that window.
  void TranslateKey(MSG& msg) {
    HWND main = MainWindow();
    // The finder is an owned pop-up, not a child, of the main window, so IsChild is false for its
    // controls and Ctrl+F typed there is left alone.
    if (!main || !msg.hwnd || (msg.hwnd != main && !IsChild(main, msg.hwnd))) return;
    // The accelerator sends WM_COMMAND to keys_ directly, so Open has run by the time this
    // returns. WM_NULL then leaves the message loop nothing to translate or dispatch.
    if (TranslateAcceleratorW(keys_.Get(), accelerators_.Get(), &msg)) msg.message = WM_NULL;
  }

  // The window is made once and hidden when closed, so a later Ctrl+F only shows it.
  void Open() {
    HWND main = MainWindow();
    if (!main) return;
    // Empty before the first use and again after the window was destroyed with its owner; both
    // cases build it anew.
    if (!window_ && !Create(main)) return;
    RECT owner{};
    GetWindowRect(main, &owner);
    // Centred across the main window: with edges at 100 and 1100 the offset is (1000 - 640) / 2 =
    // 180, so the left edge is 280. Over an owner narrower than 640 the offset would be negative
    // and becomes 0.
    SetWindowPos(window_.Get(), nullptr, owner.left + std::max(0, static_cast<int>((owner.right - owner.left - kWidth) / 2)),
                 owner.top + 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // An empty box: the commands run last come first.
    if (GetWindowTextLengthW(edit_) > 0) SetWindowTextW(edit_, L"");  // its change lists them
    else QueryChanged();
    ShowWindow(window_.Get(), SW_SHOWNORMAL);
    SetForegroundWindow(window_.Get());
    SetFocus(edit_);
  }

  void Close() {
    if (window_) ShowWindow(window_.Get(), SW_HIDE);
  }

  void SetBindKey(std::function<void(const common::CommandKey&)> bindKey) { bindKey_ = std::move(bindKey); }

 private:
  bool Create(HWND main) {
    model_ = std::make_unique<Finder>(index_, recent_, &commands_,
                                      [this](const common::CommandKey& key) { return menu_.IsEnabled(key); });
    CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, kTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0,
                    kWidth, kHeight, main, nullptr, instance_, this);
    if (!window_) return false;
    RECT client{};
    GetClientRect(window_.Get(), &client);
    const int width = client.right - 2 * kMargin;
    const int editWidth = bindKey_ ? width - kBindWidth - kMargin : width;
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                            kMargin, kMargin, editWidth, kEditHeight, window_.Get(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), instance_, nullptr);
    if (bindKey_) {
      HWND bind = CreateWindowExW(0, WC_BUTTONW, L"快捷键…", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                  kMargin + editWidth + kMargin, kMargin, kBindWidth, kEditHeight, window_.Get(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBindId)), instance_, nullptr);
      SendMessageW(bind, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
    const int listTop = 2 * kMargin + kEditHeight;
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                                LVS_SHOWSELALWAYS,
                            kMargin, listTop, width, client.bottom - listTop - kMargin, window_.Get(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), instance_, nullptr);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    // A pasted page is cut where the query stops counting anyway.
    SendMessageW(edit_, EM_SETLIMITTEXT, Query::kMaxQueryCharacters, 0);
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    const int codeWidth = 110;
    const int captionWidth = 190;
    ui::AddReportColumn(list_, 0, L"功能", captionWidth);
    ui::AddReportColumn(list_, 1, L"位置", width - captionWidth - codeWidth - GetSystemMetrics(SM_CXVSCROLL) - 4);
    ui::AddReportColumn(list_, 2, L"代码", codeWidth);
    SetWindowSubclass(edit_, &EditProc, 0, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(list_, &ListProc, 0, reinterpret_cast<DWORD_PTR>(this));
    return true;
  }

  HWND MainWindow() const {
    HWND main = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(ui_.Handle(ui::kMainWindow)));
    // A handle whose window is gone counts as none, so callers need to test for null only.
    return main && IsWindow(main) ? main : nullptr;
  }

  void RegisterClasses() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = instance_;
    wc.lpszClassName = kKeysClass;
    ui::RegisterClassOnce(wc);
    // The same structure is used again: only the class that is shown needs a cursor and a
    // background.
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kWindowClass;
    ui::RegisterClassOnce(wc);
  }

  // The list shows the model's rows; only the visible ones are asked for their texts.
  void ShowList() {
    SendMessageW(list_, LVM_SETITEMCOUNT, model_->rows().size(), LVSICF_NOSCROLL);
    ShowSelection();
    // Another query can give the same number of rows with different texts, so the whole list is
    // redrawn.
    InvalidateRect(list_, nullptr, FALSE);
  }

  // Copies the model's selection into the control. Without rows the selection is -1 and everything
  // stays unselected.
  void ShowSelection() {
    LVITEMW clear{};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Item -1 means every item. The notices this causes carry no LVIS_SELECTED in the new state,
    // so OnNotify leaves the model's selection alone.
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
    const int row = model_->selection();
    if (row < 0) return;
    LVITEMW set{};
    set.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    set.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list_, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&set));
    SendMessageW(list_, LVM_ENSUREVISIBLE, row, FALSE);
  }

  void QueryChanged() {
    const int length = GetWindowTextLengthW(edit_);
    // One place more for the terminator that GetWindowTextW writes: "sjsms" needs 6, and the
    // resize below cuts it back to 5.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(edit_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    model_->SetQuery(win::Narrow(text));
    ShowList();
  }

  void Move(int delta) {
    model_->Move(delta);
    ShowSelection();
  }

  // Closes first, so the command's own boxes and texts come up over 窗口_主. A greyed
  // command has no key to run: the window stays as it is.
  void RunSelected() {
    // Two quick presses of Enter can post two messages. The first hides the window, so the second
    // ends here and the command runs once.
    if (!model_ || !IsWindowVisible(window_.Get())) return;
    if (!model_->SelectedKey()) return;
    Close();
    try {
      // The dispatch also tells the registry's observers, so a command run from here reaches
      // Record just like one run from the menu.
      model_->RunSelected();
    } catch (...) {
      // A command's failure must not cross the window procedure.
    }
  }

  // The chosen row's command goes to the hot key window, which comes up in the finder's place.
  void BindSelected() {
    if (!model_ || !bindKey_ || model_->selection() < 0) return;
    const common::CommandKey key = model_->command(model_->selection()).key;
    Close();
    try {
      bindKey_(key);
    } catch (...) {
      // Must not cross the window procedure.
    }
  }

  void FillItem(NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    // Emptied first, so a row the model no longer has is drawn blank.
    item.pszText[0] = L'\0';
    if (!model_ || item.iItem < 0 || item.iItem >= static_cast<int>(model_->rows().size())) return;
    const FinderCommand& command = model_->command(item.iItem);
    const std::string& text = item.iSubItem == 0 ? command.caption : item.iSubItem == 1 ? command.location : command.codes;
    const std::wstring wide = win::Widen(text);
    // Cut to the list's buffer with room for the terminator: a buffer of 260 takes at most 259
    // characters.
    const std::size_t n = std::min(wide.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::copy_n(wide.data(), n, item.pszText);
    item.pszText[n] = L'\0';
  }

  LRESULT OnNotify(const NMHDR& header) {
    // Notices sent while the list is still being created arrive before list_ is set and are
    // dropped here.
    if (header.hwndFrom != list_ || !model_) return 0;
    switch (header.code) {
      case LVN_GETDISPINFOW:
        FillItem(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
        break;
      // Brings a selection made in the list by mouse or keys into the model. Deselections are
      // ignored, and one set by ShowSelection only repeats the model's own row.
      case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if ((change.uChanged & LVIF_STATE) && (change.uNewState & LVIS_SELECTED) && change.iItem >= 0)
          model_->Select(change.iItem);
        break;
      }
      case NM_DBLCLK: {
        const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
        // A double-click below the last row has the item -1. The posted message carries no row, so
        // the clicked one is selected first.
        if (activate.iItem >= 0) {
          model_->Select(activate.iItem);
          PostMessageW(window_.Get(), kRunSelected, 0, 0);
        }
        break;
      }
      case NM_RETURN:
        PostMessageW(window_.Get(), kRunSelected, 0, 0);
        break;
      case NM_CUSTOMDRAW:
        return PaintRow(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
    }
    return 0;
  }

  // The focus stays in the edit box, where a list draws its selection pale: the selected
  // row is drawn in the highlight colours all the same. A command the menu greys out is
  // drawn grey, its selection on the face colour.
  LRESULT PaintRow(NMLVCUSTOMDRAW& draw) {
    // Without this answer the list would send no notice for the single rows.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    const bool selected = row == model_->selection();
    const bool enabled = model_->IsEnabled(row);
    // With these bits set the control would use its own selection colours in place of the ones
    // chosen below.
    if (selected) draw.nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
    if (!enabled) {
      draw.clrText = GetSysColor(COLOR_GRAYTEXT);
      if (selected) draw.clrTextBk = GetSysColor(COLOR_BTNFACE);
    } else if (selected) {
      draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
      draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
    }
    return CDRF_DODEFAULT;
  }

  // Keys of the edit box and the list: Up/Down move the selection without leaving the
  // edit box, Enter runs, Esc closes.
  bool OnKey(HWND control, WPARAM key) {
    // Returns true when the key is used up; the subclass procedures then keep it from the control.
    switch (key) {
      case VK_UP:
      case VK_DOWN:
      case VK_PRIOR:
      case VK_NEXT:
        if (control != edit_) return false;  // the list moves by itself
        Move(key == VK_UP ? -1 : key == VK_DOWN ? 1 : key == VK_PRIOR ? -kPageRows : kPageRows);
        return true;
      case VK_RETURN:
        PostMessageW(window_.Get(), kRunSelected, 0, 0);
        return true;
      case VK_ESCAPE:
        PostMessageW(window_.Get(), WM_CLOSE, 0, 0);
        return true;
    }
    return false;
  }

  static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR data) {
    auto* self = reinterpret_cast<FinderProgram*>(data);
    switch (message) {
      case WM_KEYDOWN:
        // A used key stops here, so Up and Down do not also move the caret.
        if (self->OnKey(hwnd, wParam)) return 0;
        break;
      case WM_CHAR:
        // TranslateMessage has queued this character before the key-down is handled, so it arrives
        // even though that was used up.
        if (wParam == L'\r' || wParam == 0x1B) return 0;  // no beep for Enter and Esc
        break;
      case WM_GETDLGCODE:
        // Asks a dialog-style message loop to leave Enter, Esc and the arrows to the box.
        return DLGC_WANTALLKEYS | DefSubclassProc(hwnd, message, wParam, lParam);
      case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, &EditProc, id);
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }

  static LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR data) {
    auto* self = reinterpret_cast<FinderProgram*>(data);
    switch (message) {
      case WM_KEYDOWN:
        // Arrow and page keys stay with the list; the model learns of them through
        // LVN_ITEMCHANGED.
        if ((wParam == VK_RETURN || wParam == VK_ESCAPE) && self->OnKey(hwnd, wParam)) return 0;
        break;
      case WM_CHAR:
        if (wParam == L'\r' || wParam == 0x1B) return 0;
        break;
      case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, &ListProc, id);
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<FinderProgram*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      if (self && self->keys_ && hwnd != self->keys_.Get()) self->window_.Reset(hwnd);
    }
    auto* self = reinterpret_cast<FinderProgram*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (hwnd == self->keys_.Get()) {
      if (message == WM_COMMAND && LOWORD(wParam) == kOpenCommand) {
        self->Open();
        return 0;
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    switch (message) {
      case WM_COMMAND:
        if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE && self->model_) self->QueryChanged();
        if (LOWORD(wParam) == kBindId && HIWORD(wParam) == BN_CLICKED) self->BindSelected();
        return 0;
      case WM_NOTIFY:
        return self->OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      case kRunSelected:
        self->RunSelected();
        return 0;
      case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && self->edit_) SetFocus(self->edit_);
        return 0;
      case WM_CLOSE:
        self->Close();
        return 0;
      case WM_DESTROY:
        self->window_.Release();  // its owner window may destroy it first
        self->edit_ = nullptr;
        self->list_ = nullptr;
        break;
      case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->model_.reset();
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  menu::CommandRegistry& commands_;
  const menu::MenuBinding& menu_;
  ui::Ui& ui_;
  std::function<void(const common::CommandKey&)> bindKey_;
  const CommandIndex& index_ = CommandIndex::Main();
  RecentCommands recent_;
  std::unique_ptr<Finder> model_;
  HINSTANCE instance_ = nullptr;
  win::Font font_;
  win::Accelerators accelerators_;
  win::Window keys_;  // takes Ctrl+F for the main window
  win::Window window_;
  HWND edit_ = nullptr;
  HWND list_ = nullptr;
};

LRESULT CALLBACK KeyHook(int code, WPARAM wParam, LPARAM lParam) {
  // Only messages being taken off the queue count: one merely peeked at comes by again and would
  // open the finder twice.
  if (code == HC_ACTION && wParam == PM_REMOVE && !programs.empty()) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (msg->message == WM_KEYDOWN && msg->wParam == 'F') programs.back()->TranslateKey(*msg);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// Gives the type named in the header its body, while the class itself stays local to this unit.
class FinderTool::Program : public FinderProgram {
 public:
  using FinderProgram::FinderProgram;
};

FinderTool::FinderTool(menu::WindowMenus& menus, ui::Ui& windows)
    : commands_(menus.mainCommands()), program_(std::make_unique<Program>(commands_, menus.main(), windows)) {
  // The observer keeps a bare pointer to the program, so the destructor has to remove it before
  // program_ goes.
  observer_ = commands_.AddObserver([program = program_.get()](const common::CommandKey& key) { program->Record(key); });
}

FinderTool::~FinderTool() { commands_.RemoveObserver(observer_); }

void FinderTool::SetBindKey(std::function<void(const common::CommandKey&)> bindKey) {
  program_->SetBindKey(std::move(bindKey));
}

HWND FinderWindow() { return programs.empty() ? nullptr : programs.back()->window(); }

}  // namespace finder
