/*
 * Turns a MenuTree into real Win32 menus and reads such menus back as export rows. Build numbers
 * the commands first and then fills the menus recursively, because a command item takes its id
 * from that numbering. Hidden nodes go into one-item holder menus that remember a parent handle
 * and a position, and the reader uses these two to merge them back in tree order. Lookups between
 * ids and command keys rest on one rule: an id minus the first id is the index into the command
 * list.
 */
#include "menu/Win32MenuSet_win.h"

#include <string>
#include <string_view>
#include <utility>

#include "common/win/WideText.h"

namespace menu {
namespace {

class Builder {
 public:
  Builder(const MenuTree& tree, UINT firstId) : tree_(tree), firstId_(firstId) {}

  // Appends node `index` to `menu`; false when a Win32 call fails.
  bool Append(HMENU menu, int index) {
    const MenuNode& node = tree_.nodes()[index];
    std::wstring caption = win::Widen(node.caption);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    win::Menu sub;  // the menu takes it once the item is in
    switch (node.kind) {
      case MenuItemKind::Separator:
        info.fMask = MIIM_FTYPE;
        info.fType = MFT_SEPARATOR;
        break;
      case MenuItemKind::Menu: {
        sub.Reset(CreatePopupMenu());
        // On a failure further down, `sub` still owns the pop-up, so what was built so far is
        // destroyed with it.
        if (!sub || !Fill(sub.Get(), index)) return false;
        info.fMask = MIIM_STRING | MIIM_SUBMENU;
        info.hSubMenu = sub.Get();
        break;
      }
      case MenuItemKind::Command:
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_DATA;
        info.wID = IdOf(index);
        info.dwItemData = static_cast<unsigned char>(node.mark);
        break;
      case MenuItemKind::Inert:
        info.fMask = MIIM_STRING | MIIM_ID;
        info.wID = 0;
        break;
    }
    if (info.fMask & MIIM_STRING) info.dwTypeData = caption.data();
    UINT position = static_cast<UINT>(GetMenuItemCount(menu));
    if (!InsertMenuItemW(menu, position, TRUE, &info)) return false;
    // From here on the parent menu destroys the pop-up together with itself, so a second owner
    // would destroy it twice. For the other kinds `sub` is empty.
    sub.Release();
    return true;
  }

  // Fills `menu` with the children of node `parent` (-1: the top level); hidden children
  // go into holders instead.
  bool Fill(HMENU menu, int parent) {
    const std::vector<int>& children = parent < 0 ? tree_.roots() : tree_.nodes()[parent].children;
    for (int child : children) {
      if (!tree_.nodes()[child].hidden) {
        if (!Append(menu, child)) return false;
        continue;
      }
      win::Menu holder(CreatePopupMenu());
      if (!holder) return false;
      // Counts the visible siblings already appended. Two hidden neighbours therefore get the same
      // position, and only their order in hidden_ tells them apart. In the main menu "还原" follows
      // eight visible menus and gets 8, the index that "客服" then takes in the bar.
      const UINT position = menu ? static_cast<UINT>(GetMenuItemCount(menu)) : 0;
      hidden_.push_back({std::move(holder), menu, position, parent < 0});  // owned even if filling fails
      // Append can come back into Fill and grow hidden_, which moves its elements. The raw handle
      // is read before that and stays valid.
      if (!Append(hidden_.back().holder.Get(), child)) return false;
    }
    return true;
  }

  // Needs NumberCommands to have run, as `at` throws on the empty table. Nodes other than commands
  // hold -1 there and must not be asked for.
  UINT IdOf(int index) const { return firstId_ + static_cast<UINT>(commandIndex_.at(index)); }

  // Hidden commands are numbered as well, so hiding a node shifts no ids. With a first id of 100,
  // the third command in node order gets index 2 and id 102.
  void NumberCommands(std::vector<common::CommandKey>& keys) {
    commandIndex_.assign(tree_.nodes().size(), -1);
    for (size_t i = 0; i < tree_.nodes().size(); ++i) {
      const MenuNode& node = tree_.nodes()[i];
      if (node.kind != MenuItemKind::Command) continue;
      commandIndex_[i] = static_cast<int>(keys.size());
      keys.push_back({node.path, node.occurrence});
    }
  }

  std::vector<Win32MenuSet::HiddenItem>& hidden() { return hidden_; }

 private:
  const MenuTree& tree_;
  UINT firstId_;
  std::vector<int> commandIndex_;
  std::vector<Win32MenuSet::HiddenItem> hidden_;
};

class Reader {
 public:
  Reader(const Win32MenuSet& menus) : menus_(menus) {}

  void ReadMenu(HMENU menu, const std::string& parentPath, bool hidden, bool topLevel) {
    const int count = menu ? GetMenuItemCount(menu) : 0;
    // Runs one step past the last item, so that hidden items whose place is after all visible ones
    // are still read. A null menu gives one pass, at position 0.
    for (int position = 0; position <= count; ++position) {
      for (const Win32MenuSet::HiddenItem& item : menus_.hidden()) {
        if (item.position != static_cast<UINT>(position)) continue;
        // At the top level the flag decides instead of the handle, so the match also works without
        // a bar or with one taken from a window.
        if (topLevel ? !item.topLevel : (item.topLevel || item.parent != menu)) continue;
        ReadItem(item.holder.Get(), 0, parentPath, true);
      }
      if (position < count) ReadItem(menu, position, parentPath, hidden);
    }
  }

  std::vector<MenuExportRow>& rows() { return rows_; }

 private:
  void ReadItem(HMENU menu, int position, const std::string& parentPath, bool hidden) {
    wchar_t text[512] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = static_cast<UINT>(std::size(text));
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) return;

    MenuExportRow row;
    // A key shown after a tab is no part of the caption.
    std::wstring_view shown(text, info.cch);
    // Without a tab, find returns npos and the whole text is kept.
    shown = shown.substr(0, shown.find(L'\t'));
    std::string caption = (info.fType & MFT_SEPARATOR) ? std::string(kSeparatorCaption) : win::Narrow(shown);
    row.path = parentPath.empty() ? caption : parentPath + std::string(common::kPathSeparator) + caption;
    row.hidden = hidden;
    if (info.fType & MFT_SEPARATOR) {
      row.type = "separator";
    } else if (info.hSubMenu) {
      row.type = "menu";
    } else if (info.wID == 0) {
      row.type = "inert";
    } else {
      row.type = "command";
      if (info.dwItemData) row.mark = std::string(1, static_cast<char>(info.dwItemData));
    }
    // The row goes in before its sub-menu is read, which puts parents ahead of their children.
    rows_.push_back(row);
    if (info.hSubMenu) ReadMenu(info.hSubMenu, row.path, hidden, false);
  }

  const Win32MenuSet& menus_;
  std::vector<MenuExportRow> rows_;
};

}  // namespace

std::optional<Win32MenuSet> Win32MenuSet::Build(const MenuTree& tree, UINT firstId) {
  Win32MenuSet set;
  set.firstId_ = firstId;
  Builder builder(tree, firstId);
  builder.NumberCommands(set.commands_);
  // WM_COMMAND carries the id in 16 bits, so the last id, firstId + size - 1, may be 0xFFFF at
  // most. Id 0 is taken by inert items.
  if (firstId == 0 || firstId + set.commands_.size() > 0x10000) return std::nullopt;

  bool anyVisible = false;
  for (int root : tree.roots()) anyVisible = anyVisible || !tree.nodes()[root].hidden;
  if (anyVisible) {
    set.barOwner_.Reset(CreateMenu());
    set.bar_ = set.barOwner_.Get();
    if (!set.bar_) return std::nullopt;
  }
  bool ok = builder.Fill(set.bar_, -1);
  set.hidden_ = std::move(builder.hidden());
  if (!ok) return std::nullopt;  // the set's destructor frees what was built
  return set;
}

Win32MenuSet::Win32MenuSet(Win32MenuSet&& other) noexcept { *this = std::move(other); }

Win32MenuSet& Win32MenuSet::operator=(Win32MenuSet&& other) noexcept {
  if (this != &other) {
    bar_ = std::exchange(other.bar_, nullptr);
    barOwner_ = std::move(other.barOwner_);
    hidden_ = std::exchange(other.hidden_, {});
    firstId_ = other.firstId_;
    commands_ = std::move(other.commands_);
  }
  return *this;
}

// Nested hidden items are skipped without being counted. In the main menu "反串" comes first in
// hidden_ but lies inside "物品修改", so index 0 yields "还原".
HMENU Win32MenuSet::HiddenTopLevelPopup(int index) const {
  for (const HiddenItem& item : hidden_) {
    if (!item.topLevel) continue;
    if (index-- == 0) return GetSubMenu(item.holder.Get(), 0);
  }
  return nullptr;
}

std::optional<common::CommandKey> Win32MenuSet::KeyOf(UINT id) const {
  // The first test must come first: for a smaller id the unsigned subtraction would wrap round.
  if (id < firstId_ || id - firstId_ >= commands_.size()) return std::nullopt;
  return commands_[id - firstId_];
}

std::optional<UINT> Win32MenuSet::IdOf(const common::CommandKey& key) const {
  for (size_t i = 0; i < commands_.size(); ++i) {
    if (commands_[i] == key) return firstId_ + static_cast<UINT>(i);
  }
  return std::nullopt;
}

std::vector<MenuExportRow> ReadBackRows(const Win32MenuSet& menus) {
  return ReadBackRows(menus.bar(), menus);
}

std::vector<MenuExportRow> ReadBackRows(HMENU bar, const Win32MenuSet& menus) {
  Reader reader(menus);
  reader.ReadMenu(bar, "", false, true);
  return std::move(reader.rows());
}

}  // namespace menu
