#include "ui/Win32Ui_win.h"

#include <commctrl.h>
#include <richedit.h>
#include <shellapi.h>

#include <optional>

#include "ui/GroupBox_win.h"
#include "ui/ReportColumn_win.h"
#include "ui/SystemClipboard_win.h"
#include "ui/WindowClass_win.h"
#include "common/win/WideText.h"
#include "common/Trace.h"

namespace ui {
namespace {

constexpr wchar_t kWindowClass[] = L"LancheWindow";
// Ids count up from here in definition order, so the third control of a window gets 102. The same
// number serves as child window id, timer id, subclass id and key into byId.
constexpr int kFirstControlId = 100;
// The window is still hidden while its controls are stacked: nothing to redraw yet.
constexpr UINT kZOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOSENDCHANGING;
// Win32 takes a combo box's height as field plus drop-down list, so a field 20 high is created 220
// high. The stored rect keeps the 20; CreateControl and ApplyRect each add this.
constexpr int kComboDropHeight = 200;
// Multi-line boxes this tall hold long texts and get a scroll bar; the short ones do not.
constexpr int kScrolledEditHeight = 100;

// A caption that brings its own line breaks is laid out by them even in a tall label: height 40
// with "a\nb" stays unwrapped, height 40 with one long sentence wraps, height 20 does not.
bool WrapsLines(const ControlDef& d) {
  return d.rect.height >= 30 && d.caption.find('\n') == std::string::npos;
}

// Loading either library registers its window class, so the module handle is deliberately kept
// loaded for the life of the process. The static initialiser makes the choice once: the newer rich
// edit, then the older one, then a plain edit box.
const wchar_t* RichEditClass() {
  static const wchar_t* name = [] {
    if (LoadLibraryExW(L"msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return MSFTEDIT_CLASS;
    if (LoadLibraryExW(L"riched20.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return RICHEDIT_CLASSW;
    return WC_EDITW;
  }();
  return name;
}

void RegisterClasses(HINSTANCE instance, WNDPROC windowProc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The same system colour that OnControlColour hands out for labels, which is why they blend into
  // the window.
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kWindowClass;
  RegisterClassOnce(wc);
  RegisterGroupBoxClass(instance);
}

}  // namespace

// --- construction and the window thread ------------------------------------------------------

Win32Ui::Win32Ui(const HandlerRegistry& handlers, HINSTANCE instance)
    : handlers_(handlers), instance_(instance), calls_(instance) {
  // List view and progress bar classes must be registered before CreateControl can create such
  // controls.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  RegisterClasses(instance_, &StaticWindowProc);
  // A negative height asks for characters 12 units high, without the font's internal leading. The
  // link font below differs only in its underline flag.
  font_.Reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体"));
  linkFont_.Reset(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体"));
}

// DestroyWindow runs synchronously down to OnWindowGone, which erases from open_. Walking the map
// while destroying would invalidate the iterator, so the handles are collected first.
Win32Ui::~Win32Ui() {
  std::vector<HWND> windows;
  for (auto& [name, w] : open_) windows.push_back(w->hwnd);
  for (HWND h : windows) DestroyWindow(h);
}

// GetMessageW gives 0 for WM_QUIT and -1 on error, and both end the loop. When the last window
// closes, OnWindowGone posts the quit with exit code 0.
int Win32Ui::RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

// The qualifier selects the free function; without it the method would call itself.
void Win32Ui::PumpMessages() { ui::PumpMessages(); }

void Win32Ui::WaitPumping(int milliseconds) { ui::WaitPumping(milliseconds); }

// --- lookup ----------------------------------------------------------------------------------

Win32Ui::Window* Win32Ui::FindOpen(std::string_view window) const {
  // The pointer is borrowed from open_ and dangles once the window has been destroyed, so it must
  // not be kept across a call that may run handlers.
  auto it = open_.find(window);
  return it == open_.end() ? nullptr : it->second.get();
}

// Null means the window is not open or has no such control. A control that is found can still have
// a null hwnd, as timers do.
Win32Ui::Control* Win32Ui::Find(std::string_view window, std::string_view control) const {
  Window* w = FindOpen(window);
  if (!w) return nullptr;
  auto it = w->controls.find(control);
  return it == w->controls.end() ? nullptr : &it->second;
}

HWND Win32Ui::WindowHwnd(std::string_view window) const {
  return OnUi([&]() -> HWND {
    Window* w = FindOpen(window);
    return w ? w->hwnd : nullptr;
  });
}

HWND Win32Ui::ControlHwnd(std::string_view window, std::string_view control) const {
  return OnUi([&]() -> HWND {
    Control* c = Find(window, control);
    return c ? c->hwnd : nullptr;
  });
}

// --- building --------------------------------------------------------------------------------

void Win32Ui::ApplyRect(const Control& c) const {
  // Timers, and controls whose creation failed, have no window to move.
  if (!c.hwnd) return;
  int height = c.rect.height;
  if (c.def->kind == Kind::ComboBox) height += kComboDropHeight;  // the field plus its list
  SetWindowPos(c.hwnd, nullptr, c.rect.left, c.rect.top, c.rect.width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND Win32Ui::CreateControl(Window& w, Control& c, HWND parent) {
  const ControlDef& d = *c.def;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (d.visible ? WS_VISIBLE : 0) | (d.enabled ? 0 : WS_DISABLED);
  DWORD exStyle = 0;
  const wchar_t* cls = WC_STATICW;
  switch (d.kind) {
    case Kind::EditBox:
      cls = WC_EDITW;
      exStyle = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP;
      // Multi-line boxes wrap their lines; single-line ones scroll sideways.
      style |= d.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL;
      if (d.multiLine && d.rect.height >= kScrolledEditHeight) style |= WS_VSCROLL;
      break;
    case Kind::RichText:
      cls = RichEditClass();
      exStyle = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
      break;
    case Kind::GroupBox:
      cls = RegisterGroupBoxClass(instance_);
      style |= WS_CLIPCHILDREN;
      break;
    case Kind::Label:
    case Kind::TransparentLabel:
      // The background is the window's own colour (see OnControlColour), which is all the
      // transparency a fixed layout needs. Only tall labels without line breaks wrap.
      style |= SS_NOTIFY | (WrapsLines(d) ? SS_LEFT : SS_LEFTNOWORDWRAP);
      break;
    case Kind::Hyperlink:
      style |= SS_LEFT | SS_NOTIFY;
      break;
    case Kind::Button:
      cls = WC_BUTTONW;
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    case Kind::CheckBox:
      cls = WC_BUTTONW;
      style |= WS_TABSTOP | BS_AUTOCHECKBOX;
      break;
    case Kind::RadioButton:
      // Plain radio buttons: the group (the siblings in one parent) is kept by us.
      cls = WC_BUTTONW;
      style |= WS_TABSTOP | BS_RADIOBUTTON;
      break;
    case Kind::ComboBox:
      cls = WC_COMBOBOXW;
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      break;
    case Kind::ListBox:
      cls = WC_LISTBOXW;
      exStyle = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
      break;
    case Kind::ProgressBar:
      cls = PROGRESS_CLASSW;
      break;
    case Kind::ReportList:
      cls = WC_LISTVIEWW;
      exStyle = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | (d.virtualRows ? LVS_OWNERDATA : 0);
      break;
    case Kind::HtmlView:
      // No browser engine is hosted; the view keeps its place and state only.
      break;
    case Kind::Timer:
      return nullptr;
  }
  std::wstring caption = d.kind == Kind::ComboBox || d.kind == Kind::ListBox ? std::wstring() : win::Widen(d.caption);
  int height = d.rect.height + (d.kind == Kind::ComboBox ? kComboDropHeight : 0);
  HWND h = CreateWindowExW(exStyle, cls, caption.c_str(), style, d.rect.left, d.rect.top, d.rect.width, height,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance_, nullptr);
  if (!h) return nullptr;
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(d.kind == Kind::Hyperlink ? linkFont_.Get() : font_.Get()), FALSE);
  switch (d.kind) {
    case Kind::CheckBox:
    case Kind::RadioButton:
      SendMessageW(h, BM_SETCHECK, d.checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case Kind::ComboBox:
      for (const std::string& item : d.items) {
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::Widen(item).c_str()));
        c.itemTexts.push_back(item);
        c.itemData.push_back(0);
      }
      SendMessageW(h, CB_SETCURSEL, d.selection, 0);
      break;
    case Kind::ProgressBar:
      SendMessageW(h, PBM_SETRANGE32, 0, d.rangeMax);
      break;
    case Kind::RichText:
      SendMessageW(h, EM_SETEVENTMASK, 0, ENM_CHANGE);
      break;
    case Kind::ReportList: {
      SendMessageW(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | (d.rowCheckBoxes ? LVS_EX_CHECKBOXES : 0));
      int index = 0;
      for (const Column& col : d.columns) AddReportColumn(h, index++, win::Widen(col.title).c_str(), col.width);
      break;
    }
    default:
      break;
  }
  SetWindowSubclass(h, &ControlSubclassProc, static_cast<UINT_PTR>(c.id), reinterpret_cast<DWORD_PTR>(&w));
  return h;
}

// An already open window is only brought to the front and counts as success. False means there is
// no definition, the frame could not be created, or the Created handler closed the window again.
bool Win32Ui::OpenWindow(std::string_view window) {
  return OnUi([&]() -> bool {
    if (Window* w = FindOpen(window)) {
      ShowWindow(w->hwnd, SW_SHOWNORMAL);
      SetForegroundWindow(w->hwnd);
      return true;
    }
    const WindowDef* def = FindWindowDef(window);
    if (!def) return false;
    // The record lives on the heap so that its address survives the move into open_; the frame's
    // user data and every control's subclass data point to it.
    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.owner = this;
    w.def = def;

    DWORD style = def->border == Border::Fixed ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX : WS_POPUP;
    style |= WS_CLIPCHILDREN;
    // The full screen is the fallback should the work area query fail.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // On a work area of 1920 by 1040 a window of 800 by 600 lands at 560, 220. One 1200 high would
    // start at -80 and is pulled back to 0, keeping its title bar on screen.
    int x = work.left + ((work.right - work.left) - def->width) / 2;
    int y = work.top + ((work.bottom - work.top) - def->height) / 2;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    // The last argument reaches StaticWindowProc in WM_NCCREATE. Messages sent during creation are
    // handled before the window is in open_, so a lookup by name does not find it yet.
    HWND hwnd = CreateWindowExW(0, kWindowClass, win::Widen(def->title).c_str(), style, x, y, def->width, def->height,
                                nullptr, nullptr, instance_, &w);
    if (!hwnd) return false;
    w.hwnd = hwnd;
    open_[def->name] = std::move(owned);

    int id = kFirstControlId;
    for (const ControlDef& cd : def->controls) {
      Control& c = w.controls[cd.name];
      c.def = &cd;
      c.id = id++;
      c.rect = cd.rect;
      c.period = cd.period;
      c.hasColour = cd.textColour.has_value();
      c.colour = cd.textColour.value_or(0);
      w.byId[c.id] = cd.name;
      HWND parent = hwnd;
      // A parent must stand before its children in the definition. One that is not yet created, or
      // has no window, is ignored and the control goes directly on the frame.
      if (!cd.parent.empty()) {
        auto p = w.controls.find(cd.parent);
        if (p != w.controls.end() && p->second.hwnd) parent = p->second.hwnd;
      }
      c.hwnd = CreateControl(w, c, parent);
      // The timer runs on the frame under the control's id, so WM_TIMER can find its name in byId.
      // A period of 0 leaves it stopped.
      if (cd.kind == Kind::Timer && c.period > 0) SetTimer(hwnd, c.id, c.period, nullptr);
    }
    // Later rows lie over earlier ones; group boxes stay behind their siblings.
    for (const ControlDef& cd : def->controls)
      if (HWND h = w.controls[cd.name].hwnd) SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, kZOrderOnly);
    // Walking backwards puts the first defined group box lowest. With A defined before B, B is
    // sent to the bottom first, then A goes beneath it.
    for (auto cd = def->controls.rbegin(); cd != def->controls.rend(); ++cd)
      if (cd->kind == Kind::GroupBox)
        SetWindowPos(w.controls[cd->name].hwnd, HWND_BOTTOM, 0, 0, 0, 0, kZOrderOnly);

    // Fired while the window is still hidden, so a handler can fill the controls before the user
    // sees them. From here on only the local hwnd is used, because w may already be freed.
    Fire(w, "", Event::Created);
    if (!IsWindow(hwnd)) return false;  // the Created handler closed it
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    SetForegroundWindow(hwnd);
    return true;
  });
}

// Blocks in its own message loop until the window is destroyed, while the handlers of other
// windows keep running. Windows opened later, from within the modal one, are not disabled.
void Win32Ui::ShowModal(std::string_view window) {
  OnUi([&] {
    std::vector<HWND> disabled;
    // Only windows that are enabled now are remembered. With nested modal calls the inner one
    // therefore does not re-enable what the outer one disabled.
    for (auto& [name, w] : open_)
      if (name != window && IsWindowEnabled(w->hwnd)) disabled.push_back(w->hwnd);
    if (!OpenWindow(window)) return;
    HWND modal = WindowHwnd(window);
    for (HWND h : disabled) EnableWindow(h, FALSE);
    MSG msg;
    while (IsWindow(modal)) {
      BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got <= 0) {
        // This loop has swallowed WM_QUIT, so it is posted again with the same exit code for the
        // loop outside to end too.
        if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // A window may have been closed while the modal one was up, so each handle is checked again.
    for (HWND h : disabled)
      if (IsWindow(h)) EnableWindow(h, TRUE);
  });
}

// Asks rather than forces: WM_CLOSE runs the CloseQuery handler before SendMessageW returns. True
// means the window is gone or was not open, false that it is still there. The handle is copied
// because the record may be freed by then.
bool Win32Ui::RequestClose(std::string_view window) {
  return OnUi([&]() -> bool {
    Window* w = FindOpen(window);
    if (!w) return true;
    HWND h = w->hwnd;
    SendMessageW(h, WM_CLOSE, 0, 0);
    return !IsWindow(h);
  });
}

// Skips CloseQuery, so handlers cannot refuse; Destroying still fires.
void Win32Ui::CloseWindow(std::string_view window) {
  OnUi([&] {
    if (Window* w = FindOpen(window)) DestroyWindow(w->hwnd);
  });
}

bool Win32Ui::IsOpen(std::string_view window) const {
  return OnUi([&] { return FindOpen(window) != nullptr; });
}

std::string Win32Ui::Caption(std::string_view window) const {
  return OnUi([&]() -> std::string {
    Window* w = FindOpen(window);
    if (!w) return {};
    wchar_t buffer[512];
    // The count includes the terminator, so a caption longer than 511 characters is cut.
    int n = GetWindowTextW(w->hwnd, buffer, 512);
    return win::Narrow(std::wstring_view(buffer, n > 0 ? n : 0));
  });
}

void Win32Ui::SetCaption(std::string_view window, std::string_view text) {
  OnUi([&] {
    if (Window* w = FindOpen(window)) SetWindowTextW(w->hwnd, win::Widen(text).c_str());
  });
}

// Gives 0 when the window is not open. SendFrameActive takes a handle in this integer form.
std::uint64_t Win32Ui::Handle(std::string_view window) const {
  return reinterpret_cast<std::uintptr_t>(WindowHwnd(window));
}

// --- events ----------------------------------------------------------------------------------

void Win32Ui::Fire(Window& w, std::string_view control, Event event, int item, unsigned key, bool* refuse,
                   int column) {
  // An empty control name stands for the window itself. Nothing here touches w after the dispatch,
  // since the handler may have destroyed it; refuse is written only for callers that pass a
  // pointer.
  EventArgs args{*this, w.def->name, std::string(control), event, item, key};
  args.column = column;
  DispatchEvent(handlers_, args);
  if (refuse) *refuse = args.refuse;
}

// Last step of a window's life. The name is copied before the erase because it is the map key and
// is still needed to drop the window's hot keys. Closing the last window posts the quit that ends
// RunMessageLoop.
void Win32Ui::OnWindowGone(HWND hwnd) {
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->second->hwnd != hwnd) continue;
    std::string name = it->first;
    open_.erase(it);
    std::erase_if(hotKeys_, [&](const auto& entry) { return entry.second.window == name; });
    break;
  }
  boxes_.Forget(hwnd);
  if (open_.empty()) PostQuitMessage(0);
}

LRESULT CALLBACK Win32Ui::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    // WindowProc uses w.hwnd, and messages arrive before CreateWindowExW has returned the handle
    // to OpenWindow.
    if (auto* created = static_cast<Window*>(cs->lpCreateParams)) created->hwnd = hwnd;
  }
  auto* w = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE has stored the record.
  if (!w) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Cleared before the record is freed, so a later message falls through to the default
    // procedure.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    w->owner->OnWindowGone(hwnd);  // frees w
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return w->owner->WindowProc(*w, message, wParam, lParam);
}

LRESULT Win32Ui::WindowProc(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // A non-zero lParam is the handle of the sending control; menus and accelerators send zero.
      if (lParam != 0) return OnCommand(w, wParam, lParam);
      break;
    case WM_NOTIFY:
      return OnNotify(w, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return OnControlColour(w, message, wParam, lParam);
    case WM_TIMER: {
      auto it = w.byId.find(static_cast<int>(wParam));
      if (it != w.byId.end()) {
        // Copied because the handler may close the window, and byId goes with it.
        std::string name = it->second;
        Fire(w, name, Event::Tick);
      }
      return 0;
    }
    case WM_HOTKEY: {
      auto it = hotKeys_.find(static_cast<int>(wParam));
      if (it != hotKeys_.end() && it->second.window == w.def->name) {
        std::string label = it->second.label;
        // The hot key's label is passed as the control name and its id as the item.
        Fire(w, label, Event::Feedback, static_cast<int>(wParam));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) Fire(w, "", Event::Activated);
      break;
    case WM_LBUTTONDOWN:
      Fire(w, "", Event::LeftButtonDown);
      break;
    case WM_CLOSE: {
      bool refuse = false;
      Fire(w, "", Event::CloseQuery, -1, 0, &refuse);
      if (!refuse) DestroyWindow(w.hwnd);
      return 0;
    }
    case WM_DESTROY:
      // Boxes of workers go first, so that a Destroying handler can wait for the workers.
      boxes_.DismissOver(w.hwnd);
      // This covers the ids of all controls; for one without a running timer KillTimer simply
      // fails.
      for (auto& [id, name] : w.byId) KillTimer(w.hwnd, id);
      for (auto& [id, key] : hotKeys_)
        if (key.window == w.def->name) ::UnregisterHotKey(w.hwnd, id);
      // Windows destroys the children after the parent's WM_DESTROY, so a handler can still read
      // the controls here.
      Fire(w, "", Event::Destroying);
      return 0;
  }
  return DefWindowProcW(w.hwnd, message, wParam, lParam);
}

LRESULT Win32Ui::OnCommand(Window& w, WPARAM wParam, LPARAM) {
  auto it = w.byId.find(LOWORD(wParam));
  if (it == w.byId.end()) return 0;
  std::string name = it->second;
  // The low word of wParam is the control id, the high word the notification code.
  Control& c = w.controls[name];
  const UINT code = HIWORD(wParam);
  switch (c.def->kind) {
    case Kind::Button:
    case Kind::CheckBox:
      if (code == BN_CLICKED) Fire(w, name, Event::Clicked);
      break;
    case Kind::RadioButton:
      // BS_RADIOBUTTON does not check itself on a click, unlike BS_AUTOCHECKBOX, so this goes
      // through FireUserAction instead of plain Fire.
      if (code == BN_CLICKED) FireUserAction(w, c, Event::Clicked, -1);
      break;
    case Kind::Hyperlink:
    case Kind::Label:
    case Kind::TransparentLabel:
      if (code == STN_CLICKED) Fire(w, name, Event::Clicked);
      break;
    case Kind::ComboBox:
      if (code == CBN_SELCHANGE)
        Fire(w, name, Event::ItemSelected, static_cast<int>(SendMessageW(c.hwnd, CB_GETCURSEL, 0, 0)));
      break;
    case Kind::ListBox:
      if (code == LBN_DBLCLK)
        Fire(w, name, Event::ItemDoubleClick, static_cast<int>(SendMessageW(c.hwnd, LB_GETCURSEL, 0, 0)));
      break;
    case Kind::EditBox:
    case Kind::RichText:
      if (code == EN_CHANGE) Fire(w, name, Event::ContentChanged);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT Win32Ui::OnNotify(Window& w, LPARAM lParam) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  auto it = w.byId.find(static_cast<int>(hdr->idFrom));
  if (it == w.byId.end()) return 0;
  std::string name = it->second;
  // Valid only for the list view's click notifications; the cases that read it are NM_DBLCLK and
  // NM_RCLICK. A click beside the rows gives item -1.
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
  switch (hdr->code) {
    case NM_DBLCLK:
      Fire(w, name, Event::ItemDoubleClick, activate->iItem, 0, nullptr, activate->iSubItem);
      break;
    case LVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
      Control& c = w.controls[name];
      if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) break;
      // Set first, so that each early exit below leaves the cell blank and not filled with stale
      // text.
      info->item.pszText[0] = L'\0';
      if (!c.cellSource || info->item.iItem < 0 || info->item.iItem >= c.virtualCount) break;
      std::string text;
      // An exception must not unwind through the system code that called this procedure, so a
      // failing source yields an empty cell.
      try {
        text = c.cellSource(info->item.iItem, info->item.iSubItem);
      } catch (...) {
      }
      c.cellBuffer = win::Widen(text);
      // Copies at most cchTextMax - 1 characters and always terminates: a buffer of 260 takes 259.
      lstrcpynW(info->item.pszText, c.cellBuffer.c_str(), info->item.cchTextMax);
      break;
    }
    case NM_RCLICK:
      Fire(w, name, Event::RightButtonDown, activate->iItem);
      break;
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      // Only the change from unselected to selected counts. Moving from row 2 to row 5 notifies
      // for both rows, but only row 5 fires ItemSelected.
      if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
        Fire(w, name, Event::ItemSelected, change->iItem);
      break;
    }
  }
  return 0;
}

LRESULT Win32Ui::OnControlColour(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
  auto it = w.byId.find(id);
  if (it == w.byId.end()) return DefWindowProcW(w.hwnd, message, wParam, lParam);
  const Control& c = w.controls[it->second];
  const bool edit = c.def->kind == Kind::EditBox || c.def->kind == Kind::RichText || c.def->kind == Kind::ListBox;
  if (c.hasColour) SetTextColor(dc, c.colour);
  // Comes after the control's own colour and overrides it, so links are blue in any case.
  if (c.def->kind == Kind::Hyperlink) SetTextColor(dc, RGB(0, 0, 255));
  if (edit) {
    // Without a colour of its own the control keeps the system look, including the grey of a
    // disabled edit box, which asks through WM_CTLCOLORSTATIC.
    if (!c.hasColour) return DefWindowProcW(w.hwnd, message, wParam, lParam);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  // System colour brushes belong to Windows and must not be deleted.
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// Reports mouse, key and focus events that controls do not notify their parent about. Events fire
// before the control handles the message, so a handler sees its state from before the click or
// key.
LRESULT CALLBACK Win32Ui::ControlSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                               DWORD_PTR data) {
  auto* w = reinterpret_cast<Window*>(data);
  auto it = w->byId.find(static_cast<int>(id));
  if (it == w->byId.end()) return DefSubclassProc(hwnd, message, wParam, lParam);
  const std::string name = it->second;
  const Kind kind = w->controls[name].def->kind;
  Win32Ui& self = *w->owner;
  switch (message) {
    case WM_LBUTTONDOWN:
      self.Fire(*w, name, Event::LeftButtonDown);
      break;
    case WM_RBUTTONDOWN:
      // A report list reports its right click once it has selected the row (NM_RCLICK).
      if (kind != Kind::ReportList) self.Fire(*w, name, Event::RightButtonDown);
      break;
    case WM_LBUTTONDBLCLK:
      self.Fire(*w, name, Event::DoubleClick);
      break;
    case WM_KEYUP:
      self.Fire(*w, name, Event::KeyUp, -1, static_cast<unsigned>(wParam));
      break;
    case WM_KILLFOCUS:
      self.Fire(*w, name, Event::FocusLost);
      break;
    case WM_SETCURSOR:
      if (kind == Kind::Hyperlink) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        // Returning TRUE ends the cursor handling; passing the message on would set the arrow
        // again.
        return TRUE;
      }
      break;
    case WM_NCDESTROY:
      // A subclass must be removed before its window is gone, and this is the last message the
      // control gets.
      RemoveWindowSubclass(hwnd, &ControlSubclassProc, id);
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// --- platform services -----------------------------------------------------------------------

Answer Win32Ui::ShowMessage(const MessageBoxRequest& request) {
  // A named owner that is not open gives a null window handle to boxes_.Show. Boxes shown over an
  // open owner are dismissed in its WM_DESTROY.
  if (request.owner.empty()) return ShowUnownedBox(request);
  return boxes_.Show(request, WindowHwnd(request.owner));
}

void Win32Ui::OpenUrl(std::string_view url) {
  if (url.empty()) return;
  // The result is ignored, so a failed launch goes unreported.
  ShellExecuteW(nullptr, L"open", win::Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool Win32Ui::SetClipboardText(std::string_view window, std::string_view text) {
  return OnUi([&]() -> bool {
    Window* w = FindOpen(window);
    return w && PutClipboardText(w->hwnd, text);
  });
}

// Returns the id that WM_HOTKEY will carry, or 0 on failure. The label must name a control of the
// open window, as it becomes the control name of the Feedback event.
int Win32Ui::RegisterHotKey(std::string_view window, std::string_view label, unsigned modifiers, unsigned virtualKey) {
  return OnUi([&]() -> int {
    Window* w = FindOpen(window);
    if (!w || !Find(window, label)) return 0;
    // The number is used up even when Windows refuses the combination, for instance because
    // another program holds it.
    const int id = nextHotKey_++;
    if (!::RegisterHotKey(w->hwnd, id, modifiers, virtualKey)) return 0;
    hotKeys_[id] = {std::string(window), std::string(label)};
    return id;
  });
}

bool Win32Ui::UnregisterHotKey(int id) {
  return OnUi([&]() -> bool {
    auto it = hotKeys_.find(id);
    if (it == hotKeys_.end()) return false;
    // Windows ties a hot key to the window that registered it, so that handle is needed again
    // here.
    if (Window* w = FindOpen(it->second.window)) ::UnregisterHotKey(w->hwnd, id);
    hotKeys_.erase(it);
    return true;
  });
}

void Win32Ui::SendFrameActive(std::uint64_t windowHandle) {
  HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(windowHandle));
  // WM_NCACTIVATE with TRUE makes the frame draw its title bar as active without activating the
  // window. A null or dead handle is ignored.
  if (!h || !IsWindow(h)) return;
  // The host is another process: do not hang on it if it stops answering.
  SendMessageTimeoutW(h, WM_NCACTIVATE, TRUE, 0, SMTO_ABORTIFHUNG, 1000, nullptr);
}

}  // namespace ui
