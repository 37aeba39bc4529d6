// The catalogue's guided rows: typed numbers, the question of 废存档, the code-101 item,
// the step entries, and 异次元道具's question.
#include "FlowsFixture.h"

namespace {

using ui::Answer;

// Groups these tests under their own suite name; the shared set-up comes from FlowsFixture.
class EntryFlows : public FlowsFixture {};

TEST_F(EntryFlows, ACancelledNumberDialogLeavesEveryDoubleUnchanged) {
  const struct {
    std::string_view command;
    ui::NumberRequest request;
  } cases[] = {
      {"综合修改 > 战力疯狂提升", {"请输入你想要提升的数值[不要太高]", "战斗力修改", "233"}},
      {"炼丹修改 > 逆天 > 重铸增长值", {"请输入您想要增长变幅的大小[不要太大]", "重铸增长值", "10086"}},
  };
  // Both places hold 0.1, the value the typed-number test below shows these commands replacing, so
  // a run that went on after the cancel would change them.
  Put(0, engine::DoubleBytes(0.1));
  Put(512, engine::DoubleBytes(0.1));
  for (const auto& c : cases) {
    // An empty optional stands for the cancelled dialog: RunTypedNumber returns before it copies
    // the entry or checks the host.
    ui.QueueNumber(std::nullopt);
    ASSERT_TRUE(Run(c.command));
    EXPECT_EQ(ui.NumberRequests().back(), c.request);
  }
  EXPECT_EQ(Peek(0, 8), engine::DoubleBytes(0.1));
  EXPECT_EQ(Peek(512, 8), engine::DoubleBytes(0.1));
  // Stricter than comparing the bytes: the recorded memory calls must be empty as well, so the
  // cancel has to come before any of them.
  EXPECT_TRUE(memory.calls.empty());
  EXPECT_EQ(Status(), initialStatus);
}

TEST_F(EntryFlows, ATypedNumberReplacesEveryPointOne) {
  const struct {
    std::string_view command;
    std::string_view typed;
    std::string_view done;
  } cases[] = {
      {"综合修改 > 战力疯狂提升", "500", "修改战斗力  修改完成 耗时：0秒"},
      {"炼丹修改 > 逆天 > 重铸增长值", "777", "重铸增长值  修改完毕"},
  };
  for (const auto& c : cases) {
    // Put back for each case, because the run before has overwritten it: after the first case the
    // place holds 500, which the second would not find.
    Put(0, engine::DoubleBytes(0.1));
    ui.QueueNumber(std::string(c.typed));
    ASSERT_TRUE(Run(c.command));
    EXPECT_EQ(Peek(0, 8), engine::DecimalDouble(c.typed)) << c.command;
    EXPECT_EQ(Status(), c.done);
  }
}

TEST_F(EntryFlows, PetFullLevelAddsItsRestoreItemOnlyWhenTheHostIsThere) {
  const std::string path = "宠物修改 > 综合 > 宠物速满级 > 点此开启宠物满级之旅";
  Put(0, engine::DoubleBytes(1.0));
  // With no target the host check in RunChecked fails before RunPatch is reached, so the failure
  // text shows and no restore item is added.
  target = 0;
  ASSERT_TRUE(Run(path));
  EXPECT_EQ(Status(), catalogue::kPatchFailedText);
  EXPECT_EQ(RestoreItems(), 0);
  EXPECT_EQ(ui.TextColour(ui::kMainWindow, ui::kStatusBox), 0x80E000u);  // flashed back

  // The same entry is run again with the host present, which shows that the refused run does not
  // block a later one. The 1.0 placed at the start is still there to become -80.
  target = kTarget;
  ASSERT_TRUE(Run(path));
  EXPECT_EQ(Peek(0, 8), engine::DoubleBytes(-80));
  EXPECT_EQ(Status(), "宠物满级之旅 开启成功，到了满级后一定要还原");
  ASSERT_EQ(RestoreItems(), 1);
  EXPECT_EQ(ui.ItemText(ui::kMainWindow, ui::kRestoreList, 0), "宠物满级之旅");
  EXPECT_EQ(ui.ItemData(ui::kMainWindow, ui::kRestoreList, 0), 101);
}

TEST_F(EntryFlows, WreckSaveOnlyOnOk) {
  Put(0, "pass");
  // Cancel ends RunChecked at its question, ahead of the host check, so the text and the status
  // both stay as they were.
  ui.QueueAnswer(Answer::Cancel);
  ASSERT_TRUE(Run("综合修改 > 逆天 > 废存档[慎用]"));
  EXPECT_EQ(PeekText(0, 4), "pass");
  EXPECT_EQ(Status(), initialStatus);
  // One answer is enough for the run: RunChecked clears the question from its copy of the entry
  // before passing it to RunPatch.
  ui.QueueAnswer(Answer::Ok);
  ASSERT_TRUE(Run("综合修改 > 逆天 > 废存档[慎用]"));
  EXPECT_EQ(PeekText(0, 4), "sgzz");
  EXPECT_EQ(Status(), "废存档 修改完毕  保存刷新后重新进存档，进入地图，你会……[无恢复]");
  EXPECT_EQ(ui.Boxes().back().buttons, ui::Buttons::OkCancel);
}

TEST_F(EntryFlows, StepEntriesTellTheNextStepWithTheirSeconds) {
  const struct {
    std::string_view command, search, replace, done;
  } cases[] = {
      {"人物修改 > 成长 > 人物等级 > 1.获取风灵珠碎片", "ptddp", "flzsp",
       "现在请进入天宫道，打怪获得一个风灵珠碎片后保存刷新进行第二步[最好开小怪爆率100%] 耗时：0秒"},
      {"人物修改 > 成长 > 人物等级 > 2.合成大经验药水", "wpflz", "djyys",
       "现在请放入三个风灵珠碎片合成出一个大经验药水后保存刷新进行第三步 耗时：0秒"},
      {"人物修改 > 转职 > 开始转职", "wpxt", "zmsb",
       "现在请打开神秘商店，看到有一个空白的物品就疯狂点击[购买]，接着关闭返回主菜单点[新的开始]，之后创建新角色"
       "覆盖原有的即可 耗时：0秒"},
  };
  for (const auto& c : cases) {
    // Each replacement is as long as its search text, such as five letters for ptddp and flzsp, so
    // the comparison below covers exactly the bytes that were placed here.
    Put(0, c.search);
    ASSERT_TRUE(Run(c.command));
    EXPECT_EQ(PeekText(0, c.replace.size()), c.replace);
    EXPECT_EQ(Status(), c.done);
  }
}

TEST_F(EntryFlows, OtherworldItemsAsksAndStops) {
  // Items ignores the answer, so Yes and No must both end with one box per run, no memory calls
  // and the status unchanged.
  for (Answer a : {Answer::Yes, Answer::No}) {
    ui.QueueAnswer(a);
    ASSERT_TRUE(Run("炼丹修改 > 异次元 > 异次元道具"));
  }
  EXPECT_EQ(ui.Boxes().size(), 2u);
  EXPECT_EQ(ui.Boxes()[0].buttons, ui::Buttons::YesNo);
  EXPECT_TRUE(memory.calls.empty());
  EXPECT_EQ(Status(), initialStatus);
}

}  // namespace
