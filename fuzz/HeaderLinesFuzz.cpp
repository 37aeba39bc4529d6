// Raw response headers and the caller's request headers: lines are pieces of the input,
// and the completed request headers keep every line given.
#include "FuzzCheck.h"
#include "online/HeaderLines.h"
#include "online/RequestHeaders.h"
#include "online/ResponseHeaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view headers = AsText(data, size);
  for (std::string_view line : online::SplitHeaderLines(headers)) {
    FUZZ_CHECK(Within(line, headers));
    FUZZ_CHECK(line.find("\r\n") == std::string_view::npos);
  }
  if (const auto value = online::HeaderValue(headers, "Location")) FUZZ_CHECK(value->size() <= headers.size());
  const online::ResponseHeaderScan scan = online::ScanResponseHeaders(headers);
  if (scan.location) FUZZ_CHECK(scan.location->size() <= headers.size());
  FUZZ_CHECK(scan.cookies.size() <= 3 * headers.size() + 2);
  const std::string agent = online::UserAgentFor(headers);
  FUZZ_CHECK(!agent.empty() || headers.find(':') != std::string_view::npos);
  const std::string completed = online::CompleteRequestHeaders(headers, "http://a.test/", "c=1");
  // The caller's lines are all sent, and the defaults fill in what they lack.
  for (std::string_view line : online::SplitHeaderLines(headers)) FUZZ_CHECK(completed.find(line) != std::string::npos);
  FUZZ_CHECK(completed.find("Accept") != std::string::npos);
  return 0;
}
