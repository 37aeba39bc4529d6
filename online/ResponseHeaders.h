#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace online {

// What the raw response headers tell the caller.
struct ResponseHeaderScan {
  std::optional<std::string> location;  // value of the last Location line
  std::string cookies;                  // name=value of each Set-Cookie line, joined by "; "
};

// Scans raw response headers (lines ending in CR LF). Header names compare ignoring case;
// a Set-Cookie line contributes its text up to the first ";" or the line's end, trimmed,
// and nothing when that is empty.
ResponseHeaderScan ScanResponseHeaders(std::string_view rawHeaders);

}  // namespace online
