/*
 * Runs MergeCookies over a table of cookie strings. The function rewrites both its arguments, so
 * each row holds two inputs and the two values expected afterwards.
 */
#include "online/CookieMerge.h"

#include <gtest/gtest.h>

namespace online {

namespace {

// merged is what old must hold after the call, freshAfter what fresh must hold.
struct Case {
  const char* old;
  const char* fresh;
  const char* merged;
  const char* freshAfter;
};

TEST(MergeCookies, FreshWinsOldKeptDeletedDropped) {
  const Case cases[] = {
      {"a=1; b=2", "a=3", "a=3; b=2", "a=3"},
      {"a=1; b=2", "b=deleted", "a=1", "b=deleted"},
      {"a=1; b=2", "", "a=1; b=2", ""},
      {"", "a=3; b=4", "a=3; b=4", "a=3;b=4"},
      {"", "", "", ""},
      {"a=1; a=1; c", "c=5", "c=5; a=1", "c=5"},             // repeats once; a bare name is a name
      {"a=1", "a=deleted; a=2", "a=2", "a=deleted;a=2"},
      {" a = 1 ;　b=2", "x=9", "x=9; a=1; b=2", "x=9"},      // blanks, also full-width, removed
      {"a=1;;b=2;", "", "a=1; b=2", ""},                    // empty items vanish
  };
  for (const Case& c : cases) {
    // Copies are passed because the call changes them; the failure messages still need the row's
    // inputs.
    std::string old = c.old, fresh = c.fresh;
    MergeCookies(old, fresh);
    EXPECT_EQ(old, c.merged) << c.old << " + " << c.fresh;
    EXPECT_EQ(fresh, c.freshAfter) << c.old << " + " << c.fresh;
  }
}

}  // namespace

}  // namespace online
