/*
 * Checks the control looks against the window definitions: each names an existing edit box.
 */
#include <gtest/gtest.h>

#include "app/look/ControlLooks.h"
#include "ui/Definitions.h"

namespace skin {
namespace {

// A renamed control would silently lose its look.
TEST(ControlLooksTest, EveryStyledControlIsAnEditBoxOfTheDefinitions) {
  for (const ControlLook& look : ControlLooks()) {
    SCOPED_TRACE(std::string(look.window) + "/" + std::string(look.control));
    const ui::ControlDef* def = ui::FindControlDef(look.window, look.control);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->kind, ui::Kind::EditBox);
    // Compares addresses, so of two looks with the same names one would fail here.
    EXPECT_EQ(FindControlLook(look.window, look.control), &look);
  }
  EXPECT_EQ(FindControlLook(ui::kMainWindow, "编辑框_搜索"), nullptr);
}

}  // namespace
}  // namespace skin
