#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/OneShotEntries.h"
#include "engine/Encodings.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"

namespace catalogue {

// One-shot rows run through the engine's passes against a fake game, to show that the data
// does what the commands promise where step order, lengths or shared values matter.
namespace {

constexpr std::uint32_t kGame = 4242;
constexpr engine::TargetAddress kBase = 0x10000;

const PatchEntry& Entry(std::string_view path, int occurrence = 0) {
  static const std::vector<PatchEntry> entries = OneShotEntries();
  for (const PatchEntry& entry : entries) {
    if (entry.key.path == path && entry.key.occurrence == occurrence) return entry;
  }
  ADD_FAILURE() << "no row " << path;
  static const PatchEntry none;
  return none;
}

engine::ByteString Bytes(PatchKind kind, std::string_view text) {
  switch (kind) {
    case PatchKind::RecordedText:
    case PatchKind::PlainText:
      return engine::GbkText(text);
    case PatchKind::HexBytes:
      return engine::HexByteText(text);
    case PatchKind::DoubleNumber:
      return engine::DecimalDouble(text);
    case PatchKind::Int32Number:
      return engine::Int32(text);
  }
  return {};
}

// The steps of a row, one full pass after another, as the runner does them.
void Apply(engine::FakeTargetMemory& memory, const PatchEntry& entry) {
  for (const PatchStep& step : entry.steps) {
    engine::ReplaceAll(memory, kGame, Bytes(step.kind, step.search), Bytes(step.kind, step.replace),
               nullptr);
  }
}

engine::ByteString Concat(std::initializer_list<engine::ByteString> parts) {
  engine::ByteString out;
  for (const engine::ByteString& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

engine::ByteString Text(std::string_view text) { return engine::GbkText(text); }
engine::ByteString Double(double value) { return engine::DoubleBytes(value); }
engine::ByteString Utf16(std::string_view hex) { return engine::HexByteText(hex); }

struct PassCase {
  std::string path;
  int occurrence;
  engine::ByteString before;
  engine::ByteString after;
};

std::vector<PassCase> Cases() {
  const engine::ByteString gap = Text("|");
  return {
      // Three-level skills: a level-1 skill ends at level 3, a level-2 one too.
      {"人物修改 > 技能 > 悟空 > 火魔斩", 0,
       Concat({Text("hmz~1"), gap, Text("hmz~2"), gap, Text("hmz~3")}),
       Concat({Text("hmz~3"), gap, Text("hmz~3"), gap, Text("hmz~3")})},
      // The shorter replacement leaves the rest of the word.
      {"综合修改 > 无限副本 > 回到过去和三太子", 0, Text("xTimesx"), Text("x0imesx")},
      // Every double of the boss's rate changes, whatever it belongs to; others stay.
      {"副本爆率 > 天庭 > 巨灵神", 0, Concat({Double(0.4), Double(0.35), Double(0.4)}),
       Concat({Double(0.95), Double(0.35), Double(0.95)})},
      {"综合修改 > 十八星宿 > 十八星宿全爆玄武裂甲", 0, Text("zqjy xujy zqym xulj"),
       Text("xulj xulj xulj xulj")},
      {"宠物修改 > 技能 > 天生蛮力 > 狂魔闪空", 0, Utf16("74 00 73 00 6D 00 6C 00 7C 00"),
       Utf16("6B 00 6D 00 73 00 6B 00 7C 00")},
      {"人物修改 > 互穿 > 沙僧互穿全职业", 0,
       Utf16("9F 60 7A 7A 10 55 E7 50 6B 51 12 62 99 6C E7 50"),
       Utf16("99 6C E7 50 99 6C E7 50 99 6C E7 50 99 6C E7 50")},
      {"综合修改 > 逆天 > 所有物品不能动", 0, Concat({engine::Int32Bytes(1000), engine::Int32Bytes(1001)}),
       Concat({engine::Int32Bytes(0), engine::Int32Bytes(1001)})},
      // Quality words are searched with their inner blank.
      {"炼丹修改 > 允许 > 允许重铸 > 优秀允许重铸", 0, Text("[优 秀]"), Text("[传 说]")},
      // Only the first double of the pair changes.
      {"综合修改 > 攻击秒杀[进入副本修改]", 0, Concat({Double(1.0), Double(10.0), Double(1.0)}),
       Concat({Double(-9999990.0), Double(10.0), Double(1.0)})},
  };
}

TEST(OneShotPasses, RowsChangeTheGameAsTheirCommandsSay) {
  for (const PassCase& c : Cases()) {
    SCOPED_TRACE(c.path);
    engine::FakeTargetMemory memory;
    memory.AddProcess(kGame).AddRegion(kBase, c.before);
    Apply(memory, Entry(c.path, c.occurrence));
    EXPECT_EQ(memory.Process(kGame).Peek(kBase, c.after.size()), c.after);
  }
}

TEST(OneShotPasses, ThreeLevelSkillAppliedAgainFindsNothing) {
  engine::FakeTargetMemory memory;
  memory.AddProcess(kGame).AddRegion(kBase, Text("syzq~1"));
  const PatchEntry& wall = Entry("人物修改 > 技能 > 八戒 > 圣御之墙");
  Apply(memory, wall);
  ASSERT_EQ(memory.Process(kGame).Peek(kBase, 6), Text("syzq~3"));
  const std::size_t writesBefore = memory.calls.size();
  Apply(memory, wall);
  for (std::size_t i = writesBefore; i < memory.calls.size(); ++i) {
    EXPECT_NE(memory.calls[i].kind, engine::FakeCall::Write);
  }
  EXPECT_EQ(memory.Process(kGame).Peek(kBase, 6), Text("syzq~3"));
}

// Each pet swap and the revert command right after it give back the record they started from.
TEST(OneShotPasses, EveryPetSwapIsUndoneByItsRevert) {
  const engine::ByteString monkey = Utf16("6D 00 6F 00 6E 00 6B 00 65 00 79 00 33 00 7C 00");
  const char* pets[] = {"小飞", "年兽", "子鼠", "丑牛", "月兔", "龙仔", "龟布", "大年兽"};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(pets[i]);
    engine::FakeTargetMemory memory;
    memory.AddProcess(kGame).AddRegion(kBase, monkey);
    Apply(memory, Entry(std::string("宠物修改 > 宠物 > 火猿改") + pets[i]));
    EXPECT_NE(memory.Process(kGame).Peek(kBase, monkey.size()), monkey);
    Apply(memory, Entry("宠物修改 > 宠物 > 打不开背包恢复", i));
    EXPECT_EQ(memory.Process(kGame).Peek(kBase, monkey.size()), monkey);
  }
}

}  // namespace

}  // namespace catalogue
