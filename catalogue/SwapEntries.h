#pragma once
#include <vector>

#include "catalogue/PatchEntry.h"

namespace catalogue {

// The swap families: each entry replaces an obtainable item's code by the wanted item's code
// and records the hits, so that the restore can write the old code back.
std::vector<PatchEntry> SynthesisSwapEntries();
std::vector<PatchEntry> ShopSwapEntries();
std::vector<PatchEntry> BossDropSwapEntries();
std::vector<PatchEntry> SpriteQuestSwapEntries();
std::vector<PatchEntry> MisplacementSwapEntries();
std::vector<PatchEntry> UnlimitedItemSwapEntries();

// All swap entries, in menu order.
std::vector<PatchEntry> SwapEntries();

}  // namespace catalogue
