#include <gtest/gtest.h>

#include "engine/Encodings.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/Gbk.h"
#include "tools/CustomModification.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"
#include "ui/StatusBox.h"
#include "ui/controls/MainControls.h"

namespace tools {
namespace {

using namespace ui::main;
constexpr std::string_view kWin = ui::kMainWindow;
constexpr std::uint32_t kHost = 5;
constexpr std::uint32_t kGone = 6;
constexpr engine::TargetAddress kBase = 0x4000;

// Joins the parts without padding, so a single byte between two integers puts the second one at an
// odd offset.
engine::ByteString Concat(std::initializer_list<engine::ByteString> parts) {
  engine::ByteString out;
  for (const engine::ByteString& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class CustomModificationTest : public ::testing::Test {
 protected:
  ui::HandlerRegistry handlers;
  ui::HeadlessUi ui{handlers};
  engine::FakeTargetMemory fake{64, 1};
  std::uint32_t host = kHost;
  std::uint64_t load = 1;

  CustomModificationTest() {
    fake.AddProcess(kHost);
    // Known to the fake but ended, which is a different case from host 0, where there is no
    // process to open.
    fake.AddProcess(kGone).exited = true;
  }

  void SetUp() override {
    RegisterCustomModification(handlers, fake, [this] { return engine::Game{host, 0, load}; });
    ui.OpenWindow(kWin);
  }
  // Runs the button with the fields set and returns the region afterwards.
  engine::ByteString Run(int type, std::string_view search, std::string_view write, const engine::ByteString& memory) {
    fake.Process(kHost).regions.clear();
    fake.Process(kHost).AddRegion(kBase, memory);
    ui.SetSelection(kWin, 组合框_修改类型, type);
    ui.SetText(kWin, 编辑框_搜索, search);
    ui.SetText(kWin, 编辑框_修改, write);
    ui.Raise(kWin, 按钮_自定义修改, ui::Event::Clicked);
    return fake.Process(kHost).Peek(kBase, memory.size());
  }
};

// Writes happen in place and do not shift the bytes behind them. Writing "xyz" at the "ab" of
// "ab..ab.." also takes the dot after it, giving "xyz.xyz.", while 03 written over 01 02 leaves
// the 02 standing.
TEST_F(CustomModificationTest, EachTypeRewritesEveryOccurrence) {
  const engine::ByteString x{0xAA};
  struct Case {
    const char* name;
    int type;
    const char* search;
    const char* write;
    engine::ByteString before, after;
  } cases[] = {
      {"four bytes, aligned and not", 2, "100", "999", Concat({engine::Int32Bytes(100), x, engine::Int32Bytes(100)}),
       Concat({engine::Int32Bytes(999), x, engine::Int32Bytes(999)})},
      {"byte array: a shorter write changes the first byte only", 5, "01 02", "03", {1, 2, 9, 1, 2}, {3, 2, 9, 3, 2}},
      {"text: a longer write runs past the match", 0, "ab", "xyz", engine::GbkText("ab..ab.."), engine::GbkText("xyz.xyz.")},
      {"two bytes", 1, "-2", "7", Concat({engine::Int16Bytes(-2), x, engine::Int16Bytes(-2)}), Concat({engine::Int16Bytes(7), x, engine::Int16Bytes(7)})},
      {"eight bytes", 3, "5", "6", Concat({x, engine::Int64Bytes(5)}), Concat({x, engine::Int64Bytes(6)})},
      {"double", 4, "1.5", "2.25", Concat({engine::DoubleBytes(1.5), x}), Concat({engine::DoubleBytes(2.25), x})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.type, c.search, c.write, c.before), c.after) << c.name;
    EXPECT_EQ(ui.Text(kWin, ui::kStatusBox), "修改完毕") << c.name;
  }
  // Checked after all the cases, so a handle left open by either kind of pass would show here.
  EXPECT_EQ(fake.OpenHandles(), 0);
}

// Nothing written is never "修改完毕": each refusal says why, in the failure colour.
TEST_F(CustomModificationTest, NothingWrittenIsAFailureWithItsReason) {
  const engine::ByteString before = engine::Int32Bytes(100);
  struct Case {
    const char* name;
    int type;
    const char* search;
    const char* write;
    std::uint32_t host;
    const char* shown;
  } cases[] = {
      {"no search text", 2, "", "1", kHost, "修改失败[搜索数据与修改数据未填写完整]"},
      {"no write text", 2, "100", "", kHost, "修改失败[搜索数据与修改数据未填写完整]"},
      {"no type chosen (the box starts empty)", -1, "100", "1", kHost, "修改失败[未选择修改类型]"},
      {"no host", 2, "100", "1", 0, "修改失败[未找到游戏进程，请点击窗口重启或使用句柄重拾]"},
      {"the host has ended", 2, "100", "1", kGone, "修改失败[未找到游戏进程，请点击窗口重启或使用句柄重拾]"},
      {"nothing found", 2, "12345", "1", kHost, "修改失败[未搜索到数据，未作任何修改]"},
      {"nothing found, find then write", 3, "12345", "1", kHost, "修改失败[未搜索到数据，未作任何修改]"},
  };
  for (const Case& c : cases) {
    host = c.host;
    const int waited = ui.WaitedMilliseconds();
    EXPECT_EQ(Run(c.type, c.search, c.write, before), before) << c.name;
    EXPECT_EQ(ui.Text(kWin, ui::kStatusBox), c.shown) << c.name;
    EXPECT_EQ(ui.WaitedMilliseconds() - waited, ui::kStatusFailureFlashMs) << c.name;
    EXPECT_EQ(ui.TextColour(kWin, ui::kStatusBox), ui::kStatusNormalColour) << c.name;
  }
  EXPECT_EQ(fake.CountCalls(engine::FakeCall::Write), 0u);
  EXPECT_EQ(fake.OpenHandles(), 0);
}

// "修改完毕" counts writes the game took: a reload between the search and the writes (they
// are refused) and a search bounded like the catalogue's pass are failures with their reason.
TEST_F(CustomModificationTest, RefusedWritesAndTooManyHitsAreFailures) {
  const struct {
    const char* name;
    int type;
    const char* search;
    engine::ByteString memory;
    bool reload;
    const char* shown;
  } cases[] = {
      {"four bytes, reloaded before the writes", 2, "100", engine::Int32Bytes(100), true,
       "修改失败[游戏已重新载入，请再试一次]"},
      {"text, reloaded before the writes", 0, "ab", engine::GbkText("ab"), true, "修改失败[游戏已重新载入，请再试一次]"},
      {"two bytes of zero over 32 MiB of zeros", 1, "0", engine::ByteString(std::size_t{32} << 20, 0), false,
       "修改失败[找到的地址过多，已停止搜索，未作任何修改]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load = 1;
    fake.onDebugPrivilege = [&] { if (c.reload) load = 2; };
    const std::size_t writes = fake.CountCalls(engine::FakeCall::Write);
    EXPECT_EQ(Run(c.type, c.search, "7", c.memory), c.memory);
    EXPECT_EQ(ui.Text(kWin, ui::kStatusBox), c.shown);
    EXPECT_EQ(fake.CountCalls(engine::FakeCall::Write), writes);
  }
  fake.onDebugPrivilege = {};
}

TEST_F(CustomModificationTest, QuickAndExtremeUntickEachOtherAndChangeNothingElse) {
  ui.SetChecked(kWin, 选择框_快速, false);
  // Raising the click also changes the box's tick, and the handler looks at the state after that
  // change.
  ui.Raise(kWin, 选择框_极端, ui::Event::Clicked);
  EXPECT_TRUE(ui.IsChecked(kWin, 选择框_极端));
  ui.Raise(kWin, 选择框_快速, ui::Event::Clicked);
  EXPECT_TRUE(ui.IsChecked(kWin, 选择框_快速));
  EXPECT_FALSE(ui.IsChecked(kWin, 选择框_极端));
  // This run has 快速 ticked and the last one 极端. Equal regions from the same input show that the
  // boxes do not alter the pass.
  const engine::ByteString quick = Run(2, "100", "999", engine::Int32Bytes(100));
  ui.Raise(kWin, 选择框_极端, ui::Event::Clicked);
  EXPECT_FALSE(ui.IsChecked(kWin, 选择框_快速));
  EXPECT_EQ(Run(2, "100", "999", engine::Int32Bytes(100)), quick);
}

}  // namespace
}  // namespace tools
