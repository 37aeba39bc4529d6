/*
 * Builds a tree from a flat table of rows with levels and finds its commands by key or id. Nodes
 * live in one vector in menu order and refer to each other by index, so a parent comes before its
 * children. A command is identified by its path plus a count that tells equal paths apart. The two
 * fixed menus are built on first use and kept, and the free functions that list commands or look
 * up keys read from them.
 */
#include "menu/MenuTree.h"

#include <map>

namespace menu {

std::optional<MenuTree> MenuTree::FromItems(std::span<const MenuItemDef> items) {
  MenuTree tree;
  tree.nodes_.reserve(items.size());
  std::vector<int> open;  // open[level] = the last node seen at that level
  std::map<std::string, int> commandsPerPath;
  // Adds one row as a node; false when the row has no place in the tree.
  auto add = [&](const MenuItemDef& item, int level, MenuItemKind kind,
                 std::string_view caption) {
    // The size of `open` is the deepest level the next row may have. After a row at level 1 it
    // holds two entries, so level 2 is accepted and level 3 refused.
    if (level > static_cast<int>(open.size())) return false;
    // Forgets the levels this row closes: after levels 0, 1, 2, a row at level 1 leaves only the
    // level 0 node, which becomes its parent.
    open.resize(level);
    const int parent = level == 0 ? -1 : open[level - 1];
    if (parent >= 0 && tree.nodes_[parent].kind != MenuItemKind::Menu) return false;

    MenuNode node;
    node.kind = kind;
    node.caption = kind == MenuItemKind::Separator ? kSeparatorCaption : caption;
    node.mark = item.mark;
    node.id = item.id;
    node.hidden = item.hidden;
    node.parent = parent;
    // The parent's flag already covers its own ancestors, so looking one step up is enough.
    node.hiddenInTree = item.hidden || (parent >= 0 && tree.nodes_[parent].hiddenInTree);
    node.path = parent >= 0 ? tree.nodes_[parent].path + std::string(common::kPathSeparator) + node.caption
                            : node.caption;
    // Numbers equal paths from 0: two commands at "a > b" get 0 and 1. Other kinds of node do not
    // count.
    if (node.kind == MenuItemKind::Command) node.occurrence = commandsPerPath[node.path]++;

    // An index stays valid when the vector grows, which can happen because one swap row may stand
    // for many nodes while only one was reserved for it.
    const int index = static_cast<int>(tree.nodes_.size());
    if (parent >= 0) {
      tree.nodes_[parent].children.push_back(index);
    } else {
      tree.roots_.push_back(index);
    }
    tree.nodes_.push_back(std::move(node));
    open.push_back(index);
    return true;
  };
  // Adds a list's rows at `level` and each sub-menu's list one level below it.
  auto addList = [&](auto& self, const MenuItemDef& item, int level,
                     std::span<const SwapItem> list) -> bool {
    for (const SwapItem& row : list) {
      // Kind and caption come from the list's row; mark, id and hidden flag come from the table
      // row that places the list.
      if (!add(item, level, row.kind, row.caption)) return false;
      if (row.kind == MenuItemKind::Menu && !self(self, item, level + 1, row.Items())) return false;
    }
    return true;
  };
  for (const MenuItemDef& item : items) {
    const bool added = item.swaps.empty() ? add(item, item.level, item.kind, item.caption)
                                          : addList(addList, item, item.level, item.swaps);
    if (!added) return std::nullopt;
  }
  return tree;
}

std::vector<MenuCommand> MenuTree::Commands() const {
  std::vector<MenuCommand> commands;
  for (const MenuNode& node : nodes_) {
    if (node.kind != MenuItemKind::Command) continue;
    commands.push_back({common::CommandKey{node.path, node.occurrence}, node.mark, node.hiddenInTree});
  }
  return commands;
}

int MenuTree::FindCommand(const common::CommandKey& key) const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const MenuNode& node = nodes_[i];
    if (node.kind == MenuItemKind::Command && node.occurrence == key.occurrence &&
        node.path == key.path) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int MenuTree::FindCommand(CommandId id) const {
  // Commands without an id of their own hold None, so a search for it would return the first of
  // them.
  if (id == CommandId::None) return -1;
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].kind == MenuItemKind::Command && nodes_[i].id == id) return static_cast<int>(i);
  return -1;
}

const MenuTree& MainMenuTree() {
  // Relies on the built-in table being well formed, as the result is dereferenced directly.
  static const MenuTree tree = *MenuTree::FromItems(MainMenuItems());
  return tree;
}

const MenuTree& ScannerMenuTree() {
  static const MenuTree tree = *MenuTree::FromItems(ScannerMenuItems());
  return tree;
}

std::vector<MenuCommand> MainMenuCommands() { return MainMenuTree().Commands(); }

std::vector<MenuCommand> CatalogueCommands() {
  std::vector<MenuCommand> commands = MainMenuCommands();
  std::erase_if(commands, [](const MenuCommand& c) { return c.mark != 0; });
  return commands;
}

common::CommandKey KeyOf(CommandId id) {
  // The main menu is searched first and wins if both trees carry the id.
  for (const MenuTree* tree : {&MainMenuTree(), &ScannerMenuTree()}) {
    const int node = tree->FindCommand(id);
    if (node >= 0) return common::CommandKey{tree->nodes()[node].path, tree->nodes()[node].occurrence};
  }
  // An id that neither tree carries, None included, gives a default-constructed key.
  return {};
}

std::string JoinPath(std::span<const std::string_view> captions) {
  std::string path;
  bool first = true;
  for (std::string_view caption : captions) {
    if (!first) path += common::kPathSeparator;
    path += caption;
    first = false;
  }
  return path;
}

}  // namespace menu
