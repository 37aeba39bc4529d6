// Page requests through WinINet against the loopback server of http_test_server.py, which
// ctest starts and names in LANCHE_HTTP_TEST_STATE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Gbk.h"
#include "online/FetchPage.h"
#include "online/RequestHeaders.h"
#include "online/UpdateCheck.h"
#include "online/UsageCounter.h"

namespace online {

namespace {

// The lines FetchPage adds after Referer when the caller gives no headers. It opens with a line
// break because the tests append it straight to the Referer line, and its order is part of what
// they compare.
const std::string kCompletion =
    "\r\nAccept: */*\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives each test the server's address in base_, which has no trailing slash, so tests append
// paths that start with one.
class FetchPageTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* state = std::getenv("LANCHE_HTTP_TEST_STATE");
    // Without the server the tests count as skipped, not failed; the skip also returns from SetUp,
    // so nothing below runs.
    if (!state) GTEST_SKIP() << "no loopback server (run through ctest)";
    std::string path = std::string("Z:") + state;  // Wine's drive for the Unix root
    // Turns the Unix path into a Windows one: /tmp/s becomes Z:\tmp\s.
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    std::ifstream file(path);
    // The state file holds two numbers, the listening port first. A failed read is fatal here, so
    // no test goes on with port 0.
    ASSERT_TRUE(file >> port_ >> closedPort_) << "cannot read " << path;
    base_ = "http://127.0.0.1:" + std::to_string(port_);
  }

  int port_ = 0;
  // A port where connections are expected to fail, for the unreachable-server checks.
  int closedPort_ = 0;
  std::string base_;
};

// The /echo pages answer with the request as received, so body is the request text and can be
// checked line by line.
TEST_F(FetchPageTest, GetSendsCompletedHeadersToHostWithPort) {
  const std::string url = base_ + "/echo/Path?b=1";
  FetchExchange exchange;
  const std::string body = FetchPage(url, exchange);
  EXPECT_TRUE(body.starts_with("GET /echo/Path?b=1 HTTP/1.1\r\n")) << body;
  for (const std::string& line : {"Host: 127.0.0.1:" + std::to_string(port_), "Referer: " + url,
                                  std::string("Accept: */*"), std::string("Accept-Language: zh-cn"),
                                  std::string("Content-Type: application/x-www-form-urlencoded"),
                                  "User-Agent: " + std::string(kDefaultUserAgent)}) {
    // The line end is part of the match, so a value with anything appended fails.
    EXPECT_TRUE(Contains(body, line + "\r\n")) << line << "\n" << body;
  }
  // extraHeaders comes back as the full header text that was sent. The agent isn't in it, since
  // the caller gave no such line.
  EXPECT_EQ(exchange.extraHeaders, "Referer: " + url + kCompletion);
  EXPECT_TRUE(exchange.headersOut.starts_with("HTTP/1.1 200")) << exchange.headersOut;
  EXPECT_TRUE(exchange.headersOut.ends_with("\r\n"));
  // When redirects are followed, locationOut receives the whole header text, not an address.
  EXPECT_EQ(exchange.locationOut, exchange.headersOut);
  EXPECT_EQ(exchange.cookiesOut, "");
}

TEST_F(FetchPageTest, AddressVariantsReachTheRightObject) {
  const std::string hostPort = "127.0.0.1:" + std::to_string(port_);
  struct Case {
    std::string url;
    std::string requestLine;
  };
  const Case cases[] = {
      {base_, "GET / HTTP/1.1\r\n"},                                  // no path
      {hostPort + "/echo/x", "GET /echo/x HTTP/1.1\r\n"},             // no scheme
      {"x" + base_ + "/echo/y", "GET /echo/y HTTP/1.1\r\n"},          // stray letter in front
      {"HTTP://" + hostPort + "/Echo/Z", "GET /Echo/Z HTTP/1.1\r\n"},  // case kept in the object
  };
  for (const Case& c : cases) EXPECT_TRUE(FetchPage(c.url).starts_with(c.requestLine)) << c.url;
}

TEST_F(FetchPageTest, CallerHeadersAndAgentAreSentOnce) {
  FetchExchange exchange;
  exchange.extraHeaders = "user-agent: Probe/1.0\r\nX-Probe: 1\r\nAccept: text/plain";
  const std::string body = FetchPage(base_ + "/echo", exchange);
  // Either spelling of the name passes; what counts is that the caller's value arrives and, below,
  // that the default agent doesn't.
  EXPECT_TRUE(Contains(body, "User-Agent: Probe/1.0\r\n") || Contains(body, "user-agent: Probe/1.0\r\n")) << body;
  EXPECT_FALSE(Contains(body, "MSIE")) << body;
  EXPECT_TRUE(Contains(body, "X-Probe: 1\r\n")) << body;
  EXPECT_TRUE(Contains(body, "Accept: text/plain\r\n")) << body;
  EXPECT_FALSE(Contains(body, "Accept: */*")) << body;
  // The closing line break shows that the completion lines were added behind the caller's own.
  EXPECT_TRUE(exchange.extraHeaders.starts_with("user-agent: Probe/1.0\r\nX-Probe: 1\r\nAccept: text/plain\r\n"));
}

// Method 1 sends a body. It comes from formText, converted to GBK, unless formBytes already holds
// something.
TEST_F(FetchPageTest, PostSendsFormTextAsGbkOrFormBytesAsGiven) {
  FetchExchange fromText;
  fromText.method = 1;
  fromText.formText = "name=岚澈&x=1";
  std::string body = FetchPage(base_ + "/echo", fromText);
  const engine::ByteString gbk = engine::GbkText("name=岚澈&x=1");
  // The converted body is also written back to formBytes.
  EXPECT_EQ(fromText.formBytes, gbk);
  EXPECT_TRUE(body.starts_with("POST /echo HTTP/1.1\r\n")) << body;
  EXPECT_TRUE(body.ends_with("\r\n\r\n" + std::string(gbk.begin(), gbk.end()))) << body;

  FetchExchange fromBytes;
  fromBytes.method = 1;
  fromBytes.formText = "ignored";
  // These bytes win over formText and must arrive unchanged, with no conversion.
  fromBytes.formBytes = {'k', '=', 0xB0, 0xA1};
  body = FetchPage(base_ + "/echo", fromBytes);
  EXPECT_TRUE(body.ends_with("\r\n\r\nk=\xB0\xA1")) << body;

  FetchExchange get;  // any method but 1 is a GET without a body
  get.method = 2;
  get.formText = "x=1";
  body = FetchPage(base_ + "/echo", get);
  EXPECT_TRUE(body.starts_with("GET /echo HTTP/1.1\r\n")) << body;
  // The blank line that closes the headers is the last thing sent, so formText was left out.
  EXPECT_TRUE(body.ends_with("\r\n\r\n")) << body;
}

// The same address is fetched twice: first the landing page's reply is expected, then, with
// noRedirect, the redirect reply itself.
TEST_F(FetchPageTest, RedirectIsFollowedOrReported) {
  const std::string url = base_ + "/redirect?to=/echo/landed";
  FetchExchange followed;
  EXPECT_TRUE(FetchPage(url, followed).starts_with("GET /echo/landed HTTP/1.1\r\n"));
  EXPECT_TRUE(followed.headersOut.starts_with("HTTP/1.1 200")) << followed.headersOut;

  FetchExchange stopped;
  stopped.noRedirect = true;
  // A value set beforehand proves that the call overwrites it.
  stopped.locationOut = "stale";
  EXPECT_EQ(FetchPage(url, stopped), "moved");
  // With noRedirect set, locationOut holds just the Location value.
  EXPECT_EQ(stopped.locationOut, "/echo/landed");
  EXPECT_EQ(stopped.cookiesOut, "moved=1");
  EXPECT_TRUE(stopped.headersOut.starts_with("HTTP/1.1 302")) << stopped.headersOut;
}

// Traces one merge: a=1, b=2 and d=4 are sent, and the reply sets a=3, deletes b and adds c=5. The
// jar ends as a=3, c=5, then the untouched d=4.
TEST_F(FetchPageTest, CookiesAreSentAndMergedWithTheResponse) {
  FetchExchange exchange;
  exchange.cookies = "a=1; b=2; d=4";
  const std::string body = FetchPage(base_ + "/cookies", exchange);
  EXPECT_TRUE(Contains(body, "Cookie: a=1; b=2; d=4\r\n")) << body;
  EXPECT_TRUE(exchange.extraHeaders.ends_with(kCompletion + "\r\nCookie: a=1; b=2; d=4"));
  // Joined by a bare ";" because merging rewrites the fresh cookies too; without a merge, below,
  // the "; " of the header scan remains.
  EXPECT_EQ(exchange.cookiesOut, "a=3;b=deleted;c=5");
  EXPECT_EQ(exchange.cookies, "a=3; c=5; d=4");

  FetchExchange notGiven;
  FetchPage(base_ + "/cookies", notGiven);
  EXPECT_EQ(notGiven.cookiesOut, "a=3; b=deleted; c=5");
  // An unset cookies stays unset: the response's cookies are reported in cookiesOut but no jar is
  // created.
  EXPECT_FALSE(notGiven.cookies);
}

TEST_F(FetchPageTest, BodyEndsAtItsFirstZeroByte) { EXPECT_EQ(FetchPage(base_ + "/zero"), "before"); }

// The header text must come back at more than 5000 bytes and still be scanned for its cookie.
TEST_F(FetchPageTest, LongResponseHeadersAreReadWhole) {
  FetchExchange exchange;
  EXPECT_EQ(FetchPage(base_ + "/bigheaders", exchange), "big");
  EXPECT_GT(exchange.headersOut.size(), 5000u);
  EXPECT_EQ(exchange.cookiesOut, "late=1");
}

// The .invalid domain is reserved and never resolves, so a reply can only have come by way of the
// proxy.
TEST_F(FetchPageTest, ProxyReceivesTheFullAddress) {
  FetchExchange exchange;
  exchange.proxy = "127.0.0.1:" + std::to_string(port_);
  const std::string body = FetchPage("http://proxied.invalid/p?q=1", exchange);
  // The request line names the whole address (WinINet may spell out the default port).
  EXPECT_TRUE(body.starts_with("GET http://proxied.invalid")) << body;
  // Host and path are checked apart so that both "proxied.invalid/p" and "proxied.invalid:80/p"
  // pass.
  EXPECT_TRUE(Contains(body, "/p?q=1 HTTP/1.1\r\nHost: proxied.invalid\r\n")) << body;
}

// Two kinds of failure differ in what they leave behind: a failed connection empties the out
// values, an unusable address doesn't touch them.
TEST_F(FetchPageTest, UnreachableServerGivesEmptyText) {
  FetchExchange closed;
  closed.locationOut = "stale";
  EXPECT_EQ(FetchPage("http://127.0.0.1:" + std::to_string(closedPort_) + "/x", closed), "");
  EXPECT_EQ(closed.headersOut, "");
  EXPECT_EQ(closed.locationOut, "");
  EXPECT_EQ(closed.cookiesOut, "");

  // An address that cannot be set up leaves every out value as it was.
  FetchExchange refused;
  refused.cookies = "a=1";
  refused.locationOut = "kept";
  refused.extraHeaders = "X-A: 1";
  // The host in front of ":81" is empty, which SplitUrl turns down.
  EXPECT_EQ(FetchPage("http://:81/x", refused), "");
  EXPECT_EQ(refused.locationOut, "kept");
  EXPECT_EQ(refused.extraHeaders, "X-A: 1");
  EXPECT_EQ(refused.cookies, "a=1");
}

// Runs both start-up readers through FetchPage, from the request to the final text or verdict.
TEST_F(FetchPageTest, CounterAndUpdateCheckReadRealPages) {
  // base_ lacks the counter path, so the request goes to /count/count.asp?id=42&sx=1&ys=9 on the
  // test server.
  const auto counts = ReadUsageCounter([](std::string_view url) { return FetchPage(url); }, base_, "42");
  ASSERT_TRUE(counts);
  EXPECT_EQ(TodayUsageText(*counts), "今天使用次数：7次");
  EXPECT_EQ(TotalUsageText(*counts), "累计使用次数：1234次");

  const auto update = CheckForUpdate([](std::string_view url) { return FetchPage(url); }, base_ + "/download", "1.3.5");
  EXPECT_EQ(update.foundVersion, "1.4");
  // 1.4 beats 1.3.5 at the second part, 4 against 3.
  EXPECT_EQ(update.verdict, UpdateVerdict::Outdated);

  const auto offline = CheckForUpdate([](std::string_view url) { return FetchPage(url); },
                                      "http://127.0.0.1:" + std::to_string(closedPort_) + "/download", "1.3.5");
  // A failed fetch gives an empty page and so no version. The verdict is UpToDate and not Skipped,
  // because an address was given.
  EXPECT_EQ(offline.verdict, UpdateVerdict::UpToDate);
}

}  // namespace

}  // namespace online
