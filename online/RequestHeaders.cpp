/*
 * Builds the outgoing header text and picks the agent, both from the same caller header text.
 * UserAgentFor only reads that text, while CompleteRequestHeaders copies it line by line and then
 * fills the gaps.
 */
#include "online/RequestHeaders.h"

#include "online/HeaderLines.h"

namespace online {

std::string UserAgentFor(std::string_view extraHeaders) {
  auto agent = HeaderValue(extraHeaders, "User-Agent");
  return agent && !agent->empty() ? *agent : std::string(kDefaultUserAgent);
}

std::string CompleteRequestHeaders(std::string_view extraHeaders, std::string_view url, std::string_view cookies) {
  std::string headers;
  auto addLine = [&headers](std::string_view line) {
    // The break goes in front of every line but the first, so the result has no trailing CR LF.
    if (!headers.empty()) headers += "\r\n";
    headers += line;
  };
  for (std::string_view line : SplitHeaderLines(extraHeaders)) addLine(line);

  auto has = [extraHeaders](std::string_view name) { return HeaderValue(extraHeaders, name).has_value(); };
  if (!has("Referer")) addLine("Referer: " + std::string(url));
  if (!has("Accept")) addLine("Accept: */*");
  if (!has("Accept-Language")) addLine("Accept-Language: zh-cn");
  if (!has("Content-Type")) addLine("Content-Type: application/x-www-form-urlencoded");
  if (!cookies.empty()) addLine("Cookie: " + std::string(cookies));
  return headers;
}

}  // namespace online
