/*
 * Splits CR LF header text into lines and looks values up by name. HeaderValue walks the lines in
 * order and stops at the first whose name matches, so later lines of that name are not seen.
 */
#include "online/HeaderLines.h"

#include "engine/Text.h"

namespace online {

namespace {

bool SameAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// The views point into headers, which must outlive them.
std::vector<std::string_view> SplitHeaderLines(std::string_view headers) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at <= headers.size()) {
    std::size_t end = headers.find("\r\n", at);
    if (end == std::string_view::npos) end = headers.size();
    if (end > at) lines.push_back(headers.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// A line without a colon never matches, and a blank before the colon counts as part of the name.
bool HeaderLineIs(std::string_view line, std::string_view name) {
  const std::size_t colon = line.find(':');
  return colon != std::string_view::npos && SameAsciiNoCase(line.substr(0, colon), name);
}

std::optional<std::string> HeaderValue(std::string_view headers, std::string_view name) {
  for (std::string_view line : SplitHeaderLines(headers)) {
    // Cuts at the first colon only: "Host: a:80" gives "a:80".
    if (HeaderLineIs(line, name)) return std::string(engine::Trim(line.substr(line.find(':') + 1)));
  }
  return std::nullopt;
}

}  // namespace online
