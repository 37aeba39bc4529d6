#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "online/PageFetcher.h"

namespace online {

// The hit counter's totals as the service wrote them (not checked or converted); an
// empty number when the reply lacked it.
struct UsageCounts {
  std::string today;
  std::string total;
};

// The texts of the start-up window's two counter boxes.
std::string TodayUsageText(const UsageCounts& counts);  // "今天使用次数：<today>次"
std::string TotalUsageText(const UsageCounts& counts);  // "累计使用次数：<total>次"

// Reads both numbers from the counter's reply (UTF-8 text): each is the text between its
// marker and the next "&".
UsageCounts ParseUsageCounts(std::string_view pageText);

// The address whose fetch registers one visit: counterUrl (the service's address, the path
// "/count/count.asp" added unless it is already there) with the query id, sx=1, ys=9. Empty
// when counterUrl or siteId is empty.
std::string CounterRequestUrl(std::string_view counterUrl, std::string_view siteId);

// Registers this start and reads the totals back. Nothing, and no request, when the
// counter is not set up; empty numbers when the service cannot be reached.
std::optional<UsageCounts> ReadUsageCounter(const PageFetcher& fetch, std::string_view counterUrl,
                                            std::string_view siteId);

// The same with FetchPage and the counter settings.
std::optional<UsageCounts> ReadUsageCounter();

}  // namespace online
