#include "engine/TargetIdentity.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

std::optional<ProcessIdentity> CurrentIdentity(std::uint32_t id) {
  if (id == 0) return std::nullopt;
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return std::nullopt;
  // "pid (comm) state ppid ...": the name may hold blanks and brackets, so the fields
  // start after the last ')'. The start time is field 22.
  const std::size_t open = text.find('(');
  const std::size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  std::uint64_t started = 0;
  if (!(fields >> started)) return std::nullopt;
  return ProcessIdentity{id, started, text.substr(open + 1, close - open - 1)};
}

}  // namespace engine
