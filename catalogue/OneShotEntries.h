#pragma once
#include <vector>

#include "catalogue/PatchEntry.h"

namespace catalogue {

// The catalogue rows whose changes are not recorded (pets, skills, drop rates, forging,
// general tweaks), plus the rows of the guided and character-record commands, which are
// marked by their behaviour and carried out by flows of their own.
std::vector<PatchEntry> OneShotEntries();

}  // namespace catalogue
