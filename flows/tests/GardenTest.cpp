// The garden: F8 stages on the label 土地, the lock between stages 3 and 4.
#include "FlowsFixture.h"

namespace {

constexpr std::string_view kGarden = "综合修改 > 无限药园 > ";

class Garden : public FlowsFixture {
 protected:
  Garden() {
    // One pass of the lock, then it ends by itself; stage 4 joins it.
    flows.garden().lockWait = [this] {
      ++lockPasses;
      lockPassed.Release();
      return false;
    };
  }
  void Plant(std::size_t offset, std::int32_t value) { Put(offset, engine::Int32Bytes(value)); }
  std::int32_t ValueAt(std::size_t offset) const {
    const engine::ByteString b = Peek(offset, 4);
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }
  bool PressF8() {
    const int id = flows.garden().ArmedHotKey();
    return id != 0 && ui.PressHotKey(id);
  }
  int lockPasses = 0;
  PassSignal lockPassed;
};

TEST_F(Garden, F8BeforeAnyGardenCommandDoesNothing) {
  Plant(0, 22);
  EXPECT_EQ(flows.garden().ArmedHotKey(), 0);
  EXPECT_FALSE(ui.PressHotKey(33001));  // nothing registered
  ui.Raise(ui::kMainWindow, ui::main::土地, ui::Event::Feedback, 33001);
  ui.Raise(ui::kMainWindow, ui::main::土地, ui::Event::Feedback);
  EXPECT_EQ(Status(), initialStatus);
  EXPECT_TRUE(memory.calls.empty());
  EXPECT_EQ(flows.garden().Mode(), 0);
}

TEST_F(Garden, ModeThreeWalksItsFourStagesAndTheLockHolds22And46) {
  // 22 at 0 is the planted grass (38 once harvested), 14 at 64 becomes the new grass (22).
  Plant(0, 22);
  Plant(64, 14);
  Plant(128, 22);  // a 22 that never turns 38

  ASSERT_TRUE(Run(std::string(kGarden) + "无限经验草"));
  EXPECT_EQ(flows.garden().Mode(), 3);
  EXPECT_EQ(Status(), "现在请种一个1级经验草，完成请按F8");

  ASSERT_TRUE(PressF8());
  EXPECT_EQ(Status(), "现在请收获这个草，完成请按F8");
  EXPECT_EQ(Writes(), 0);

  Plant(0, 38);  // harvested
  const int key2 = flows.garden().ArmedHotKey();
  ASSERT_TRUE(PressF8());
  EXPECT_FALSE(ui.PressHotKey(key2));  // each stage gives its key back
  EXPECT_EQ(ValueAt(0), 14);
  EXPECT_EQ(ValueAt(128), 22);
  EXPECT_EQ(waits, std::vector<int>{1000});
  EXPECT_EQ(Status(), "现在在刚才收获过的土地上再种一个2级经验草，完成请按F8");

  Plant(0, 38);
  Plant(64, 22);  // replanted
  ASSERT_TRUE(PressF8());
  EXPECT_TRUE(flows.garden().LockRunning());
  EXPECT_EQ(Status(), "现在请无限收获（配合智能点击使用更加快捷），结束请按F8");
  lockPassed.Acquire();

  ASSERT_TRUE(PressF8());
  EXPECT_FALSE(flows.garden().LockRunning());
  EXPECT_EQ(lockPasses, 1);
  EXPECT_EQ(ValueAt(0), 22);   // list 3 gets the mode's value
  EXPECT_EQ(ValueAt(64), 46);  // list 4 gets 46
  EXPECT_EQ(ValueAt(128), 22);
  EXPECT_EQ(Status(), "无限—经验草 已结束");
  EXPECT_EQ(flows.garden().Mode(), 0);
  EXPECT_EQ(flows.garden().ArmedHotKey(), 0);

  const int writes = Writes();
  EXPECT_FALSE(ui.PressHotKey(33001));
  EXPECT_EQ(Writes(), writes);
}

TEST_F(Garden, EachModeHoldsItsOwnValueAndEndsWithItsText) {
  const struct {
    std::string_view command;
    std::int32_t held;
    std::string_view lockText;
    std::string_view endText;
  } cases[] = {
      {"升级土地庙", 14, "现在请无限种植，土地庙也会一直加经验（配合智能点击使用更加快捷），结束请按F8",
       "无限—升级土地庙 已结束"},
      {"无限潜力草", 46, "现在请无限收获（配合智能点击使用更加快捷），结束请按F8", "无限—潜力草 已结束"},
      {"无限许愿草", 30, "现在请无限收获（配合智能点击使用更加快捷），结束请按F8", "无限—许愿草 已结束"},
  };
  for (const auto& c : cases) {
    Plant(0, 22);
    ASSERT_TRUE(Run(std::string(kGarden) + std::string(c.command)));
    ASSERT_TRUE(PressF8());
    Plant(0, 38);
    ASSERT_TRUE(PressF8());
    ASSERT_TRUE(PressF8());
    EXPECT_EQ(Status(), c.lockText);
    lockPassed.Acquire();
    ASSERT_TRUE(PressF8());
    EXPECT_EQ(ValueAt(0), c.held) << c.command;
    EXPECT_EQ(Status(), c.endText);
  }
}

TEST_F(Garden, ChoosingAgainStartsOverAndProgramEndGivesF8Back) {
  Plant(0, 22);
  ASSERT_TRUE(Run(std::string(kGarden) + "无限经验草"));
  ASSERT_TRUE(PressF8());
  const int stage2 = flows.garden().ArmedHotKey();
  ASSERT_TRUE(Run(std::string(kGarden) + "无限许愿草"));
  EXPECT_EQ(flows.garden().Mode(), 4);
  EXPECT_EQ(flows.garden().Stage(), 1);
  EXPECT_FALSE(ui.PressHotKey(stage2));

  ASSERT_TRUE(PressF8());
  Plant(0, 38);
  ASSERT_TRUE(PressF8());
  ASSERT_TRUE(PressF8());
  ASSERT_TRUE(flows.garden().LockRunning());
  const int armed = flows.garden().ArmedHotKey();
  ui.Raise(ui::kMainWindow, "", ui::Event::Destroying);
  EXPECT_FALSE(flows.garden().LockRunning());
  EXPECT_FALSE(ui.PressHotKey(armed));
  EXPECT_EQ(flows.garden().Mode(), 0);
}

// A reload while the lock holds: the garden ends with its game, F8 goes back, and the lock
// writes nothing into the reloaded page.
TEST_F(Garden, AReloadEndsTheLockAndTheStages) {
  // After its first pass the lock waits for the test, then goes on.
  PassSignal goOn;
  flows.garden().lockWait = [&] {
    lockPassed.Release();
    goOn.Acquire();
    return true;
  };
  Plant(0, 22);
  ASSERT_TRUE(Run(std::string(kGarden) + "无限经验草"));
  ASSERT_TRUE(PressF8());
  Plant(0, 38);
  ASSERT_TRUE(PressF8());
  ASSERT_TRUE(PressF8());
  ASSERT_TRUE(flows.garden().LockRunning());
  const int armed = flows.garden().ArmedHotKey();
  lockPassed.Acquire();

  ++pageLoad;
  const int writes = Writes();
  Plant(0, 5);
  goOn.Release();  // its next pass sees the reload first
  EXPECT_EQ(flows.garden().StopForEndedGame(), "药园锁定");
  EXPECT_FALSE(flows.garden().LockRunning());
  EXPECT_EQ(flows.garden().Mode(), 0);
  EXPECT_FALSE(ui.PressHotKey(armed));
  EXPECT_EQ(ValueAt(0), 5);
  EXPECT_EQ(Writes(), writes);
  EXPECT_TRUE(flows.garden().StopForEndedGame().empty());
}

// F8 held by another program: no stage asks for it, and the lock that only F8 ends is never
// started.
TEST_F(Garden, WithoutF8TheRunSaysWhyAndStartsNoLock) {
  ui.RefuseHotKeys(true);
  ASSERT_TRUE(Run(std::string(kGarden) + "无限经验草"));
  EXPECT_EQ(Status(), "药园修改失败[F8键已被其他程序占用，请关闭占用F8的程序后重新选择]");
  EXPECT_EQ(flows.garden().Mode(), 0);
  EXPECT_EQ(flows.garden().ArmedHotKey(), 0);

  ui.RefuseHotKeys(false);
  Plant(0, 22);
  ASSERT_TRUE(Run(std::string(kGarden) + "无限经验草"));
  ASSERT_TRUE(PressF8());
  Plant(0, 38);
  ASSERT_TRUE(PressF8());
  ui.RefuseHotKeys(true);
  ASSERT_TRUE(PressF8());  // stage 3 cannot arm the key that would end its lock
  EXPECT_FALSE(flows.garden().LockRunning());
  EXPECT_EQ(Status(), "药园修改失败[F8键已被其他程序占用，请关闭占用F8的程序后重新选择]");
}

// A reload while a stage searches or waits stops the run (as the launcher's stop step
// does): the stage arms no F8 and shows no next instruction.
TEST_F(Garden, AStageInterruptedByAReloadArmsNothing) {
  const struct {
    const char* name;
    int stage;            // the stage the reload interrupts
    bool stopStepRuns;    // the launcher's stop step runs inside the stage
    const char* shown;
  } cases[] = {
      {"stage 1, stopped by the game's end", 1, true, "之前"},
      {"stage 1, its game ended unnoticed", 1, false, "药园修改失败[游戏已重新载入，请再试一次]"},
      {"stage 2, stopped by the game's end", 2, true, "之前"},
      {"stage 2, its game ended unnoticed", 2, false, "药园修改失败[游戏已重新载入，请再试一次]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pageLoad = 1;
    Plant(0, 22);
    ASSERT_TRUE(Run(std::string(kGarden) + "无限经验草"));
    if (c.stage == 2) {
      ASSERT_TRUE(PressF8());
      Plant(0, 38);
    }
    const auto reload = [&] {
      ++pageLoad;
      if (c.stopStepRuns) {
        flows.garden().StopForEndedGame();
        ui.SetText(ui::kMainWindow, ui::kStatusBox, "之前");
      }
    };
    if (c.stage == 1) context.yield = reload;
    else context.wait = [&](int ms) { if (ms == 1000) reload(); };
    const int writes = Writes();
    ASSERT_TRUE(PressF8());
    EXPECT_EQ(flows.garden().ArmedHotKey(), 0);
    EXPECT_EQ(flows.garden().Mode(), 0);
    EXPECT_EQ(Status(), c.shown);
    EXPECT_EQ(Writes(), writes);
    context.yield = {};
    context.wait = [](int) {};
  }
}

TEST_F(Garden, AStageWithoutAHostKeepsItsKeyForAnotherTry) {
  Plant(0, 22);
  ASSERT_TRUE(Run(std::string(kGarden) + "无限经验草"));
  target = 9999;
  const int armed = flows.garden().ArmedHotKey();
  ASSERT_TRUE(PressF8());
  EXPECT_EQ(Status(), catalogue::kPatchFailedText);
  EXPECT_EQ(flows.garden().ArmedHotKey(), armed);
  target = kTarget;
  ASSERT_TRUE(PressF8());
  EXPECT_EQ(Status(), "现在请收获这个草，完成请按F8");
}

// A stage whose search finds nothing writes nothing, says why in the failure colour and waits
// for another press of F8: no lock is started that would hold nothing.
TEST_F(Garden, AStageThatFindsNothingSaysWhyAndWaitsForAnotherTry) {
  const struct {
    const char* name;
    int stage;  // the stage that finds nothing
    const char* shown;
  } cases[] = {
      {"no grass planted", 1, "药园修改失败[未找到刚种下的经验草，请种好1级经验草后再按F8]"},
      {"the grass not harvested", 2, "药园修改失败[未找到收获后的经验草，请收获后再按F8]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plant(0, c.stage == 1 ? 5 : 22);
    ASSERT_TRUE(Run(std::string(kGarden) + "无限经验草"));
    if (c.stage == 2) {
      ASSERT_TRUE(PressF8());
    }
    const int armed = flows.garden().ArmedHotKey();
    const int writes = Writes();
    waits.clear();
    ASSERT_TRUE(PressF8());
    EXPECT_EQ(Status(), c.shown);
    EXPECT_EQ(waits.back(), ui::kStatusFailureFlashMs);
    EXPECT_EQ(Writes(), writes);
    EXPECT_EQ(flows.garden().ArmedHotKey(), armed);
    EXPECT_EQ(flows.garden().Stage(), c.stage);

    // Done in the game as asked, the same press goes on to the end with a lock that holds.
    Plant(0, c.stage == 1 ? 22 : 38);
    ASSERT_TRUE(PressF8());
    if (c.stage == 1) {
      Plant(0, 38);
      ASSERT_TRUE(PressF8());
    }
    EXPECT_EQ(Status(), "现在在刚才收获过的土地上再种一个2级经验草，完成请按F8");
    ASSERT_TRUE(PressF8());
    ASSERT_TRUE(flows.garden().LockRunning());
    lockPassed.Acquire();
    ASSERT_TRUE(PressF8());
    EXPECT_EQ(ValueAt(0), 22);
  }
}

}  // namespace
