#pragma once
#include <string>
#include <string_view>

namespace online {

// Cuts the text strictly between the first startMarker found at or after startPosition
// (1-based) and the first endMarker after it; the empty text when either is missing or
// empty. "#引号" in a marker stands for a double quote, so callers can write quotes inside
// markers. ignoreCase folds ASCII letters only.
std::string TextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                        int startPosition = 1, bool ignoreCase = false);

}  // namespace online
