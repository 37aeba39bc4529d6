/*
 * Checks how page bytes become UTF-8 text: the strict reader must empty anything malformed, while
 * the lenient one must give the same text from GBK and UTF-8 input.
 */
#include "online/PageText.h"

#include <gtest/gtest.h>

namespace online {

namespace {

TEST(Utf8PageText, KeepsWellFormedPagesOnly) {
  EXPECT_EQ(Utf8PageText("abc"), "abc");
  EXPECT_EQ(Utf8PageText("岚澈V1.4.zip"), "岚澈V1.4.zip");
  EXPECT_EQ(Utf8PageText("\xEF\xBB\xBF" "ok"), "ok");
  EXPECT_EQ(Utf8PageText("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");  // beyond the BMP is fine
  // Overlong forms, a surrogate, values past U+10FFFF, a stray continuation byte, a cut-off
  // sequence, an impossible byte and GBK text.
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                          "a\x80", "\xE5\xB2", "\xFF", "\xC0\xDB\xBC\xC6"}) {
    EXPECT_EQ(Utf8PageText(bad), "") << testing::PrintToString(std::string(bad));
  }
}

TEST(GbkOrUtf8PageText, ReadsEitherEncoding) {
  // The literal is split because a hex escape takes every hex digit that follows, so "12" would
  // join \xBA.
  EXPECT_EQ(GbkOrUtf8PageText("\xC0\xDB\xBC\xC6\xB7\xC3\xCE\xCA\xA3\xBA" "12&"), "累计访问：12&");
  EXPECT_EQ(GbkOrUtf8PageText("累计访问：12&"), "累计访问：12&");
  EXPECT_EQ(GbkOrUtf8PageText(""), "");
}

}  // namespace

}  // namespace online
