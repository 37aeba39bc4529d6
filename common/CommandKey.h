#pragma once
#include <compare>
#include <string>
#include <string_view>

namespace common {

// A menu command is identified by its path: the captions from the top level down, joined
// by " > ". A few paths repeat in the menu; those commands are told apart by their
// occurrence, the 0-based index among the commands (not inert items) with the same path,
// in menu order.
struct CommandKey {
  std::string path;
  int occurrence = 0;
  auto operator<=>(const CommandKey&) const = default;
};

inline constexpr std::string_view kPathSeparator = " > ";

}  // namespace common
