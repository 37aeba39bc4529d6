#pragma once
#include <cstdint>
#include <span>

#include "menu/CommandIds.h"

namespace menu {

enum class MenuItemKind : std::uint8_t { Menu, Command, Inert, Separator };

// One row of a menu table. `mark` is the letter of a command that is not a catalogue
// entry (H host, G guided, C clicker, R restore, P panel, S help, T tip, W window,
// L link); 0 otherwise. A hidden row and everything below it stay out of the menu bar.
struct MenuItemDef {
  std::uint8_t level = 0;
  MenuItemKind kind = MenuItemKind::Command;
  const char* caption = "";
  char mark = 0;
  CommandId id = CommandId::None;  // every marked command and the scanner's pop-up commands
  bool hidden = false;
};

// The menu of 窗口_主, hidden top-level pop-up "还原" included.
std::span<const MenuItemDef> MainMenuItems();
// The two pop-up menus of 窗口_扫描器 (saved list first, result list second).
std::span<const MenuItemDef> ScannerMenuItems();

}  // namespace menu
