/*
 * Flattens a menu tree into rows of text in node order and joins them into tab-separated lines.
 */
#include "menu/MenuExport.h"

namespace menu {

const char* MenuItemTypeName(MenuItemKind kind) {
  switch (kind) {
    case MenuItemKind::Menu: return "menu";
    case MenuItemKind::Command: return "command";
    case MenuItemKind::Inert: return "inert";
    case MenuItemKind::Separator: return "separator";
  }
  return "";
}

std::vector<MenuExportRow> ExportRows(const MenuTree& tree) {
  std::vector<MenuExportRow> rows;
  rows.reserve(tree.nodes().size());
  for (const MenuNode& node : tree.nodes()) {
    // A zero mark becomes an empty string, as a one-character string would put a NUL byte into the
    // export.
    rows.push_back({node.path, MenuItemTypeName(node.kind), node.hiddenInTree,
                    node.mark ? std::string(1, node.mark) : std::string()});
  }
  return rows;
}

// A visible command "a > b" with mark H gives the fields "a > b", "command", "0" and "H".
std::string FormatExport(const std::vector<MenuExportRow>& rows) {
  std::string out;
  for (const MenuExportRow& row : rows) {
    out += row.path;
    out += '\t';
    out += row.type;
    out += '\t';
    out += row.hidden ? '1' : '0';
    out += '\t';
    out += row.mark;
    out += '\n';
  }
  return out;
}

}  // namespace menu
