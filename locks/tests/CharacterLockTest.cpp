/*
 * Drives the character lock through the window's controls against records placed in the fixture's
 * memory, then checks the flags, the status text and the number of writes. The cases cover both
 * players in both modes, a reload during the search, the relabelling and a missing host.
 */
#include <gtest/gtest.h>

#include "LocksFixture.h"
#include "catalogue/CharacterRecord.h"
#include "ui/controls/MainControls.h"

namespace {

namespace main = ui::main;
using ui::kMainWindow;

class CharacterLockTest : public LocksFixture {
 protected:
  // Two records of 八戒 and one of 悟空; each locked flag starts at 7.
  static constexpr engine::TargetAddress kPig1 = kBase + 0x100, kPig2 = kBase + 0x400, kMonkey = kBase + 0x700;

  // The flag lies 52 bytes before its marker. 7 is neither of the values the lock writes, so an
  // untouched flag can be told from a written one.
  CharacterLockTest() {
    for (auto [marker, role] : {std::pair{kPig1, 3}, std::pair{kPig2, 3}, std::pair{kMonkey, 1}}) {
      Put(marker, catalogue::ClassMarker(role));
      PutInt(marker - 52, 7);
    }
  }
  // A click flips the box, so it is clicked only when its state differs from the one wanted.
  void Choose(int roleIndex, std::string_view player, bool restore) {
    ui.SetSelection(kMainWindow, main::组合框5, roleIndex);
    Click(player);
    if (ui.IsChecked(kMainWindow, main::选择框1) != restore) Click(main::选择框1);
  }
};

TEST_F(CharacterLockTest, WritesTheFlagOfTheChosenRoleForEachPlayerAndMode) {
  struct Case {
    std::string_view player;
    bool restore;
    std::int32_t flag;
    const char* done;
  };
  const Case cases[] = {
      {main::单选框2, false, 0, "2P人物锁定成功  耗时：1.5秒"},
      {main::单选框1, false, 1, "1P人物锁定成功  耗时：1.5秒"},
      {main::单选框1, true, 0, "1P人物还原成功  耗时：1.5秒"},
      {main::单选框2, true, 1, "2P人物还原成功  耗时：1.5秒"},
  };
  for (const Case& c : cases) {
    // Back to 7 before each case, or a flag left by the case before could pass for a new write.
    for (engine::TargetAddress marker : {kPig1, kPig2, kMonkey}) PutInt(marker - 52, 7);
    Choose(2, c.player, c.restore);  // 八戒
    Click(main::按钮5);
    EXPECT_EQ(IntAt(kPig1 - 52), c.flag) << c.done;
    EXPECT_EQ(IntAt(kPig2 - 52), c.flag) << c.done;
    EXPECT_EQ(IntAt(kMonkey - 52), 7) << "another role's record: " << c.done;
    EXPECT_EQ(Status(), c.done);
  }
  EXPECT_EQ(RestoreItemCount(), 0);
}

// The search lets messages through; a reload meanwhile must not receive the old page's
// records (the same addresses in the new page hold other things).
TEST_F(CharacterLockTest, AReloadDuringTheSearchWritesNothingAndSaysSo) {
  // Each yield counts as a page load, so the pinned game is no longer current when the search
  // returns.
  context.yield = [this] { ++pageLoad; };
  Choose(2, main::单选框2, false);
  Click(main::按钮5);
  EXPECT_EQ(IntAt(kPig1 - 52), 7);
  EXPECT_EQ(IntAt(kPig2 - 52), 7);
  EXPECT_EQ(Writes(), 0u);
  EXPECT_EQ(Status(), "锁定失败[游戏已重新载入，请再试一次]");
  EXPECT_EQ(waits, std::vector<int>{ui::kStatusFailureFlashMs});
}

TEST_F(CharacterLockTest, TheRestoreBoxRelabelsTheGroup) {
  Click(main::选择框1);
  EXPECT_EQ(Text(main::透明标签2), "还原的人物：");
  EXPECT_EQ(Text(main::按钮5), "还原");
  Click(main::选择框1);
  EXPECT_EQ(Text(main::透明标签2), "锁定的人物：");
  EXPECT_EQ(Text(main::按钮5), "锁定");
}

TEST_F(CharacterLockTest, WithoutAHostTheLockFailsAndWritesNothing) {
  // A role is still chosen, so the failure comes from the target check and not from the empty
  // choice.
  targetId = 0;
  Choose(2, main::单选框2, false);
  Click(main::按钮5);
  EXPECT_EQ(Status(), catalogue::kPatchFailedText);
  EXPECT_EQ(Writes(), 0u);
  EXPECT_EQ(IntAt(kPig1 - 52), 7);
}

}  // namespace
