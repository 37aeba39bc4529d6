#include "online/UrlTarget.h"

#include <gtest/gtest.h>

namespace online {

namespace {

struct Case {
  const char* url;
  const char* host;
  int port;
  const char* object;
  bool secure;
};

TEST(SplitUrl, TakesHostPortAndObject) {
  const Case cases[] = {
      {"http://h/x", "h", 80, "/x", false},
      {"http://h:81/x", "h", 81, "/x", false},
      {"http://h", "h", 80, "/", false},
      {"http://h/", "h", 80, "/", false},
      {"http://h:8080", "h", 8080, "/", false},
      {"https://Secure.Example/A/B?Q=1", "secure.example", 443, "/A/B?Q=1", true},
      {"https://h:8443/p", "h", 8443, "/p", true},
      {"HTTP://WWW.Example.COM/Path/File.HTM", "www.example.com", 80, "/Path/File.HTM", false},
      {"www.example.com/count/count.asp?id=7", "www.example.com", 80, "/count/count.asp?id=7", false},
      {"h", "h", 80, "/", false},
      // A stray letter in front: read from the first "http://", and a host letter that also
      // occurs in the junk must not move the object.
      {"xhttp://h/x", "h", 80, "/x", false},
      {" http://host.cn/a", "host.cn", 80, "/a", false},
      {"http://h?x=1", "h", 80, "/?x=1", false},
      {"http://h/p#frag", "h", 80, "/p", false},
      {"http://h/p?next=http://other/q", "h", 80, "/p?next=http://other/q", false},
      {"http://h:/x", "h", 80, "/x", false},             // empty port: the default
      {"httpsite.com/x", "httpsite.com", 80, "/x", false},  // "https" only as a scheme
  };
  for (const Case& c : cases) {
    const auto target = SplitUrl(c.url);
    ASSERT_TRUE(target) << c.url;
    EXPECT_EQ(target->host, c.host) << c.url;
    EXPECT_EQ(target->port, c.port) << c.url;
    EXPECT_EQ(target->object, c.object) << c.url;
    EXPECT_EQ(target->secure, c.secure) << c.url;
  }
}

TEST(SplitUrl, RefusesWhatCannotBeConnectedTo) {
  for (const char* url : {"http:///x", "http://:81/x", "http://h:0/", "http://h:65536/", "http://h:8o/",
                          "http://h:123456/", ""}) {
    EXPECT_FALSE(SplitUrl(url)) << url;
  }
}

}  // namespace

}  // namespace online
