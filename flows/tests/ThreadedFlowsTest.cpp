// The flows that wait for the player on a thread of their own: 加成, 高级地图, 头衔.
#include <atomic>
#include <cctype>
#include <future>
#include <memory>
#include <mutex>
#include <functional>

#include "FlowsFixture.h"

namespace {

using ui::Answer;

constexpr std::string_view kBuffVanish = "综合修改 > 消失 > 加成消失";
constexpr std::string_view kHighMap = "综合修改 > 逆天 > 1级进入高级地图";
constexpr std::string_view kTitle = "炼丹修改 > 异次元 > 异次元头衔";

class ThreadedFlows : public FlowsFixture {};

TEST_F(ThreadedFlows, BuffVanishAnsweredNoDoesNothing) {
  Put(100, "savedBuffString");
  ui.QueueAnswer(Answer::No);
  RunToEnd(kBuffVanish);
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(Status(), initialStatus);
  EXPECT_EQ(Writes(), 0);
  EXPECT_EQ(memory.CountCalls(engine::FakeCall::Open), 0u);
  EXPECT_TRUE(SharedList().empty());
}

TEST_F(ThreadedFlows, BuffVanishReplacesWithARandomCodeAndPutsItBackAfterTheWait) {
  Put(100, "savedBuffString");
  Put(600, "savedBuffString");
  RunToEnd(kBuffVanish);

  // One replacement and one put-back at each address; the replacement was 15 code characters.
  for (std::size_t offset : {100u, 600u}) {
    EXPECT_EQ(WritesAt(offset), 2) << offset;
    EXPECT_EQ(PeekText(offset, 15), "savedBuffString");
  }
  const auto boxes = ui.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "是否在游戏里？");
  EXPECT_EQ(boxes[0].owner, "");
  EXPECT_EQ(boxes[1].text, "现在请把提示框拉到一边，退出存档，再进入即可，然后等好的时候点击确认");
  EXPECT_EQ(boxes[1].owner, ui::kMainWindow);
  EXPECT_TRUE(SharedList().empty());
  EXPECT_EQ(Status(), "让加成消失  还原完毕[重新进入存档即可恢复原样]");
  EXPECT_EQ(RestoreItems(), 0);
}

// While the player is in the game the game may reuse a replaced place: the put-back leaves
// it alone and says how many places went back.
TEST_F(ThreadedFlows, BuffVanishPutsBackOnlyWhereItsReplacementIsStillInPlace) {
  Put(100, "savedBuffString");
  Put(600, "savedBuffString");
  ui.SetBoxScript([this](const ui::MessageBoxRequest& box) {
    if (box.text.rfind("现在请把提示框拉到一边", 0) == 0) Put(600, "someOtherObject");
  });
  RunToEnd(kBuffVanish);
  EXPECT_EQ(PeekText(100, 15), "savedBuffString");
  EXPECT_EQ(PeekText(600, 15), "someOtherObject");
  EXPECT_EQ(WritesAt(600), 1);
  EXPECT_EQ(Status(), "已还原 1/2处[其余地址已被游戏改用，未写回]");
}

// The page reloaded while the player was away: the flow's later steps touch nothing.
TEST_F(ThreadedFlows, AFlowWhosePageWasReloadedStopsAtItsNextStep) {
  Put(100, "savedBuffString");
  ui.SetBoxScript([this](const ui::MessageBoxRequest& box) {
    if (box.text.rfind("现在请把提示框拉到一边", 0) == 0) {
      ++pageLoad;
      Put(100, "someOtherObject");
    }
  });
  RunToEnd(kBuffVanish);
  EXPECT_EQ(PeekText(100, 15), "someOtherObject");
  EXPECT_EQ(WritesAt(100), 1);
  EXPECT_EQ(Status(), "修改失败[游戏已重新载入，未完成的修改步骤已停止]");
}

// A pass that could not run (the host gone in the middle of the flow) ends it with the
// reason: no progress text, no done text after it.
TEST_F(ThreadedFlows, APassThatFailedEndsTheFlowWithItsReason) {
  Put(0, engine::ByteString{0xAA, 0x90, 0x20, 0x00, 0x75, 0x70});
  ui.SetBoxScript([this](const ui::MessageBoxRequest& box) {
    if (box.text.rfind("请在合成栏中", 0) == 0) process.exited = true;
  });
  RunToEnd(kTitle);
  EXPECT_EQ(Status(), catalogue::kPatchFailedText);
  for (const ui::MessageBoxRequest& box : ui.Boxes()) EXPECT_NE(box.text.rfind("请放入不朽花翼", 0), 0u) << box.text;
}

TEST_F(ThreadedFlows, RandomCodeTextUsesDigitsAndLettersOnly) {
  const std::string text = flows::RandomCodeText(4000);
  ASSERT_EQ(text.size(), 4000u);
  int digits = 0, upper = 0, lower = 0;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    digits += std::isdigit(c) != 0;
    upper += std::isupper(c) != 0;
    lower += std::islower(c) != 0;
  }
  EXPECT_EQ(digits + upper + lower, 4000);
  // Each class a third of the draws; far outside these bounds means unequal odds.
  for (int count : {digits, upper, lower}) {
    EXPECT_GT(count, 1100);
    EXPECT_LT(count, 1570);
  }
}

TEST_F(ThreadedFlows, HighMapCountsOfReplacementsAndPutBacksByTheAnswerAtStepFive) {
  const struct {
    Answer saved;
    int writesAt4399c;
  } cases[] = {{Answer::No, 2}, {Answer::Yes, 4}};
  for (const auto& c : cases) {
    memory.calls.clear();
    Put(40, "wpxt");
    Put(200, "4399c");
    Put(900, "4399c");
    // question, three wait boxes, the step-5 question, the rest take their OK.
    Answers({Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok, c.saved});
    RunToEnd(kHighMap);

    for (std::size_t offset : {200u, 900u}) {
      EXPECT_EQ(WritesAt(offset), c.writesAt4399c) << offset;
      EXPECT_EQ(PeekText(offset, 5), "4399c");
    }
    // "wpxt" is replaced and put back once; "4399c" never lands where it was found.
    EXPECT_EQ(WritesAt(40), 2);
    EXPECT_EQ(PeekText(40, 4), "wpxt");
    EXPECT_TRUE(SharedList().empty());
    EXPECT_EQ(Status(), "正在修改中……");
  }
  const auto boxes = ui.Boxes();
  EXPECT_EQ(boxes.front().buttons, ui::Buttons::OkCancel);
  EXPECT_EQ(boxes.back().text, "进入地图，进入完后点击确认");
  EXPECT_EQ(boxes.back().owner, ui::kMainWindow);
}

TEST_F(ThreadedFlows, HighMapCancelledAtTheQuestionTouchesNothing) {
  Put(40, "wpxt");
  ui.QueueAnswer(Answer::Cancel);
  RunToEnd(kHighMap);
  EXPECT_EQ(Writes(), 0);
  EXPECT_EQ(Status(), initialStatus);
}

TEST_F(ThreadedFlows, ASecondFlowOnTheSharedListIsRefusedWhileTheFirstWaits) {
  std::vector<std::function<void()>> pending;
  flows.workers().launch = [&](std::function<void()> body) { pending.push_back(std::move(body)); };
  Put(100, "savedBuffString");

  ASSERT_TRUE(Run(kBuffVanish));
  ASSERT_EQ(pending.size(), 1u);
  const std::size_t questions = ui.Boxes().size();
  for (std::string_view other : {kBuffVanish, kHighMap}) {
    ASSERT_TRUE(Run(other));
    EXPECT_EQ(Status(), flows::kStepWaitingText) << other;
  }
  EXPECT_EQ(pending.size(), 1u);
  EXPECT_EQ(ui.Boxes().size(), questions);  // refused before asking
  EXPECT_EQ(Writes(), 0);

  pending[0]();  // the first flow runs to its end and lets the list go
  EXPECT_EQ(WritesAt(100), 2);
  Answers({Answer::Ok});
  ASSERT_TRUE(Run(kHighMap));
  EXPECT_EQ(pending.size(), 2u);
}

TEST_F(ThreadedFlows, TitleChangesQualityWordsValuesAndCodesBetweenItsWaits) {
  Put(0, engine::ByteString{0xAA, 0x90, 0x20, 0x00, 0x75, 0x70});
  Put(16, engine::DoubleBytes(0.1));
  Put(32, "wplh");
  Put(48, "wpsmd1");
  RunToEnd(kTitle);
  EXPECT_EQ(Peek(0, 6), (engine::ByteString{0x20, 0x4F, 0x20, 0x00, 0xF4, 0x8B}));
  EXPECT_EQ(Peek(16, 8), engine::DoubleBytes(8888));
  EXPECT_EQ(PeekText(32, 4), "phhl");
  EXPECT_EQ(PeekText(48, 6), "bgqmtx");
  EXPECT_EQ(Status(), "全部修改完毕");
  EXPECT_EQ(ui.Boxes().size(), 4u);
  EXPECT_EQ(RestoreItems(), 0);
}

// A stage whose passes wrote nothing is not "完毕": the flow ends with the failure and asks
// the player to do nothing more in the game.
TEST_F(ThreadedFlows, AStageThatChangedNothingEndsTheFlowWithTheFailure) {
  const struct {
    const char* name;
    std::string_view command;
    std::function<void()> plant;
    std::size_t boxes;  // the question and the wait boxes shown before the failure
  } cases[] = {
      {"头衔, nothing of its first stage", kTitle, [] {}, 1},
      {"头衔, none of its four codes", kTitle, [&] { Put(16, engine::DoubleBytes(0.1)); }, 3},
      {"加成, no buff string", kBuffVanish, [] {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(region->bytes.begin(), region->bytes.end(), 0);
    c.plant();
    const std::size_t before = ui.Boxes().size();
    RunToEnd(c.command);
    EXPECT_EQ(Status(), catalogue::kNothingChangedText);
    EXPECT_EQ(ui.Boxes().size() - before, c.boxes);
    EXPECT_FALSE(flows.claims().IsClaimed(ui::main::列表框_综合));
  }
}

// The workers' owner ends while one is still inside a window call (a box the window thread
// must answer): it is waited for, its call answered, never left running on a freed owner.
TEST(FlowWorkers, EndingThemWaitsForAWorkerInsideAWindowCall) {
  ui::HandlerRegistry handlers;
  ui::HeadlessUi ui{handlers};
  auto answer = std::make_shared<std::promise<void>>();
  std::shared_future<void> answered = answer->get_future().share();
  auto once = std::make_shared<std::once_flag>();
  auto ended = std::make_shared<std::atomic<bool>>(false);
  // The box returns only once the window thread has handled its messages.
  ui.SetBoxScript([answered](const ui::MessageBoxRequest&) { answered.wait(); });
  ui.SetWaitScript([answer, once] { std::call_once(*once, [&] { answer->set_value(); }); });
  {
    flows::FlowWorkers workers(ui);
    ASSERT_TRUE(workers.Start([&ui, ended] {
      ui.ShowMessage("请稍候");
      ended->store(true);
    }));
  }
  EXPECT_TRUE(ended->load());
  std::call_once(*once, [&] { answer->set_value(); });
}

TEST_F(ThreadedFlows, WithoutAHostAFlowReportsTheFailureAndChangesNothing) {
  target = 9999;  // no such process
  Put(100, "savedBuffString");
  RunToEnd(kBuffVanish);
  EXPECT_EQ(Status(), catalogue::kPatchFailedText);
  EXPECT_EQ(ui.Boxes().size(), 1u);  // the question only, no wait box
  EXPECT_EQ(Writes(), 0);
  EXPECT_FALSE(flows.claims().IsClaimed(ui::main::列表框_综合));
}

}  // namespace
