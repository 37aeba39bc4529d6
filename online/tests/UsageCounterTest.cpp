/*
 * Covers the usage counter from request to display: the request address is built from a base
 * address and an id, the GBK reply is decoded and cut into two numbers, and these are wrapped in
 * display texts. The numbers stay strings throughout, so a missing one is simply empty and is
 * shown as a gap in the text.
 */
#include "online/UsageCounter.h"

#include <gtest/gtest.h>

namespace online {

namespace {

TEST(ParseUsageCounts, ReadsEachNumberOnItsOwn) {
  struct Case {
    const char* page;
    const char* today;
    const char* total;
  };
  // The two numbers are looked up separately, so a page with only the total still gives the total.
  const Case cases[] = {
      {"document.write('今天访问：35&nbsp;累计访问：1024&nbsp;')", "35", "1024"},
      {"累计访问：1024&nbsp;", "", "1024"},  // total only
      {"今天访问：35 累计访问：1024", "", ""},  // no "&" after either marker
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const UsageCounts counts = ParseUsageCounts(c.page);
    EXPECT_EQ(counts.today, c.today) << c.page;
    EXPECT_EQ(counts.total, c.total) << c.page;
  }
}

TEST(UsageTexts, WrapTheNumbers) {
  EXPECT_EQ(TodayUsageText({"35", "1024"}), "今天使用次数：35次");
  EXPECT_EQ(TotalUsageText({"35", "1024"}), "累计使用次数：1024次");
  EXPECT_EQ(TodayUsageText({}), "今天使用次数：次");
  EXPECT_EQ(TotalUsageText({}), "累计使用次数：次");
}

TEST(CounterRequestUrl, AddsPathAndQuery) {
  EXPECT_EQ(CounterRequestUrl("http://c.example", "42"), "http://c.example/count/count.asp?id=42&sx=1&ys=9");
  EXPECT_EQ(CounterRequestUrl("http://c.example/", "42"), "http://c.example/count/count.asp?id=42&sx=1&ys=9");
  // A base that already ends in the script path gets only the query added.
  EXPECT_EQ(CounterRequestUrl("http://c.example:8080/count/count.asp", "42"),
            "http://c.example:8080/count/count.asp?id=42&sx=1&ys=9");
  // The id is percent-encoded; a bare "&" would end the id and start another query parameter.
  EXPECT_EQ(CounterRequestUrl("http://c.example", "a&b c"), "http://c.example/count/count.asp?id=a%26b%20c&sx=1&ys=9");
  EXPECT_EQ(CounterRequestUrl("", "42"), "");
  EXPECT_EQ(CounterRequestUrl("http://c.example", ""), "");
}

TEST(ReadUsageCounter, RequestsOnlyWhenSetUpAndReadsGbkReplies) {
  std::vector<std::string> asked;
  // The reply is given as raw bytes. Its literal is split after \xBA because a following 7 or 9
  // would be read as one more digit of the hex escape.
  std::string reply;
  auto fetch = [&](std::string_view url) {
    asked.emplace_back(url);
    return reply;
  };
  // Address and id are both required; if either is empty, nothing is fetched and no counts come
  // back.
  EXPECT_FALSE(ReadUsageCounter(fetch, "", "42"));
  EXPECT_FALSE(ReadUsageCounter(fetch, "http://c.example", ""));
  EXPECT_TRUE(asked.empty());

  // 今天访问：7&nbsp;累计访问：99&nbsp; in GBK
  reply = "\xBD\xF1\xCC\xEC\xB7\xC3\xCE\xCA\xA3\xBA" "7&nbsp;\xC0\xDB\xBC\xC6\xB7\xC3\xCE\xCA\xA3\xBA" "99&nbsp;";
  auto counts = ReadUsageCounter(fetch, "http://c.example", "42");
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->today, "7");
  EXPECT_EQ(counts->total, "99");
  EXPECT_EQ(asked, std::vector<std::string>{"http://c.example/count/count.asp?id=42&sx=1&ys=9"});

  // An empty reply still yields counts, with both numbers empty, which keeps it apart from a
  // counter that is not set up.
  reply.clear();  // no network
  counts = ReadUsageCounter(fetch, "http://c.example", "42");
  ASSERT_TRUE(counts);
  EXPECT_EQ(TodayUsageText(*counts), "今天使用次数：次");
}

}  // namespace

}  // namespace online
