/*
 * Joins the tables of all one-shot families into one list, then adds the guided and
 * character-record rows at the end, so the order of the calls is the order of the rows.
 */
#include "catalogue/OneShotEntries.h"

#include <iterator>

#include "catalogue/GuidedEntryRows.h"
#include "catalogue/OneShotFamilies.h"
#include "catalogue/RecordEntryRows.h"

namespace catalogue {

std::vector<PatchEntry> OneShotEntries() {
  std::vector<PatchEntry> entries;
  AppendGeneralEntries(entries);
  AppendDropRates(entries);
  AppendDropRateBundles(entries);
  AppendForgeEntries(entries);
  AppendPetEquipmentSwaps(entries);
  AppendPetValues(entries);
  AppendPetSwaps(entries);
  AppendPetFormChanges(entries);
  AppendPetSkillSwaps(entries);
  AppendCrossClassWear(entries);
  AppendSkillLevels(entries);
  AppendCharacterEffects(entries);
  // The braces build a list of const vectors, so `rows` is a copy of each. The move iterators then
  // take the strings out of that copy, which isn't used again.
  for (auto rows : {GuidedEntryRows(), RecordEntryRows()}) {
    entries.insert(entries.end(), std::make_move_iterator(rows.begin()),
                   std::make_move_iterator(rows.end()));
  }
  return entries;
}

}  // namespace catalogue
