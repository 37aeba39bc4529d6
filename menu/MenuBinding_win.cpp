#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "menu/MenuBinding.h"
#include "menu/Win32MenuSet_win.h"
#include "common/Trace.h"
#include "common/win/WideText.h"

namespace menu {

struct MenuBinding::Impl {
  std::function<std::uint64_t()> windowHandle;
  const MenuTree& tree;
  const CommandRegistry& registry;
  unsigned firstId;
  const std::set<common::CommandKey>& disabled;
  const std::set<common::CommandKey>& checked;
  const std::map<common::CommandKey, std::string>& keyTexts;
  std::optional<Win32MenuSet> menus;
  HWND attached = nullptr;

  bool EnsureBuilt() {
    if (menus) return true;
    menus = Win32MenuSet::Build(tree, firstId);
    if (!menus) return false;
    for (const common::CommandKey& key : disabled) Apply(key);
    for (const common::CommandKey& key : checked) Apply(key);
    for (const auto& [key, text] : keyTexts) ApplyKeyText(key);
    return true;
  }

  // The item's state in the bar or in the holder of the hidden menu it sits in.
  void Apply(const common::CommandKey& key) {
    if (!menus) return;
    const std::optional<UINT> id = menus->IdOf(key);
    if (!id) return;
    const UINT state = MF_BYCOMMAND | (disabled.contains(key) ? MF_GRAYED : MF_ENABLED);
    const UINT check = MF_BYCOMMAND | (checked.contains(key) ? MF_CHECKED : MF_UNCHECKED);
    if (menus->bar()) {
      EnableMenuItem(menus->bar(), *id, state);
      CheckMenuItem(menus->bar(), *id, check);
    }
    for (const Win32MenuSet::HiddenItem& hidden : menus->hidden()) {
      EnableMenuItem(hidden.holder.Get(), *id, state);
      CheckMenuItem(hidden.holder.Get(), *id, check);
    }
    if (attached && menus->bar() && GetMenu(attached) == menus->bar()) DrawMenuBar(attached);
  }

  // The caption, then the key after a tab (nothing of it when the key text is empty).
  void ApplyKeyText(const common::CommandKey& key) {
    if (!menus) return;
    const std::optional<UINT> id = menus->IdOf(key);
    const int node = tree.FindCommand(key);
    if (!id || node < 0) return;
    std::string caption = tree.nodes()[node].caption;
    if (auto it = keyTexts.find(key); it != keyTexts.end()) caption += "\t" + it->second;
    std::wstring wide = win::Widen(caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = wide.data();
    if (menus->bar()) SetMenuItemInfoW(menus->bar(), *id, FALSE, &info);
    for (const Win32MenuSet::HiddenItem& hidden : menus->hidden()) SetMenuItemInfoW(hidden.holder.Get(), *id, FALSE, &info);
  }

  // True means the id belongs to this menu, even when the command is greyed, has no handler or its
  // handler threw. False lets the message travel on to the window's next procedure.
  bool Dispatch(UINT id) const {
    if (!menus) return false;
    std::optional<common::CommandKey> key = menus->KeyOf(id);
    if (!key) return false;
    if (disabled.contains(*key)) return true;  // ours, greyed: nothing runs
    try {
      if (!registry.Dispatch(*key)) trace::Write("lanche: no handler registered for the menu command " + key->path);
    } catch (...) {
      // A handler's failure must not cross the window procedure.
      trace::CurrentException("the menu command " + key->path);
    }
    return true;
  }

  // Takes the bar back before the window would destroy it, and stops listening.
  void Detach() {
    if (!attached) return;
    if (menus && menus->bar() && GetMenu(attached) == menus->bar()) {
      SetMenu(attached, nullptr);
      menus->ReclaimBar();
    }
    RemoveWindowSubclass(attached, &Impl::Proc, reinterpret_cast<UINT_PTR>(this));
    attached = nullptr;
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<Impl*>(data);
    switch (message) {
      case WM_COMMAND:
        // A menu sends code 0 and no control handle; controls' notices pass on.
        if (HIWORD(wParam) == 0 && lParam == 0 && self->Dispatch(LOWORD(wParam))) return 0;
        break;
      case WM_DESTROY:
        // The message is still passed on below, so the window's own cleanup runs after the bar has
        // been taken off.
        self->Detach();
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
};

MenuBinding::MenuBinding(std::function<std::uint64_t()> windowHandle, const MenuTree& tree,
                         const CommandRegistry& registry, unsigned firstId)
    : impl_(new Impl{std::move(windowHandle), tree, registry, firstId, disabled_, checked_, keyTexts_, std::nullopt, nullptr}) {}

MenuBinding::~MenuBinding() { impl_->Detach(); }

bool MenuBinding::Attach() {
  HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(impl_->windowHandle()));
  if (!hwnd || !IsWindow(hwnd)) return false;
  if (hwnd == impl_->attached) return true;
  // The bar and the subclass serve one window at a time, so an earlier window is let go first.
  impl_->Detach();
  if (!impl_->EnsureBuilt()) return false;
  if (!SetWindowSubclass(hwnd, &Impl::Proc, reinterpret_cast<UINT_PTR>(impl_.get()),
                         reinterpret_cast<DWORD_PTR>(impl_.get()))) {
    return false;
  }
  impl_->attached = hwnd;
  if (HMENU bar = impl_->menus->bar()) {
    if (SetMenu(hwnd, bar)) {
      // The set gives up the bar only after SetMenu succeeded, because from then on the window
      // destroys it.
      impl_->menus->ReleaseBar();
      DrawMenuBar(hwnd);
    }
  }
  return true;
}

bool MenuBinding::ShowPopup(int index) {
  if (!Attach()) return false;
  HMENU popup = impl_->menus->HiddenTopLevelPopup(index);
  if (!popup) return false;
  POINT at{};
  GetCursorPos(&at);
  HWND owner = impl_->attached;
  // The usual dance so the pop-up closes when the user clicks elsewhere.
  SetForegroundWindow(owner);
  // Without TPM_RETURNCMD the choice arrives at the owner as WM_COMMAND and takes the same way as
  // one from the bar; the result tells only whether the pop-up was shown.
  BOOL shown = TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y,
                                owner, nullptr);
  PostMessageW(owner, WM_NULL, 0, 0);
  return shown != FALSE;
}

void MenuBinding::ApplyEnabled(const common::CommandKey& key) { impl_->Apply(key); }
void MenuBinding::ApplyKeyText(const common::CommandKey& key) { impl_->ApplyKeyText(key); }

bool MenuBinding::Choose(unsigned id) const {
  // Needs no attached window: built menus are enough to map an id to its key.
  if (!impl_->EnsureBuilt()) return false;
  const std::optional<common::CommandKey> key = impl_->menus->KeyOf(id);
  // Dispatch reports a greyed command as taken, so it is caught here to give the caller false.
  if (key && disabled_.contains(*key)) return false;
  return impl_->Dispatch(id);
}

}  // namespace menu
