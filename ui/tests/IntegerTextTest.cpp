/*
 * Checks that IsIntegerText takes digits with an optional sign and surrounding spaces, and refuses
 * empty text, a lone sign, fractions, exponents and letters.
 */
#include <gtest/gtest.h>

#include "ui/IntegerText.h"

namespace ui {
namespace {

TEST(IntegerText, WhatTheNumberDialogAccepts) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"15", true}, {"-15", true}, {"+0", true},  {" 7 ", true}, {"", false},
      {"-", false}, {"1.5", false}, {"1e3", false}, {"12a", false}, {"一", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsIntegerText(c.text), c.accepted) << '"' << c.text << '"';
}

}  // namespace
}  // namespace ui
