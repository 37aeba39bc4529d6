#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

// Header text as WinINet takes and gives it: lines separated by CR LF.

// The non-empty lines of a header text, in order.
std::vector<std::string_view> SplitHeaderLines(std::string_view headers);

// The value of the first line whose name (the text before its first colon) equals name,
// ignoring ASCII case, with blanks trimmed; nothing when no line has that name.
std::optional<std::string> HeaderValue(std::string_view headers, std::string_view name);

// Whether a header line's name equals name, ignoring ASCII case.
bool HeaderLineIs(std::string_view line, std::string_view name);

}  // namespace online
