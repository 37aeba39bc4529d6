#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "menu/MenuTree.h"

namespace catalogue {

// The catalogue as UTF-8 tab-separated text, one row per entry. Line breaks and tabs inside
// a field are written as the two characters \r, \n or \t.
inline constexpr std::string_view kExportHeader =
    "menu_path\tfamily\tsteps\trestore_caption\trestore_code\tshow_elapsed\tdone_text\tconfirm\t"
    "behaviour";

std::string_view PatchKindName(PatchKind kind);
// One row without its line end.
std::string ExportRow(const PatchEntry& entry);
// Every entry's row, each line ended by "\n"; the column names first when asked for.
std::string ExportTable(const Catalogue& catalogue, bool withHeader = false);

// Where catalogue and menu disagree. Every visible command without a mark has exactly one
// entry, and every entry belongs to such a command (the hidden sub-menu is unreachable).
struct MenuMismatch {
  std::vector<common::CommandKey> commandsWithoutEntry;
  std::vector<common::CommandKey> entriesWithoutCommand;
  std::vector<common::CommandKey> duplicateEntries;
  bool empty() const {
    return commandsWithoutEntry.empty() && entriesWithoutCommand.empty() &&
           duplicateEntries.empty();
  }
};

MenuMismatch CompareWithMenu(const Catalogue& catalogue,
                             std::span<const menu::MenuCommand> commands);

}  // namespace catalogue
