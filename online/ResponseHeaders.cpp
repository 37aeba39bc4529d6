/*
 * Walks the response's header lines once, keeping the latest redirect address and collecting
 * cookies as it goes.
 */
#include "online/ResponseHeaders.h"

#include "engine/Text.h"
#include "online/HeaderLines.h"

namespace online {

ResponseHeaderScan ScanResponseHeaders(std::string_view rawHeaders) {
  ResponseHeaderScan scan;
  for (std::string_view line : SplitHeaderLines(rawHeaders)) {
    // A line without a colon, such as the status line, makes find return npos; npos + 1 wraps to
    // 0, so value is the whole line.
    const std::string_view value = line.substr(line.find(':') + 1);
    if (HeaderLineIs(line, "Location")) {
      scan.location = std::string(engine::Trim(value));
    } else if (HeaderLineIs(line, "Set-Cookie")) {
      const std::string_view cookie = engine::Trim(value.substr(0, value.find(';')));
      if (cookie.empty()) continue;
      if (!scan.cookies.empty()) scan.cookies += "; ";
      scan.cookies += cookie;
    }
  }
  return scan;
}

}  // namespace online
