// The character-record entries: markers found in private memory only, values written at
// their distances, the soul console and the two code patches.
#include <gtest/gtest.h>

#include <functional>

#include "RunnerFixture.h"
#include "catalogue/CatalogueCommands.h"
#include "catalogue/CharacterRecord.h"
#include "catalogue/CharacterRecordEntries.h"
#include "engine/Encodings.h"
#include "engine/MemoryConstants.h"
#include "menu/CommandRegistry.h"

namespace catalogue {

namespace {

// Records of classes 1, 1, 2, 3 and 4 at these offsets of a private region; one more record
// of class 1 sits in an image region, where no entry may look.
constexpr std::size_t kRecordOffsets[] = {400, 800, 1200, 1600, 2000};
// Paired by index with kRecordOffsets. Class 1 appears twice, so an entry that stopped at its
// first match would leave the record at 800 unchanged and fail.
constexpr int kRecordClasses[] = {1, 1, 2, 3, 4};
// Leaves free space between the two regions, which the class change test counts as a region of its
// own when it expects 1秒.
constexpr engine::TargetAddress kImageBase = 0x40000;

class CharacterRecord : public RunnerFixture {
 protected:
  menu::CommandRegistry commands;
  // Both point into process.regions and own nothing; a test that adds a region has to fetch them
  // again before using them.
  engine::FakeRegion* records = nullptr;
  engine::FakeRegion* image = nullptr;

  CharacterRecord() {
    // Hooks up the buttons as well as the menu commands, so the tests can start entries through
    // Click and through Dispatch.
    RegisterCatalogueCommands(commands, handlers, context);
    // Room for the records, which end at 2000 + 25 = 2025, and for the machine code that some
    // tests plant at 3000. The farthest field, 176 bytes before the record at 400, still falls
    // inside, at 224.
    Region(4096);
    // Writable on purpose: protection would not keep an entry out of this region, so its type has
    // to.
    process.AddRegion(kImageBase, engine::ByteString(1024, 0), engine::Protect::ReadWrite, engine::RegionType::Image);
    // Taken once both exist: adding a region may move the others.
    records = &process.regions[0];
    image = &process.regions[1];
    for (std::size_t i = 0; i < std::size(kRecordOffsets); ++i) Plant(*records, kRecordOffsets[i], kRecordClasses[i]);
    Plant(*image, 400, 1);
  }

  // Overwrites 25 bytes from `offset`, which must fit in the region. The class has to be 1 to 4;
  // another number gives an empty marker and plants nothing.
  static void Plant(engine::FakeRegion& region, std::size_t offset, int classNumber) {
    const engine::ByteString marker = ClassMarker(classNumber);
    std::copy(marker.begin(), marker.end(), region.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  // Indexes count from 0 while classes count from 1, so index 2 stands for class 3; -1 selects
  // nothing.
  void Select(std::string_view combo, int index) { ui.SetSelection(ui::kMainWindow, combo, index); }
  void Click(std::string_view button) { ui.Raise(ui::kMainWindow, button, ui::Event::Clicked); }
  std::int32_t IntAt(engine::TargetAddress address) const {
    const engine::ByteString b = process.Peek(address, 4);
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }
};

// For class 3 the marker is 03, eleven zeros, 01, eleven zeros, A0: 1 + 11 + 1 + 11 + 1 = 25
// bytes. The zeros belong to the pattern too.
TEST(ClassMarker, ClassNumberTheOneAndA0) {
  const engine::ByteString marker = ClassMarker(3);
  ASSERT_EQ(marker.size(), 25u);
  for (std::size_t i = 0; i < marker.size(); ++i) {
    const int expected = i == 0 ? 3 : i == 12 ? 1 : i == 24 ? 0xA0 : 0;
    EXPECT_EQ(marker[i], expected) << i;
  }
  // The numbers just outside 1 to 4 give no pattern at all, not a shortened one that could match
  // elsewhere.
  EXPECT_TRUE(ClassMarker(0).empty());
  EXPECT_TRUE(ClassMarker(5).empty());
}

// The whole region is compared with a copy that has just the expected fields changed, so a stray
// write anywhere in it fails the case as surely as a missing one.
TEST_F(CharacterRecord, FieldsAreWrittenAtTheirDistancesBeforeTheMarkersOfTheirClasses) {
  const struct {
    const char* name;
    std::function<void()> start;
    // Counted back from the first byte of the marker to the first byte of the field: 44 before the
    // record at 400 is offset 356.
    engine::TargetAddress distance;
    // Written as four bytes. For the second player it is the chosen class, so index 1 gives 2, and
    // it goes into the records of all four classes.
    std::int32_t value;
    std::vector<int> classes;  // whose records change
    const char* done;
  } cases[] = {
      {"souls of 八戒", [&] { Select("组合框3", 2), Click("按钮4"); }, 44, 95000000, {3},
       "指定人物上九千万灵魂  修改成功  重新进图即可  耗时："},
      {"souls of 悟空", [&] { Select("组合框3", 0), Click("按钮4"); }, 44, 95000000, {1},
       "指定人物上九千万灵魂  修改成功  重新进图即可  耗时："},
      {"second player 唐僧", [&] { Select("组合框4", 1), Click("按钮1"); }, 176, 2, {1, 2, 3, 4},
       "单存档开双人  修改成功  重新进图即可  耗时："},
      {"luck", [&] { ui.QueueAnswer(ui::Answer::No), commands.Dispatch(common::CommandKey{std::string(kLuckCommand)}); }, 8,
       95000000, {1, 2, 3, 4}, "一键九千万幸运 修改成功  重新进图即可  耗时："},
  };
  // Moves the clock while the search runs. The number of seconds is left open below; the text
  // before it and the closing unit are checked.
  context.yield = [this] { now += 7; };
  for (const auto& c : cases) {
    const engine::ByteString before = records->bytes;
    const engine::ByteString imageBefore = image->bytes;
    c.start();
    engine::ByteString expected = before;
    for (std::size_t i = 0; i < std::size(kRecordOffsets); ++i) {
      if (std::find(c.classes.begin(), c.classes.end(), kRecordClasses[i]) == c.classes.end()) continue;
      const engine::ByteString value = engine::Int32Bytes(c.value);
      std::copy(value.begin(), value.end(), expected.begin() + static_cast<std::ptrdiff_t>(kRecordOffsets[i] - c.distance));
    }
    EXPECT_EQ(records->bytes, expected) << c.name;
    // The image holds a class 1 marker, so the cases that cover class 1 would change it if the
    // search did not go by region type.
    EXPECT_EQ(image->bytes, imageBefore) << c.name;
    EXPECT_EQ(Status().substr(0, std::string(c.done).size()), c.done) << c.name;
    // 秒 takes three bytes in UTF-8.
    EXPECT_EQ(Status().substr(Status().size() - 3), "秒") << c.name;
    records->bytes = before;
  }
}

// No record (or code) to change, or a page loaded again while the search let messages
// through: no entry says "成功"; each says why in the failure colour and writes nothing.
TEST_F(CharacterRecord, EveryEntryThatChangedNothingSaysWhy) {
  const engine::ByteString code = engine::HexByteText(kSoulInstruction);
  std::copy(code.begin(), code.end(), records->bytes.begin() + 3000);
  const engine::ByteString withRecords = records->bytes;
  // Near misses, not empty memory: the markers lose their last byte and the code its first, so a
  // search content with a partial match would write here and be caught.
  engine::ByteString blank = withRecords;
  for (std::size_t offset : kRecordOffsets) blank[offset + 24] = 0;  // no marker is whole
  blank[3000] = 0;                                                   // nor the console's code
  constexpr const char* kNothing = "修改失败[未找到要修改的数据，游戏可能尚未载入该数据或已修改过]";
  constexpr const char* kReloaded = "修改失败[游戏已重新载入，请再试一次]";
  const struct {
    const char* name;
    std::function<void()> start;
    bool reload;
    const char* shown;
  } cases[] = {
      {"souls of nobody", [&] { Select("组合框3", -1), Click("按钮4"); }, false, kNothing},
      {"souls, no record", [&] { Select("组合框3", 0), Click("按钮4"); }, false, kNothing},
      {"second player, no record", [&] { Select("组合框4", 1), Click("按钮1"); }, false, kNothing},
      {"luck, no record",
       [&] { ui.QueueAnswer(ui::Answer::No), commands.Dispatch(common::CommandKey{std::string(kLuckCommand)}); },
       false, kNothing},
      {"class change, no record", [&] { Select("组合框1", 0), Select("组合框2", 3), Click("按钮_自定义修改1"); }, false,
       kNothing},
      {"soul console, no code", [&] { Click("按钮6"); }, false, kNothing},
      {"soul console restore, no code", [&] { Click("按钮8"); }, false,
       "还原失败[未找到要修改的数据，游戏可能尚未载入该数据或已修改过]"},
      {"soul console, two bytes typed",
       [&] { ui.SetText(ui::kMainWindow, "编辑框4", "70 90"), Click("按钮6"), ui.SetText(ui::kMainWindow, "编辑框4", "70"); },
       false, "修改失败[数值须为一个字节（00-99）]"},
      {"code patch, no code", [&] { commands.Dispatch(common::CommandKey{"综合修改 > 逆天 > 灵魂翻千万倍并无限循环"}); },
       false, kNothing},
      {"souls, page reloaded during the search", [&] { Select("组合框3", 0), Click("按钮4"); }, true, kReloaded},
      {"second player, page reloaded during the search", [&] { Select("组合框4", 1), Click("按钮1"); }, true, kReloaded},
      {"class change, page reloaded during the search",
       [&] { Select("组合框1", 0), Select("组合框2", 3), Click("按钮_自定义修改1"); }, true, kReloaded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reload cases keep whole records, so the reload is the one thing that can stop them from
    // writing.
    records->bytes = c.reload ? withRecords : blank;
    const engine::ByteString before = records->bytes;
    // The page load count is part of the game's identity. Raising it in the middle of the walk
    // makes the current game differ from the one the entry started in.
    context.yield = [&] { if (c.reload) ++pageLoad; };
    waits.clear();
    const std::size_t writes = memory.CountCalls(engine::FakeCall::Write);
    c.start();
    EXPECT_EQ(Status(), c.shown);
    // Exactly one pause of the flash length shows that the failure was reported once, in the
    // failure colour, before the normal colour came back.
    EXPECT_EQ(waits, std::vector<int>{kStatusFailureFlashMs});
    EXPECT_EQ(records->bytes, before);
    // Counting the calls also catches a write that puts back the bytes already there, which the
    // comparison above cannot see.
    EXPECT_EQ(memory.CountCalls(engine::FakeCall::Write), writes);
    pageLoad = 0;
  }
}

TEST_F(CharacterRecord, EveryEntryWithoutAHostReportsTheFailureAndWritesNothing) {
  const engine::ByteString before = records->bytes;
  context.game = [] { return engine::Game{0u}; };
  // Two different classes, because a class change between equal ones shows a message box and
  // changes nothing.
  Select("组合框1", 0);
  Select("组合框2", 3);
  const std::function<void()> actions[] = {
      [&] { Click("按钮4"); },
      [&] { Click("按钮1"); },
      [&] { Click("按钮6"); },
      [&] { Click("按钮8"); },
      [&] { Click("按钮_自定义修改1"); },
      [&] { ui.QueueAnswer(ui::Answer::No), commands.Dispatch(common::CommandKey{std::string(kLuckCommand)}); },
  };
  for (std::size_t i = 0; i < std::size(actions); ++i) {
    // Reset before each action; otherwise the failure text left by the previous one would let a
    // silent action pass.
    ui.SetText(ui::kMainWindow, kStatusBox, "之前");
    actions[i]();
    // The soul console's restore, 按钮8, shows this same text when there is no host, though it says
    // 还原失败 when it finds nothing.
    EXPECT_EQ(Status(), std::string(kPatchFailedText)) << i;
  }
  EXPECT_EQ(records->bytes, before);
}

TEST_F(CharacterRecord, LuckAnsweredYesDoesNothing) {
  const engine::ByteString before = records->bytes;
  ui.SetText(ui::kMainWindow, kStatusBox, "之前");
  // Yes ends this entry and No lets it run, the reverse of the code patch 一键上亿幸运 in the last test.
  ui.QueueAnswer(ui::Answer::Yes);
  commands.Dispatch(common::CommandKey{std::string(kLuckCommand)});
  EXPECT_EQ(ui.Boxes().back().text, "你的幸运是否达到了20？");
  EXPECT_EQ(records->bytes, before);
  EXPECT_EQ(Status(), "之前");
}

TEST_F(CharacterRecord, ClassChangeRewritesTheMarkersOfTheCurrentClassOnly) {
  Select("组合框1", 0);
  Select("组合框2", 3);
  // One yield after each of five regions makes 5 x 200 = 1000 ms, hence 1秒 at the end; a second
  // walk would show more.
  context.yield = [this] { now += 200; };
  Click("按钮_自定义修改1");
  for (std::size_t i = 0; i < std::size(kRecordOffsets); ++i) {
    // Index 0 to index 3 means class 1 becomes class 4, so the records end up as 4, 4, 2, 3, 4.
    const int expected = kRecordClasses[i] == 1 ? 4 : kRecordClasses[i];
    EXPECT_EQ(records->bytes[kRecordOffsets[i]], expected) << i;
    // The end of the marker stays as it was, so a changed record can still be found, now under its
    // new class.
    EXPECT_EQ(records->bytes[kRecordOffsets[i] + 24], 0xA0);
  }
  EXPECT_EQ(image->bytes[400], 1);
  // One walk over five regions: free space, the records, free space, the image, the rest.
  EXPECT_EQ(Status(), "修改成功  重新进图即可  耗时：1秒");
}

TEST_F(CharacterRecord, ClassChangeWithNothingToChangeWritesNothing) {
  const engine::ByteString before = records->bytes;
  const struct {
    int current;
    int wanted;
    bool box;
  } cases[] = {{0, 0, true}, {2, 2, true}, {-1, -1, true}, {0, -1, false}, {-1, 1, false}};
  // Equality counts before a missing choice does: -1 with -1 still brings up the box, while a
  // single missing choice ends without one.
  for (const auto& c : cases) {
    const std::size_t boxes = ui.Boxes().size();
    Select("组合框1", c.current);
    Select("组合框2", c.wanted);
    Click("按钮_自定义修改1");
    EXPECT_EQ(records->bytes, before) << c.current << "->" << c.wanted;
    EXPECT_EQ(ui.Boxes().size(), boxes + (c.box ? 1 : 0));
    if (c.box) {
      EXPECT_EQ(ui.Boxes().back().text, "两个人物都一样，你叫我怎么改");
    }
  }
}

TEST_F(CharacterRecord, SoulConsoleSetsTheSixthByteAndNegativeRestoreTakesItBack) {
  const engine::ByteString code = engine::HexByteText(kSoulInstruction);
  std::copy(code.begin(), code.end(), records->bytes.begin() + 3000);
  const engine::ByteString original = records->bytes;

  Click("按钮6");  // the default value 70
  EXPECT_EQ(process.Peek(kBase + 3000, 11), engine::HexByteText("8B 42 14 8B 4A 70 03 C1 8B 4D F0"));
  EXPECT_EQ(Status().rfind("自定义百万灵魂  修改成功！ 耗时：", 0), 0u);

  // The restore builds its search from the value now in the box. With 50 it looks for 4A 50 while
  // memory holds 4A 70, so the player has to type the written value again.
  ui.SetText(ui::kMainWindow, "编辑框4", "50");
  Click("按钮8");  // another value than the one written: nothing found
  EXPECT_EQ(process.Peek(kBase + 3000, 11), engine::HexByteText("8B 42 14 8B 4A 70 03 C1 8B 4D F0"));

  ui.SetText(ui::kMainWindow, "编辑框4", "70");
  Click("按钮8");
  EXPECT_EQ(records->bytes, original);
  EXPECT_EQ(Status().rfind("自定义百万灵魂  还原成功！ 耗时：", 0), 0u);

  // A typed text of two bytes would lengthen the instruction; nothing is written.
  ui.SetText(ui::kMainWindow, "编辑框4", "70 90");
  Click("按钮6");
  EXPECT_EQ(records->bytes, original);
  // The typed text goes in as it stands: a single digit is not padded to 07.
  EXPECT_EQ(SoulConsoleText("7"), "8B 42 14 8B 4A 7 03 C1 8B 4D F0");
}

TEST_F(CharacterRecord, CodePatchesReplaceInPrivateMemoryOnly) {
  const struct {
    const char* path;
    const char* search;
    const char* replace;
    std::optional<ui::Answer> answer;
    bool writes;
  } cases[] = {
      {"综合修改 > 逆天 > 灵魂翻千万倍并无限循环", "2B CA 89 48 18 8B 50 08", "2B CA 89 48 19 8B 50 08", {}, true},
      {"综合修改 > 逆天 > 一键上亿幸运", "8B 42 3C 8B 4A 40", "8B 42 70 8B 4A 70", ui::Answer::No, false},
      {"综合修改 > 逆天 > 一键上亿幸运", "8B 42 3C 8B 4A 40", "8B 42 70 8B 4A 70", ui::Answer::Yes, true},
  };
  // Planting the code afresh gives each case an unpatched copy in both regions, whatever the case
  // before it wrote. Offset 100 in the image stays clear of the marker at 400.
  for (const auto& c : cases) {
    const engine::ByteString search = engine::HexByteText(c.search);
    std::copy(search.begin(), search.end(), records->bytes.begin() + 3000);
    std::copy(search.begin(), search.end(), image->bytes.begin() + 100);
    if (c.answer) ui.QueueAnswer(*c.answer);
    // True even for the case answered No, so the result tells that the command was found, not that
    // it changed anything.
    ASSERT_TRUE(commands.Dispatch(common::CommandKey{c.path}));
    // One length serves both outcomes, since each replacement is as long as its search: eight
    // bytes in the first case, six in the others.
    EXPECT_EQ(process.Peek(kBase + 3000, search.size()), c.writes ? engine::HexByteText(c.replace) : search) << c.path;
    EXPECT_EQ(process.Peek(kImageBase + 100, search.size()), search) << c.path;
  }
  // The text comes from the last case, the one answered Yes.
  EXPECT_EQ(Status().rfind("一键上亿幸运修改成功  耗时：", 0), 0u);
}

}  // namespace

}  // namespace catalogue
