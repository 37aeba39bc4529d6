/*
 * Cuts out the text between two markers. Both markers have their quote placeholder expanded first,
 * then two searches run in turn, the second starting where the first hit ends. Positions count
 * bytes, not characters.
 */
#include "online/TextBetween.h"

#include <algorithm>

namespace online {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ExpandQuoteMarks(std::string_view marker) {
  constexpr std::string_view kQuoteMark = "#引号";
  std::string out;
  std::size_t at = 0;
  // Each round copies what precedes a placeholder, adds the quote and moves at past the
  // placeholder: id=#引号x becomes id="x.
  for (std::size_t hit; (hit = marker.find(kQuoteMark, at)) != std::string_view::npos; at = hit + kQuoteMark.size()) {
    out.append(marker.substr(at, hit - at));
    out += '"';
  }
  out.append(marker.substr(at));
  return out;
}

std::size_t FindMarker(std::string_view text, std::string_view needle, std::size_t from, bool ignoreCase) {
  // Needed for the std::search branch, where an iterator past the end would be undefined.
  if (from > text.size()) return std::string_view::npos;
  if (!ignoreCase) return text.find(needle, from);
  auto same = [](char a, char b) { return FoldAscii(a) == FoldAscii(b); };
  auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(), needle.end(), same);
  // An empty needle matches at from, which may be the end itself, so only a non-empty needle reads
  // end as a miss.
  return it == text.end() && !needle.empty() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

}  // namespace

std::string TextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                        int startPosition, bool ignoreCase) {
  const std::string start = ExpandQuoteMarks(startMarker);
  const std::string end = ExpandQuoteMarks(endMarker);
  if (start.empty() || end.empty()) return {};
  // Turns the 1-based position into an offset; 1, 0 and negative values all mean the start.
  const std::size_t from = startPosition > 1 ? static_cast<std::size_t>(startPosition) - 1 : 0;
  const std::size_t startHit = FindMarker(text, start, from, ignoreCase);
  if (startHit == std::string_view::npos) return {};
  const std::size_t inner = startHit + start.size();
  const std::size_t endHit = FindMarker(text, end, inner, ignoreCase);
  if (endHit == std::string_view::npos) return {};
  return std::string(text.substr(inner, endHit - inner));
}

}  // namespace online
