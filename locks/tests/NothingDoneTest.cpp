// Commands of the value locks that find nothing to change: each says why, in the failure
// colour, and neither writes nor adds a restore item.
#include <gtest/gtest.h>

#include <functional>

#include "LocksFixture.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueCommands.h"
#include "catalogue/CharacterRecord.h"
#include "locks/WantedOrderFlow.h"
#include "ui/controls/MainControls.h"

namespace {

namespace main = ui::main;
using ui::kMainWindow;

class NothingDoneTest : public LocksFixture {
 protected:
  // The planted marker lets the third case tell a missing role apart from a host without any
  // record.
  NothingDoneTest() {
    // A record of 八戒 only; no wanted-order record.
    Put(kBase + 0x100, catalogue::ClassMarker(3));
  }
  void SetRestoreMode(bool restore) {
    if (ui.IsChecked(kMainWindow, main::选择框1) != restore) Click(main::选择框1);
  }
  void RunWantedOrderCommand() {
    const catalogue::PatchEntry* entry =
        catalogue::Catalogue::Loaded().Find(common::CommandKey{std::string(locks::kWantedOrderCommand)});
    ASSERT_NE(entry, nullptr);
    // Queued before the command runs, because the flow asks its yes/no question on the way; Yes
    // carries it on to the search.
    ui.QueueAnswer(ui::Answer::Yes);
    catalogue::RunCatalogueEntry(context, catalogue::Catalogue::Loaded(), *entry);
  }
};

TEST_F(NothingDoneTest, EachCommandSaysWhyAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* shown;
  };
  // The cases share one fixture and depend on their order: the first two need the role box still
  // empty, and the second returns to lock mode so that the third reports a failed lock, not a
  // failed restore.
  const Case cases[] = {
      {"人物锁定, no role chosen (the box starts empty)", [&] { Click(main::按钮5); },
       "锁定失败[未选择要锁定的人物]"},
      {"人物还原, no role chosen",
       [&] {
         SetRestoreMode(true);
         Click(main::按钮5);
         SetRestoreMode(false);
       },
       "还原失败[未选择要还原的人物]"},
      {"人物锁定, no record of the role",
       [&] {
         ui.SetSelection(kMainWindow, main::组合框5, 0);  // 悟空
         Click(main::按钮5);
       },
       "锁定失败[未找到该人物的数据，未作任何修改]"},
      {"无限通缉令修改, no wanted-order record", [&] { RunWantedOrderCommand(); },
       "修改失败[未找到通缉令数据，请先接受通缉令]"},
  };
  for (const Case& c : cases) {
    waits.clear();
    c.act();
    EXPECT_EQ(Status(), c.shown) << c.name;
    // The single wait is the failure flash; it is over when the command returns, so the colour is
    // back to normal.
    EXPECT_EQ(waits, std::vector<int>{ui::kStatusFailureFlashMs}) << c.name;
    EXPECT_EQ(ui.TextColour(kMainWindow, ui::kStatusBox), ui::kStatusNormalColour) << c.name;
    EXPECT_EQ(RestoreItemCount(), 0) << c.name;
    // Not reset between cases, so zero covers the earlier ones too. Planting copies straight into
    // the region and is not counted.
    EXPECT_EQ(Writes(), 0u) << c.name;
  }
  EXPECT_FALSE(state.wantedOrder.Running());
}

}  // namespace
