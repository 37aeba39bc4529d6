// The counter reply, the download page and the game page: what is cut out of a page is
// never longer than the page.
#include "FuzzCheck.h"
#include "launcher/GameAddress.h"
#include "online/UpdateCheck.h"
#include "online/UsageCounter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page = AsText(data, size);
  const online::UsageCounts counts = online::ParseUsageCounts(page);
  FUZZ_CHECK(counts.today.size() <= page.size());
  FUZZ_CHECK(counts.total.size() <= page.size());
  const online::UpdateCheckResult check = online::JudgeDownloadPage(page, "1.3.5");
  FUZZ_CHECK(check.foundVersion.size() <= 4 * page.size());
  const std::string swf = launcher::GameSwfAddress(page);
  FUZZ_CHECK(swf.size() <= page.size());
  FUZZ_CHECK(swf.find('"') == std::string::npos);
  return 0;
}
