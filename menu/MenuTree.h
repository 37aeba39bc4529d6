#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/CommandKey.h"
#include "menu/MenuTreeData.h"

namespace menu {

// A separator's path is its parent's path followed by this caption.
inline constexpr std::string_view kSeparatorCaption = "—";
// The last top-level menu of 窗口_主: the helper's own commands, after all the others.
inline constexpr std::string_view kEnhancementMenu = "增强功能";

struct MenuNode {
  std::string caption;
  MenuItemKind kind = MenuItemKind::Command;
  char mark = 0;
  CommandId id = CommandId::None;
  bool hidden = false;        // this item's own flag
  bool hiddenInTree = false;  // this item or an ancestor is hidden
  int parent = -1;            // index of the parent node; -1 at the top level
  std::vector<int> children;
  std::string path;           // captions from the top down joined by " > "
  int occurrence = 0;         // commands only: index among commands with the same path
};

// A command as the rest of the program sees it: its key, its mark (0 for catalogue
// commands) and whether it sits under a hidden item.
struct MenuCommand {
  common::CommandKey key;
  char mark = 0;
  bool hidden = false;
};

// The tree of one window's menu, nodes in tree order (depth first, as the table lists them).
class MenuTree {
 public:
  // Empty when the table is malformed: the first row not at level 0, a level that jumps
  // down by more than one, or a row below something that is not a menu.
  static std::optional<MenuTree> FromItems(std::span<const MenuItemDef> items);

  const std::vector<MenuNode>& nodes() const { return nodes_; }
  const std::vector<int>& roots() const { return roots_; }

  // Every command (inert items are not commands) in menu order.
  std::vector<MenuCommand> Commands() const;
  // Index of the command node with this key, or -1.
  int FindCommand(const common::CommandKey& key) const;
  // Index of the command node that carries this id, or -1.
  int FindCommand(CommandId id) const;

 private:
  std::vector<MenuNode> nodes_;
  std::vector<int> roots_;
};

const MenuTree& MainMenuTree();
const MenuTree& ScannerMenuTree();

// Every command of 窗口_主 with its key and mark, in menu order.
std::vector<MenuCommand> MainMenuCommands();
// The commands of 窗口_主 that apply a catalogue entry (no mark), in menu order.
std::vector<MenuCommand> CatalogueCommands();

// Joins captions with the path separator: {"a", "b"} -> "a > b".
std::string JoinPath(std::span<const std::string_view> captions);

}  // namespace menu
