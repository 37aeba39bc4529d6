#include <gtest/gtest.h>

#include "online/RequestHeaders.h"
#include "online/ResponseHeaders.h"

namespace online {

namespace {

const std::string kTail =
    "\r\nAccept: */*\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded";

TEST(UserAgentFor, CallerLineWinsInAnyCase) {
  EXPECT_EQ(UserAgentFor(""), kDefaultUserAgent);
  EXPECT_EQ(UserAgentFor("User-Agent: Bot/1.0\r\nX-A: 1"), "Bot/1.0");
  EXPECT_EQ(UserAgentFor("user-agent:   Bot/2.0  "), "Bot/2.0");
  // Not the first line and without a line end behind it: still its own value.
  EXPECT_EQ(UserAgentFor("X-A: 1\r\nuser-agent: Bot/3.0"), "Bot/3.0");
  EXPECT_EQ(UserAgentFor("User-Agent:   \r\nX-A: 1"), kDefaultUserAgent);
  EXPECT_EQ(UserAgentFor("X-User-Agent: no"), kDefaultUserAgent);
}

TEST(CompleteRequestHeaders, AddsMissingLinesInOrder) {
  const std::string url = "http://h/x";
  EXPECT_EQ(CompleteRequestHeaders("", url, ""), "Referer: http://h/x" + kTail);
  EXPECT_EQ(CompleteRequestHeaders("", url, "a=1; b=2"), "Referer: http://h/x" + kTail + "\r\nCookie: a=1; b=2");
  EXPECT_EQ(CompleteRequestHeaders("X-A: 1", url, ""), "X-A: 1\r\nReferer: http://h/x" + kTail);
  // The caller's lines stay first and in their order; given lines are not repeated, in any case.
  EXPECT_EQ(CompleteRequestHeaders("accept: text/html\r\nReferer: http://r/\r\nContent-Type: text/plain", url, ""),
            "accept: text/html\r\nReferer: http://r/\r\nContent-Type: text/plain\r\nAccept-Language: zh-cn");
  // "X-Accept" is not "Accept", and a trailing line end does not leave an empty line.
  EXPECT_EQ(CompleteRequestHeaders("X-Accept: 1\r\n", url, ""), "X-Accept: 1\r\nReferer: http://h/x" + kTail);
}

TEST(ScanResponseHeaders, FindsLocationAndCookies) {
  const auto scan = ScanResponseHeaders(
      "HTTP/1.1 302 Found\r\n"
      "Set-Cookie: sid=abc; path=/\r\n"
      "Location: http://first/\r\n"
      "set-cookie:  uid = 7 ;HttpOnly\r\n"
      "Content-Location: /not-a-redirect\r\n"
      "Location:   http://second/x  \r\n"
      "Set-Cookie: plain=1\r\n"
      "Set-Cookie: ; path=/\r\n"
      "\r\n");
  EXPECT_EQ(scan.location, "http://second/x");
  EXPECT_EQ(scan.cookies, "sid=abc; uid = 7; plain=1");
}

TEST(ScanResponseHeaders, NothingFoundInPlainHeaders) {
  const auto scan = ScanResponseHeaders("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n");
  EXPECT_FALSE(scan.location);
  EXPECT_EQ(scan.cookies, "");
  EXPECT_FALSE(ScanResponseHeaders("").location);
}

}  // namespace

}  // namespace online
