#pragma once
#include <string>
#include <vector>

#include "menu/MenuTree.h"

namespace menu {

// One row of the menu export: path, type (menu, command, inert, separator), hidden
// (the item or an ancestor), mark letter ("" for catalogue commands and the rest).
struct MenuExportRow {
  std::string path;
  std::string type;
  bool hidden = false;
  std::string mark;
  auto operator<=>(const MenuExportRow&) const = default;
};

const char* MenuItemTypeName(MenuItemKind kind);
std::vector<MenuExportRow> ExportRows(const MenuTree& tree);
// Tab-separated UTF-8, one line per row, each ended by "\n".
std::string FormatExport(const std::vector<MenuExportRow>& rows);

}  // namespace menu
