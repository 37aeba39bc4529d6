// Cookies a server sets merged into those sent: every item of the result appears once.
#include <set>

#include "FuzzCheck.h"
#include "online/CookieMerge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [oldText, freshText] = SplitAtZero(AsText(data, size));
  std::string old(oldText);
  std::string fresh(freshText);
  online::MergeCookies(old, fresh);
  std::set<std::string_view> seen;
  std::string_view rest = old;
  while (!rest.empty()) {
    const std::size_t at = rest.find("; ");
    const std::string_view item = rest.substr(0, at);
    FUZZ_CHECK(seen.insert(item).second);
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 2);
  }
  return 0;
}
