/*
 * Registers a visit with a hit counter and reads its totals from the reply. CounterRequestUrl
 * builds the address, the fetcher gets the page, the bytes are brought to UTF-8 and
 * ParseUsageCounts cuts out the two numbers; the text functions then wrap them for display.
 */
#include "online/UsageCounter.h"

#include "common/BuildSettings.h"
#include "online/FetchPage.h"
#include "online/PageText.h"
#include "online/TextBetween.h"

namespace online {

namespace {

constexpr std::string_view kCounterPath = "/count/count.asp";

// The site id goes into the query as data, never as more query keys.
std::string EncodeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : value) {
    // Through unsigned char the shift below yields 0 to 15 even for bytes above 0x7F, where a
    // signed char could give a negative index.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // Two upper-case hex digits per byte: "&" is 0x26 and becomes %26, so "a&b" goes out as
      // a%26b.
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace

std::string TodayUsageText(const UsageCounts& counts) { return "今天使用次数：" + counts.today + "次"; }

std::string TotalUsageText(const UsageCounts& counts) { return "累计使用次数：" + counts.total + "次"; }

UsageCounts ParseUsageCounts(std::string_view pageText) {
  // The two searches are independent, so a reply with just one of the markers still yields that
  // number.
  return {TextBetween(pageText, "今天访问：", "&"), TextBetween(pageText, "累计访问：", "&")};
}

std::string CounterRequestUrl(std::string_view counterUrl, std::string_view siteId) {
  if (counterUrl.empty() || siteId.empty()) return {};
  std::string url(counterUrl);
  while (url.ends_with('/')) url.pop_back();
  if (!url.ends_with(kCounterPath)) url += kCounterPath;
  return url + "?id=" + EncodeQueryValue(siteId) + "&sx=1&ys=9";
}

std::optional<UsageCounts> ReadUsageCounter(const PageFetcher& fetch, std::string_view counterUrl,
                                            std::string_view siteId) {
  const std::string url = CounterRequestUrl(counterUrl, siteId);
  if (url.empty()) return std::nullopt;
  return ParseUsageCounts(GbkOrUtf8PageText(fetch(url)));
}

std::optional<UsageCounts> ReadUsageCounter() {
  return ReadUsageCounter([](std::string_view url) { return FetchPage(url); }, settings::kCounterUrl,
                          settings::kCounterSiteId);
}

}  // namespace online
