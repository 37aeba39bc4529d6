#include <gtest/gtest.h>

#include <algorithm>

#include "TestBytes.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/Game.h"
#include "engine/Passes.h"
#include "engine/SearchRegions.h"

namespace engine {

namespace {

constexpr std::uint32_t kTarget = 42;
// Given to the fake as the id of the calling process, so passes called with std::nullopt act on
// this one.
constexpr std::uint32_t kOwn = 1;

// The fake has to be declared before target and own, because both references are obtained from it
// during member initialisation.
class PassesTest : public ::testing::Test {
 protected:
  FakeTargetMemory fake{64, kOwn};
  FakeProcess& target = fake.AddProcess(kTarget);
  FakeProcess& own = fake.AddProcess(kOwn);

  // With `last` false only the first match is stored, since `found` then no longer equals the
  // size. A kind that never occurs gives calls.size(), so check the result against the size before
  // indexing with it.
  std::size_t IndexOf(FakeCall::Kind kind, bool last) const {
    std::size_t found = fake.calls.size();
    for (std::size_t i = 0; i < fake.calls.size(); ++i)
      if (fake.calls[i].kind == kind && (last || found == fake.calls.size())) found = i;
    return found;
  }
};

struct ReplaceCase {
  const char* name;
  const char* memory;
  const char* pattern;
  const char* replacement;
  HitList hits;       // offsets from the region start
  const char* after;  // the region's bytes after the pass
};

// In the first case both hits, 0 and 2, come from the untouched "abab.". Writing "xyz" at 0 gives
// "xyzb.", and writing it at 2 then gives "xyxyz". Had the search run again after the first write,
// the second hit would have been lost.
TEST_F(PassesTest, ReplaceAllRestartsAfterEachMatchAndWritesInAddressOrder) {
  const ReplaceCase cases[] = {
      {"longer replacement overwrites the next match's tail", "abab.", "ab", "xyz", {0, 2}, "xyxyz"},
      {"no overlapping matches", "aaaa", "aa", "bb", {0, 2}, "bbbb"},
      {"match at the very end", "....ab", "ab", "cd", {4}, "....cd"},
      {"replacement holding the pattern is not found again", "ab ab..", "ab", "abab", {0, 3}, "abaabab"},
      {"shorter replacement is not padded", "abcd", "abc", "x", {0}, "xbcd"},
      {"empty pattern finds nothing", "abab", "", "x", {}, "abab"},
      {"pattern longer than the region", "ab", "abc", "x", {}, "ab"},
  };
  for (const ReplaceCase& c : cases) {
    // A new fake for each case, so that bytes, write counts and handles do not carry over from the
    // case before.
    FakeTargetMemory memory;
    FakeProcess& p = memory.AddProcess(kTarget);
    p.AddRegion(0x1000, Bytes(c.memory));
    VectorRecordList record;
    ReplaceAll(memory, kTarget, Bytes(c.pattern), Bytes(c.replacement), &record);
    HitList expected;
    for (TargetAddress offset : c.hits) expected.push_back(0x1000 + offset);
    EXPECT_EQ(record.All(), expected) << c.name;
    EXPECT_EQ(p.Peek(0x1000, std::string_view(c.after).size()), Bytes(c.after)) << c.name;
    EXPECT_EQ(memory.CountCalls(FakeCall::Write), c.hits.size()) << c.name;
    EXPECT_EQ(memory.OpenHandles(), 0) << c.name;
  }
}

TEST_F(PassesTest, ReplaceAllSearchesEverythingThenRaisesPrivilegeThenWritesThenRecords) {
  target.AddRegion(0x1000, Bytes("zjld..zjld"));
  target.AddRegion(0x100A, Bytes("ld"));  // "zjld" split across two regions is not a match
  target.AddRegion(0x2000, Bytes("..zjld"), Protect::ReadOnly, RegionType::Image);
  // Holds the pattern but cannot be read, so it adds no hit and no write; the other regions give
  // three of each.
  target.AddRegion(0x3000, Bytes("zjld")).readFails = true;

  // Appends check that every write has already happened.
  struct CheckingRecord : RecordList {
    FakeTargetMemory* memory;
    HitList items;
    void Append(TargetAddress address) override {
      // Three is the full number of hits, so a pass that recorded each address straight after
      // writing it would fail at the first append.
      EXPECT_EQ(memory->CountCalls(FakeCall::Write), 3u);
      items.push_back(address);
    }
    HitList All() const override { return items; }
  } record;
  record.memory = &fake;
  ReplaceAll(fake, kTarget, Bytes("zjld"), Bytes("sms3"), &record);

  EXPECT_EQ(record.items, (HitList{0x1000, 0x1006, 0x2002}));
  EXPECT_EQ(target.Peek(0x1000, 12), Bytes("sms3..sms3ld"));
  EXPECT_EQ(target.Peek(0x2002, 4), Bytes("sms3"));
  const std::size_t privilege = IndexOf(FakeCall::DebugPrivilege, false);
  ASSERT_LT(privilege, fake.calls.size());
  EXPECT_EQ(fake.calls[privilege].processId, kTarget);
  // The last query and the last read both come before the first privilege call, and that comes
  // before the first write. Together this proves that the phases do not interleave.
  EXPECT_LT(IndexOf(FakeCall::Query, true), privilege);
  EXPECT_LT(IndexOf(FakeCall::Read, true), privilege);
  EXPECT_LT(privilege, IndexOf(FakeCall::Write, false));
  EXPECT_EQ(fake.calls.back().kind, FakeCall::Close);
  EXPECT_EQ(fake.OpenHandles(), 0);
}

// Neither id belongs to a process in the fake. The real target holds the pattern, so a pass that
// fell back to some other process would show up as a hit or a changed byte.
TEST_F(PassesTest, ATargetThatCannotBeOpenedHasNoMatches) {
  target.AddRegion(0x1000, Bytes("zjld"));
  for (std::uint32_t id : {0u, 999u}) {
    VectorRecordList record;
    EXPECT_FALSE(ReplaceAll(fake, id, Bytes("zjld"), Bytes("sms3"), &record));
    EXPECT_TRUE(record.All().empty());
    EXPECT_TRUE(FindAll(fake, id, Bytes("zjld")).empty());
    EXPECT_FALSE(WriteBytes(fake, id, 0x1000, Bytes("x")));
  }
  EXPECT_EQ(target.Peek(0x1000, 4), Bytes("zjld"));
  EXPECT_TRUE(std::none_of(fake.calls.begin(), fake.calls.end(),
                           [](const FakeCall& c) { return c.kind == FakeCall::Write && c.succeeded; }));
}

TEST_F(PassesTest, ATargetThatExitsDuringThePassEndsItQuietly) {
  target.AddRegion(0x1000, Bytes("zjld"));
  target.AddRegion(0x2000, Bytes("zjld"));
  VectorRecordList record;
  std::size_t written = 1;
  ReplaceAll(fake, kTarget, Bytes("zjld"), Bytes("sms3"), &record, [&] {
    if (fake.CountCalls(FakeCall::Read) > 0) target.exited = true;
  }, nullptr, &written);
  // The hit found before the exit is written, the write fails, and nothing is recorded.
  EXPECT_TRUE(record.All().empty());
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(fake.OpenHandles(), 0);
}

// Records keep only the writes that went through: a game whose page was loaded again
// between the search and the writes refuses them, and a restore would find nothing of them.
TEST_F(PassesTest, RecordsHoldOnlyTheWritesTheGameTook) {
  target.AddRegion(0x1000, Bytes("zjld..kyl."));
  target.AddRegion(0x2000, Bytes("zjld")).writeFails = true;
  std::uint64_t load = 1;
  GameMemory game(fake, Game{kTarget, 0, 1}, [&] { return Game{kTarget, 0, load}; });
  const struct {
    const char* name;
    bool reload;
    HitList zjld, kyl;
    std::vector<std::size_t> written;  // by step, as far as the run went
  } cases[] = {
      {"a failed write is not recorded", false, {0x1000}, {0x1006}, {1, 1}},
      {"a reload before the writes: nothing recorded, the next step not run", true, {}, {}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load = 1;
    fake.Process(kTarget).regions[0].bytes = Bytes("zjld..kyl.");
    fake.onDebugPrivilege = [&] { if (c.reload) load = 2; };
    std::vector<HitList> records(2);
    std::vector<std::size_t> written;
    std::vector<ReplaceStep> steps = {
        {Bytes("zjld"), Bytes("sms3"), [&](const HitList& hits) { records[0] = hits; }},
        {Bytes("kyl"), Bytes("tss"), [&](const HitList& hits) { records[1] = hits; }}};
    ReplaceSteps(game, kTarget, steps, {}, nullptr, [&](std::size_t, std::size_t count) {
      written.push_back(count);
      return true;
    });
    EXPECT_EQ(records[0], c.zjld);
    EXPECT_EQ(records[1], c.kyl);
    EXPECT_EQ(written, c.written);
  }
  fake.onDebugPrivilege = {};
}

// A search that finds more than a pass may hold keeps none of it and says so.
TEST_F(PassesTest, FindAllStopsAtTheBoundOfAPass) {
  target.AddRegion(0x100000, ByteString(kMaxPassHits + 1, 0));
  PassStop stop = PassStop::None;
  EXPECT_TRUE(FindAll(fake, kTarget, ByteString{0}, {}, &stop).empty());
  EXPECT_EQ(stop, PassStop::TooManyHits);
  EXPECT_TRUE(FindAllPrivate(fake, kTarget, ByteString{0}, {}, &stop).empty());
  EXPECT_EQ(stop, PassStop::TooManyHits);
  EXPECT_EQ(FindAll(fake, kTarget, ByteString{0, 1}, {}, &stop), HitList{});
  EXPECT_EQ(stop, PassStop::None);
  EXPECT_TRUE(FindAll(fake, kTarget + 1, ByteString{0}, {}, &stop).empty());
  EXPECT_EQ(stop, PassStop::NoTarget);
}

TEST_F(PassesTest, FindAllPrivateReadsOnlyPrivateRegionsOfTheOwnProcessByDefault) {
  own.AddRegion(0x1000, Bytes("key"));
  own.AddRegion(0x2000, Bytes("key"), Protect::ReadOnly, RegionType::Image);
  own.AddRegion(0x3000, Bytes("key"), Protect::ExecuteWriteCopy);
  own.AddRegion(0x4000, Bytes("key"), Protect::NoCache);
  target.AddRegion(0x5000, Bytes("key"));
  // The two filters differ in both directions. FindAllPrivate takes the NoCache region at 0x4000
  // but leaves out the image and the ExecuteWriteCopy region, while FindAll takes those two and
  // leaves out 0x4000.
  EXPECT_EQ(FindAllPrivate(fake, std::nullopt, Bytes("key")), (HitList{0x1000, 0x4000}));
  EXPECT_EQ(FindAllPrivate(fake, kTarget, Bytes("key")), (HitList{0x5000}));
  EXPECT_EQ(FindAll(fake, kOwn, Bytes("key")), (HitList{0x1000, 0x2000, 0x3000}));
}

TEST_F(PassesTest, YieldsOnceAfterEachRegionAndAllowsANestedPass) {
  target.AddRegion(0x1000, Bytes("aa"));
  target.AddRegion(0x2000, Bytes("aa"));
  int yields = 0;
  HitList nested;
  const HitList outer = FindAll(fake, kTarget, Bytes("a"), [&] {
    // The second yield follows the search of the region at 0x1000, so its hits are already in the
    // outer list and stay there although the nested pass rewrites the bytes.
    if (++yields == 2) {
      // Another action started from the message loop, with its own handle.
      ReplaceAll(fake, kTarget, Bytes("aa"), Bytes("bb"), nullptr);
      nested = FindAll(fake, kTarget, Bytes("b"));
    }
  });
  EXPECT_EQ(yields, 5);  // gap, region, gap, region, gap up to the top
  EXPECT_EQ(outer, (HitList{0x1000, 0x1001}));  // the second region was rewritten before its turn
  EXPECT_EQ(nested, (HitList{0x1000, 0x1001, 0x2000, 0x2001}));
  EXPECT_EQ(fake.OpenHandles(), 0);
}

TEST_F(PassesTest, ThirtyTwoBitTargetIsSearchedUpTo0x80000000) {
  FakeTargetMemory fake32(32);
  FakeProcess& p = fake32.AddProcess(kTarget);
  // The region ends exactly at 0x80000000 and its match fills the last two bytes, at 0x7FFFFFF0 +
  // 14 = 0x7FFFFFFE. The region that starts at the limit itself is left alone.
  p.AddRegion(0x7FFFFFF0, Bytes("..............ab"));
  p.AddRegion(0x80000000, Bytes("ab"));
  VectorRecordList record;
  ReplaceAll(fake32, kTarget, Bytes("ab"), Bytes("cd"), &record);
  EXPECT_EQ(record.All(), (HitList{0x7FFFFFFE}));
}

TEST_F(PassesTest, NarrowListKeepsTheAddressesThatStillHoldTheValue) {
  // 17 bytes: 5 at 0x1000, 6 at 0x1004, 5 at 0x1008, 0 at 0x100C, then a lone 05 at 0x1010 with
  // nothing after it to complete a four-byte value.
  target.AddRegion(0x1000, ByteString{5, 0, 0, 0, 6, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 5});
  target.AddRegion(0x2000, ByteString{5, 0, 0, 0}).readFails = true;
  const ByteString five{5, 0, 0, 0}, zero{0, 0, 0, 0};
  HitList list{0x1000, 0x1004, 0x1008, 0x100C, 0x2000, 0x9000, 0x1010};
  EXPECT_EQ(NarrowList(fake, kTarget, list, five), (HitList{0x1000, 0x1008}));
  // Unreadable addresses read as zeros, even when a partial read copied some bytes: 0x1010
  // holds 05 and then runs off the region.
  EXPECT_EQ(NarrowList(fake, kTarget, list, zero), (HitList{0x100C, 0x2000, 0x9000, 0x1010}));
  // An empty value keeps no address, rather than matching everywhere.
  EXPECT_TRUE(NarrowList(fake, kTarget, list, ByteString{}).empty());

  list = NarrowList(fake, kTarget, list, five);  // narrowing a list in its own place
  EXPECT_EQ(list, (HitList{0x1000, 0x1008}));

  const std::size_t reads = fake.CountCalls(FakeCall::Read);
  // An empty list must not cost a single read.
  EXPECT_TRUE(NarrowList(fake, kTarget, HitList{}, five).empty());
  EXPECT_EQ(fake.CountCalls(FakeCall::Read), reads);
  EXPECT_EQ(fake.OpenHandles(), 0);
}

TEST_F(PassesTest, WriteBytesWritesTheCountGivenOrAllBytes) {
  own.AddRegion(0x1000, Bytes("........"));
  const ByteString value = Bytes("ABCD");
  EXPECT_TRUE(WriteBytes(fake, std::nullopt, 0x1000, value));
  // Of the four bytes only "AB" is written, leaving the last two dots in place.
  EXPECT_TRUE(WriteBytes(fake, kOwn, 0x1004, value, 2));
  EXPECT_EQ(own.Peek(0x1000, 8), Bytes("ABCDAB.."));
  // A count beyond the bytes given would read past them: nothing is written.
  EXPECT_FALSE(WriteBytes(fake, kOwn, 0x1000, value, 5));
  // 0x1006 + 4 goes two bytes past the region's end at 0x1008, and the part that would fit is not
  // written either.
  EXPECT_FALSE(WriteBytes(fake, kOwn, 0x1006, value));  // runs off the region
  EXPECT_EQ(own.Peek(0x1000, 8), Bytes("ABCDAB.."));
  EXPECT_EQ(fake.OpenHandles(), 0);
}

// Without an id the call acts on the calling process, and without a flag it suspends; passing
// false resumes. An unknown id returns false.
TEST_F(PassesTest, SuspendDefaultsToTheOwnProcess) {
  EXPECT_TRUE(fake.SetTargetSuspended());
  EXPECT_TRUE(own.suspended);
  EXPECT_TRUE(fake.SetTargetSuspended(kTarget));
  EXPECT_TRUE(target.suspended);
  EXPECT_TRUE(fake.SetTargetSuspended(kTarget, false));
  EXPECT_FALSE(target.suspended);
  EXPECT_FALSE(fake.SetTargetSuspended(999));
}

}  // namespace

}  // namespace engine
