/*
 * Splits a dotted release number into unsigned parts and orders two such lists part by part, Parse
 * building the list that the comparison walks.
 */
#include "online/ReleaseVersion.h"

#include <algorithm>

#include "engine/Text.h"

namespace online {

std::optional<ReleaseVersion> ReleaseVersion::Parse(std::string_view text) {
  const std::string_view trimmed = engine::Trim(text);
  ReleaseVersion version;
  std::size_t at = 0;
  while (true) {
    std::size_t end = trimmed.find('.', at);
    if (end == std::string_view::npos) end = trimmed.size();
    const std::string_view part = trimmed.substr(at, end - at);
    // An empty part turns down "", "1..2" and "1." alike. Nine digits keep value at 999999999 or
    // less, so the sum below can't overflow a 32-bit unsigned.
    if (part.empty() || part.size() > 9) return std::nullopt;
    unsigned value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    version.parts_.push_back(value);
    if (end == trimmed.size()) return version;
    at = end + 1;
  }
}

std::strong_ordering ReleaseVersion::operator<=>(const ReleaseVersion& other) const {
  const std::size_t count = std::max(parts_.size(), other.parts_.size());
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned mine = i < parts_.size() ? parts_[i] : 0;
    const unsigned theirs = i < other.parts_.size() ? other.parts_[i] : 0;
    // The first differing part decides: for 1.3.5 against 1.4, 3 < 4 settles it and the 5 is not
    // looked at.
    if (mine != theirs) return mine <=> theirs;
  }
  return std::strong_ordering::equal;
}

}  // namespace online
