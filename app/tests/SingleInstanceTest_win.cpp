/*
 * Checks that a name has one first holder at a time and can be taken again afterwards.
 */
#include <gtest/gtest.h>

#include "app/SingleInstance_win.h"

namespace {

TEST(SingleInstanceTest, OnlyTheFirstHolderOfTheNameIsFirstUntilItEnds) {
  const wchar_t* name = L"Local\\LancheHelper.SingleInstanceTest";
  {
    const app::SingleInstance first(name);
    EXPECT_TRUE(first.First());
    const app::SingleInstance second(name);
    EXPECT_FALSE(second.First());
  }
  // Both holders above have ended with their scope.
  const app::SingleInstance again(name);
  EXPECT_TRUE(again.First());
}

}  // namespace
