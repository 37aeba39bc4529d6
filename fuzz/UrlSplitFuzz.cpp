// Page addresses (settings, redirect targets): a split address has a host, a port and an
// object that starts with "/".
#include "FuzzCheck.h"
#include "online/UrlTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view url = AsText(data, size);
  const std::optional<online::UrlTarget> target = online::SplitUrl(url);
  if (!target) return 0;
  FUZZ_CHECK(!target->host.empty());
  FUZZ_CHECK(target->host.find(':') == std::string::npos);
  for (char c : target->host) FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
  FUZZ_CHECK(target->port != 0);
  FUZZ_CHECK(!target->object.empty() && target->object[0] == '/');
  FUZZ_CHECK(target->object.size() <= url.size() + 1);
  return 0;
}
