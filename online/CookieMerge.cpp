/*
 * Merges two cookie texts by stripping blanks, splitting at semicolons, comparing names and
 * joining what is left. Fresh items go first, so they decide which old ones survive before
 * deletions and repeats are filtered out. With old "a=1; b=2" and fresh "a=deleted; c=3", old
 * becomes "c=3; b=2".
 */
#include "online/CookieMerge.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Text.h"

namespace online {

namespace {

// Empty pieces are skipped, so "a=1;;b=2;" gives two items and an empty text gives none.
std::vector<std::string> SplitItems(std::string_view text, std::string_view separator) {
  std::vector<std::string> items;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find(separator, at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) items.emplace_back(text.substr(at, end - at));
    at = end + separator.size();
  }
  return items;
}

// An item without "=" counts as all name, because substr then takes the whole item.
std::string_view CookieName(std::string_view item) { return engine::Trim(item.substr(0, item.find('='))); }

// Cookie texts lose every blank, ASCII or full-width, wherever it stands.
std::string RemoveBlanks(std::string_view text) {
  constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ' ') {
      ++at;
    } else if (text.substr(at, kFullWidthBlank.size()) == kFullWidthBlank) {
      at += kFullWidthBlank.size();
    } else {
      kept += text[at++];
    }
  }
  return kept;
}

}  // namespace

void MergeCookies(std::string& old, std::string& fresh) {
  old = RemoveBlanks(old);
  fresh = RemoveBlanks(fresh);
  std::vector<std::string> merged = SplitItems(fresh, ";");
  // A copy, because merged grows in the loop: old items are checked against the response's names
  // only, not against each other.
  const std::vector<std::string> freshItems = merged;
  for (const std::string& item : SplitItems(old, ";")) {
    const std::string_view name = CookieName(item);
    const bool setAgain = std::any_of(freshItems.begin(), freshItems.end(),
                                      [&name](const std::string& f) { return CookieName(f) == name; });
    if (!setAgain) merged.push_back(item);
  }

  std::vector<std::string> kept;
  for (const std::string& item : merged) {
    // Must come after the merge: the deleted item first has to keep the old cookie of that name
    // out.
    if (item.ends_with("=deleted")) continue;
    // Compares whole items, so "a=1" and "a=2" in one text both stay.
    if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
  }
  std::string joined;
  for (const std::string& item : kept) {
    if (!joined.empty()) joined += "; ";
    joined += item;
  }
  old = joined;
}

}  // namespace online
