#pragma once
#include <windows.h>

#include <optional>
#include <vector>

#include "common/CommandKey.h"
#include "common/win/Owned.h"
#include "menu/MenuExport.h"
#include "menu/MenuTree.h"

namespace menu {

// The real menus of one tree. Visible top-level menus go into the menu bar; every hidden
// item lives in a one-item holder menu of its own, remembered with the place it would
// take, so it can be shown as a pop-up (or read back) without ever being in the bar.
// Commands get ids from `firstId` on in tree order; inert items have id 0 (they send
// nothing). The item data of every command holds its mark letter.
class Win32MenuSet {
 public:
  struct HiddenItem {
    win::Menu holder;        // one item: the hidden item itself
    HMENU parent = nullptr;  // the real menu it belongs to (the bar for a top-level item)
    UINT position = 0;       // index among the parent's items before which it would sit
    bool topLevel = false;
  };

  static std::optional<Win32MenuSet> Build(const MenuTree& tree, UINT firstId);

  Win32MenuSet(Win32MenuSet&& other) noexcept;
  Win32MenuSet& operator=(Win32MenuSet&& other) noexcept;

  // Empty when no top-level item is visible.
  HMENU bar() const { return bar_; }
  const std::vector<HiddenItem>& hidden() const { return hidden_; }
  // The sub-menu of the `index`-th hidden top-level menu (0-based), or nullptr.
  HMENU HiddenTopLevelPopup(int index) const;

  UINT firstId() const { return firstId_; }
  std::optional<common::CommandKey> KeyOf(UINT id) const;
  std::optional<UINT> IdOf(const common::CommandKey& key) const;

  // A window that took the bar with SetMenu destroys it with itself.
  void ReleaseBar() { barOwner_.Release(); }
  void ReclaimBar() {
    if (!barOwner_) barOwner_.Reset(bar_);
  }

 private:
  Win32MenuSet() = default;

  HMENU bar_ = nullptr;
  win::Menu barOwner_;  // empty while a window holds the bar
  std::vector<HiddenItem> hidden_;
  UINT firstId_ = 0;
  std::vector<common::CommandKey> commands_;  // by id - firstId
};

// The export rows read back from the real menus, in tree order, hidden items merged in at
// their places.
std::vector<MenuExportRow> ReadBackRows(const Win32MenuSet& menus);
// The same for a menu bar taken from a window (GetMenu), with the set's hidden items.
std::vector<MenuExportRow> ReadBackRows(HMENU bar, const Win32MenuSet& menus);

}  // namespace menu
