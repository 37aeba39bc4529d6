#pragma once
#include <compare>
#include <optional>
#include <string_view>
#include <vector>

namespace online {

// A release number such as 1.3.5: decimal parts joined by dots, compared part by part as
// numbers, missing parts counting as 0 (so 1.10 is newer than 1.4, and 1.4.0 equals 1.4).
class ReleaseVersion {
 public:
  // Nothing unless the text, blanks trimmed, is one or more dot-separated decimal parts
  // of at most nine digits each.
  static std::optional<ReleaseVersion> Parse(std::string_view text);

  std::strong_ordering operator<=>(const ReleaseVersion& other) const;
  bool operator==(const ReleaseVersion& other) const { return (*this <=> other) == 0; }

 private:
  std::vector<unsigned> parts_;
};

}  // namespace online
