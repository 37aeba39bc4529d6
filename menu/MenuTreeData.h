#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "menu/CommandIds.h"

namespace menu {

enum class MenuItemKind : std::uint8_t { Menu, Command, Inert, Separator };

// One row of a list (menu/SwapLists.h, menu/ItemLists.h). A target (kind Command) is a
// catalogue command; `code` and `from` are what its family writes and what it searches
// (swap lists: `code` is written where the family finds the code it searches, or where it
// finds `from` for lists whose targets each replace a code of their own). A sub-menu (kind
// Menu, see SubMenu) holds a list of its own, and may carry the `from` its targets replace.
// Separators and inert rows carry nothing but their kind and (inert) caption.
struct SwapItem {
  std::string_view caption = {};
  std::string_view code = {};
  std::string_view textName = {};  // the item's name in status and restore texts, if not caption
  std::string_view from = {};
  std::string_view note = {};  // what its family's texts say of it: a level phrase, a done text
  MenuItemKind kind = MenuItemKind::Command;
  const SwapItem* sub = nullptr;  // a sub-menu's list
  std::size_t subCount = 0;

  bool IsTarget() const { return kind == MenuItemKind::Command; }
  std::string_view NameInTexts() const { return textName.empty() ? caption : textName; }
  std::span<const SwapItem> Items() const { return {sub, subCount}; }
};

// A sub-menu of a list, showing `list` below it.
constexpr SwapItem SubMenu(std::string_view caption, std::span<const SwapItem> list,
                           std::string_view from = {}) {
  return SwapItem{.caption = caption,
                  .from = from,
                  .kind = MenuItemKind::Menu,
                  .sub = list.data(),
                  .subCount = list.size()};
}

// One row of a menu table. `mark` is the letter of a command that is not a catalogue
// entry (H host, G guided, C clicker, R restore, P panel, S help, T tip, W window,
// L link, K hot key settings); 0 otherwise. A hidden row and everything below it stay out of the menu bar.
// A row with `swaps` (see SwapListRow) stands for the rows of that list, all at its level
// (a sub-menu's own list one level below it).
struct MenuItemDef {
  std::uint8_t level = 0;
  MenuItemKind kind = MenuItemKind::Command;
  const char* caption = "";
  char mark = 0;
  CommandId id = CommandId::None;  // every marked command and the scanner's pop-up commands
  bool hidden = false;
  std::span<const SwapItem> swaps = {};
};

// The row that places a swap list in a menu table: the list's rows in order at `level`.
constexpr MenuItemDef SwapListRow(std::uint8_t level, std::span<const SwapItem> list) {
  return MenuItemDef{.level = level, .swaps = list};
}

// The menu of 窗口_主, hidden top-level pop-up "还原" included.
std::span<const MenuItemDef> MainMenuItems();
// The two pop-up menus of 窗口_扫描器 (saved list first, result list second).
std::span<const MenuItemDef> ScannerMenuItems();

}  // namespace menu
