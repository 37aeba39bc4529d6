/*
 * Builds the two parts the swap families have in common: the command key from menu path and
 * caption, and the steps from the searches.
 */
#include "catalogue/SwapTable.h"

namespace catalogue {

common::CommandKey SwapKey(std::string_view menu, std::string_view caption) {
  std::string path(menu);
  path += common::kPathSeparator;
  path += caption;
  return common::CommandKey{std::move(path), 0};
}

// Three searches give three steps with the same replacement; an empty span gives none.
std::vector<PatchStep> SwapSteps(std::span<const SwapSearch> searches, std::string_view code) {
  std::vector<PatchStep> steps;
  steps.reserve(searches.size());
  for (const SwapSearch& s : searches) {
    steps.push_back(PatchStep{PatchKind::RecordedText, std::string(s.code), std::string(code),
                              std::string(s.recordList)});
  }
  return steps;
}

}  // namespace catalogue
