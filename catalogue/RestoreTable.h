#pragma once
#include <string_view>
#include <vector>

#include "catalogue/PatchEntry.h"

namespace catalogue {

// What a restore-list item writes back: for each pair, the earlier code at every address
// the record list holds.
struct RestoreWrite {
  std::string_view text;
  std::string_view recordList;
  bool operator==(const RestoreWrite&) const = default;
};

struct RestorePlan {
  enum class Action {
    None,                 // neither caption nor code is known: the restore fails
    WriteBack,            // write `writes` in order
    StopWantedOrderLock,  // code 100
    PetLevelPass,         // code 101: run PetLevelRestoreStep()
  };
  Action action = Action::None;
  std::vector<RestoreWrite> writes;
};

inline constexpr int kWantedOrderRestoreCode = 100;
inline constexpr int kPetLevelRestoreCode = 101;

// The pass that undoes the pet full-level entry; it records nothing.
PatchStep PetLevelRestoreStep();

// The caption rows (exact caption) come first; then the code, where codes 12 and 18 pick
// their set by a word the caption contains.
RestorePlan PlanRestore(std::string_view caption, int code);

}  // namespace catalogue
