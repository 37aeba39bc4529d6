/*
 * Holds the patch entries in one vector, with a map from command key to position beside it. The
 * shared catalogue joins the swap and one-shot entries, sorts them by the main menu's order and
 * only then builds the index, because stored positions would be wrong after a later sort. Lookups
 * hand out pointers into that vector, so they last as long as the catalogue they came from.
 */
#include "catalogue/Catalogue.h"

#include <algorithm>
#include <iterator>

#include "catalogue/OneShotEntries.h"
#include "catalogue/SwapEntries.h"
#include "menu/MenuTree.h"

namespace catalogue {

Catalogue::Catalogue(std::vector<PatchEntry> entries) : entries_(std::move(entries)) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // emplace leaves an existing key alone: keys A, B, A index A at 0 and B at 1, and put A in
    // duplicates_.
    if (!byKey_.emplace(entries_[i].key, i).second) duplicates_.push_back(entries_[i].key);
  }
}

const Catalogue& Catalogue::Loaded() {
  static const Catalogue catalogue = [] {
    std::vector<PatchEntry> entries = SwapEntries();
    std::vector<PatchEntry> oneShot = OneShotEntries();
    entries.insert(entries.end(), std::make_move_iterator(oneShot.begin()),
                   std::make_move_iterator(oneShot.end()));
    std::vector<common::CommandKey> menuOrder;
    for (const menu::MenuCommand& command : menu::MainMenuCommands()) {
      menuOrder.push_back(command.key);
    }
    return Catalogue(InMenuOrder(std::move(entries), menuOrder));
  }();
  return catalogue;
}

const PatchEntry* Catalogue::Find(const common::CommandKey& key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : &entries_[it->second];
}

std::vector<const PatchEntry*> Catalogue::Family(std::string_view name) const {
  std::vector<const PatchEntry*> members;
  for (const PatchEntry& entry : entries_) {
    if (entry.family == name) members.push_back(&entry);
  }
  return members;
}

std::vector<PatchEntry> InMenuOrder(std::vector<PatchEntry> entries,
                                    std::span<const common::CommandKey> menuOrder) {
  std::map<common::CommandKey, std::size_t> rank;
  for (std::size_t i = 0; i < menuOrder.size(); ++i) rank.emplace(menuOrder[i], i);
  auto rankOf = [&rank](const PatchEntry& e) {
    auto it = rank.find(e.key);
    return it == rank.end() ? rank.size() : it->second;
  };
  // Menu order B, A turns entries A, X, B into B, A, X. Stability keeps entries with equal keys in
  // their given order, so the same one stays first.
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const PatchEntry& a, const PatchEntry& b) { return rankOf(a) < rankOf(b); });
  return entries;
}

}  // namespace catalogue
