#pragma once
#include <vector>

#include "catalogue/PatchEntry.h"

namespace catalogue {

// The rows of the menu commands that patch the character records or the game's code through
// the private-memory scanner. A row holds the texts, the question and, for the code patches,
// the search and replacement bytes.
std::vector<PatchEntry> RecordEntryRows();

}  // namespace catalogue
