#include "online/TextBetween.h"

#include <gtest/gtest.h>

namespace online {

namespace {

struct Case {
  const char* text;
  const char* start;
  const char* end;
  int from;
  bool ignoreCase;
  const char* expected;
};

TEST(TextBetween, CutsBetweenMarkers) {
  const Case cases[] = {
      {"a[1]b[2]", "[", "]", 1, false, "1"},
      {"a[1]b[2]", "[", "]", 4, false, "2"},           // start position, 1-based
      {"a[1]b[2]", "[", "]", 2, false, "1"},           // marker exactly at the start position
      {"a[1]b[2]", "[", "]", 0, false, "1"},           // below 1 counts as 1
      {"a[1]b[2]", "[", "]", 99, false, ""},           // past the end
      {"a[]b", "[", "]", 1, false, ""},                // nothing between
      {"a[1", "[", "]", 1, false, ""},                 // end marker missing
      {"a1]", "[", "]", 1, false, ""},                 // start marker missing
      {"x]y[z]", "[", "]", 1, false, "z"},             // end marker is searched after the start
      {"abab", "ab", "ab", 1, false, ""},              // end search starts behind the start marker
      {"abcab", "ab", "ab", 1, false, "c"},
      {"src=\"v.swf\" w", "src=#引号", "#引号", 1, false, "v.swf"},
      {"<A HREF=x>", "href=", ">", 1, true, "x"},
      {"<A HREF=x>", "href=", ">", 1, false, ""},
      {"累计访问：12&nbsp;", "累计访问：", "&", 1, false, "12"},
      {"ab", "", "b", 1, false, ""},                   // empty markers find nothing
      {"ab", "a", "", 1, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextBetween(c.text, c.start, c.end, c.from, c.ignoreCase), c.expected)
        << c.text << " | " << c.start << " | " << c.end << " | " << c.from;
  }
}

TEST(TextBetween, IgnoreCaseLeavesNonAsciiBytesAlone) {
  // Folding must not touch multi-byte characters, whose bytes are all above 0x7F.
  EXPECT_EQ(TextBetween("V版本X1.4Y", "版本x", "y", 1, true), "1.4");
  EXPECT_EQ(TextBetween("\xC3\xA4[1]", "\xC3\x84[", "]", 1, true), "");
}

}  // namespace

}  // namespace online
