/*
 * Declares the appenders that OneShotEntries calls in turn on one shared vector; each adds at the
 * end and leaves earlier rows alone.
 */
#pragma once
#include <string_view>
#include <vector>

#include "catalogue/FamilyIndex.h"
#include "catalogue/PatchEntry.h"

namespace catalogue {

// Each appends its family's rows in menu order.
void AppendPetSkillSwaps(std::vector<PatchEntry>& out);
void AppendPetFormChanges(std::vector<PatchEntry>& out);
void AppendPetSwaps(std::vector<PatchEntry>& out);
void AppendPetEquipmentSwaps(std::vector<PatchEntry>& out);
void AppendPetValues(std::vector<PatchEntry>& out);
void AppendSkillLevels(std::vector<PatchEntry>& out);
void AppendCrossClassWear(std::vector<PatchEntry>& out);
void AppendCharacterEffects(std::vector<PatchEntry>& out);
void AppendDropRates(std::vector<PatchEntry>& out);
// Relies on the list of all drop rates holding at least seven words, because the seventh step is
// marked by index.
void AppendDropRateBundles(std::vector<PatchEntry>& out);
void AppendForgeEntries(std::vector<PatchEntry>& out);
void AppendGeneralEntries(std::vector<PatchEntry>& out);

}  // namespace catalogue
