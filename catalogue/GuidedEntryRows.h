#pragma once
#include <vector>

#include "catalogue/PatchEntry.h"

namespace catalogue {

// The rows of the catalogue commands carried out by guided flows (questions, typed numbers,
// locks, steps the player takes in the game). A row holds the texts and the fixed steps the
// flow uses; the flow itself decides how to run them.
std::vector<PatchEntry> GuidedEntryRows();

}  // namespace catalogue
