#pragma once
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/PatchEntry.h"

namespace catalogue {

// The loaded catalogue: every entry once, found by its command key, iterated in menu order.
class Catalogue {
 public:
  // Keeps the given order. A key given twice is found as its first entry and listed by
  // DuplicateKeys().
  explicit Catalogue(std::vector<PatchEntry> entries);

  // Built once on first use: the entries of every family in the order of the main menu.
  static const Catalogue& Loaded();

  // The entry of a command, or nullptr when the command has none.
  const PatchEntry* Find(const common::CommandKey& key) const;
  const std::vector<PatchEntry>& Entries() const { return entries_; }
  // The entries of one family (FamilyIndex.h), in catalogue order.
  std::vector<const PatchEntry*> Family(std::string_view name) const;
  const std::vector<common::CommandKey>& DuplicateKeys() const { return duplicates_; }

 private:
  std::vector<PatchEntry> entries_;
  std::map<common::CommandKey, std::size_t> byKey_;
  std::vector<common::CommandKey> duplicates_;
};

// Entries ordered as `menuOrder` lists their keys; entries it lacks follow in their order.
std::vector<PatchEntry> InMenuOrder(std::vector<PatchEntry> entries,
                                    std::span<const common::CommandKey> menuOrder);

}  // namespace catalogue
