/*
 * Checks the passes that write text or a number back to recorded addresses in a fake target.
 * RestoreFromRecord goes through a record and, when given a lookup of written bytes, leaves alone
 * the places that now hold something else. WriteValueToAll puts one number at each hit. The tests
 * look at the bytes left behind, the returned counts and whether handles are closed.
 */
#include <gtest/gtest.h>

#include "TestBytes.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/Passes.h"

namespace engine {

namespace {

constexpr std::uint32_t kTarget = 42;

TEST(TextPassesTest, RestoreWritesTheGbkTextAtEveryRecordedAddressInOrder) {
  FakeTargetMemory fake;
  FakeProcess& p = fake.AddProcess(kTarget);
  p.AddRegion(0x1000, Bytes("sms3..sms3.."));
  VectorRecordList record;
  // One address is listed twice and the order is not ascending; the record must come out with the
  // same three entries.
  for (TargetAddress a : {0x1006, 0x1000, 0x1006}) record.Append(a);
  RestoreFromRecord(fake, kTarget, record, "zjld");
  EXPECT_EQ(p.Peek(0x1000, 12), Bytes("zjld..zjld.."));
  EXPECT_EQ(record.All(), (HitList{0x1006, 0x1000, 0x1006}));  // left as it was
  // The two characters take six bytes in UTF-8 but four in GBK, so the text has to be converted
  // before it is written.
  RestoreFromRecord(fake, kTarget, record, "石头");
  EXPECT_EQ(p.Peek(0x1000, 4), (ByteString{0xCA, 0xAF, 0xCD, 0xB7}));
  EXPECT_EQ(fake.OpenHandles(), 0);
}

TEST(TextPassesTest, RestoreOfAnEmptyRecordOpensAndClosesAndWritesNothing) {
  FakeTargetMemory fake;
  fake.AddProcess(kTarget).AddRegion(0x1000, Bytes("...."));
  RestoreFromRecord(fake, kTarget, VectorRecordList{}, "zjld");
  EXPECT_EQ(fake.CountCalls(FakeCall::Open), 1u);
  EXPECT_EQ(fake.CountCalls(FakeCall::Close), 1u);
  EXPECT_EQ(fake.CountCalls(FakeCall::Write), 0u);
}

TEST(TextPassesTest, RestoreWritesBackOnlyWhereTheReplacementIsStillThere) {
  FakeTargetMemory fake;
  FakeProcess& p = fake.AddProcess(kTarget);
  // 0x1000 still holds what the pass wrote; the game reused 0x1004 for other bytes; 0x1008
  // is already back; 0x100C is unknown to the ledger; 0x2000 is no longer readable.
  p.AddRegion(0x1000, Bytes("sms3xxxxzjldsms3"));
  VectorRecordList record;
  for (TargetAddress a : {0x1000, 0x1004, 0x1008, 0x100C, 0x2000}) record.Append(a);
  // An empty answer means that nothing is known about the address, and the text is then written
  // without a comparison.
  const WrittenBytes written = [](TargetAddress a) -> std::optional<ByteString> {
    if (a == 0x100C) return std::nullopt;
    return Bytes("sms3");
  };
  const RestoreCount count = RestoreFromRecord(fake, kTarget, record, "zjld", written);
  EXPECT_EQ(p.Peek(0x1000, 16), Bytes("zjldxxxxzjldzjld"));
  EXPECT_TRUE(count.opened);
  EXPECT_EQ(count.recorded, 5u);
  // The three are 0x1000, 0x1008, which already holds "zjld", and 0x100C, which has no known bytes
  // to compare with.
  EXPECT_EQ(count.restored, 3u);
  EXPECT_EQ(fake.OpenHandles(), 0);
}

TEST(TextPassesTest, RestoreOnATargetThatCannotBeOpenedSaysSo) {
  FakeTargetMemory fake;
  fake.AddProcess(kTarget).AddRegion(0x1000, Bytes("sms3"));
  VectorRecordList record;
  record.Append(0x1000);
  // Zero and an id that no process in the fake has.
  for (std::uint32_t id : {0u, kTarget + 1}) {
    const RestoreCount count = RestoreFromRecord(fake, id, record, "zjld");
    EXPECT_FALSE(count.opened);
    EXPECT_EQ(count.restored, 0u);
  }
  fake.Process(kTarget).exited = true;
  EXPECT_FALSE(RestoreFromRecord(fake, kTarget, record, "zjld").opened);
}

TEST(TextPassesTest, WriteValueToAllWritesTheDecimalTextAsFourBytes) {
  FakeTargetMemory fake(32, kTarget);
  FakeProcess& own = fake.AddProcess(kTarget);
  own.AddRegion(0x1000, ByteString(12, 0xEE));
  // Without a target id the write goes to the caller's own process, which the fake is told is
  // kTarget. As four little-endian bytes -2 is FE FF FF FF, and the bytes between the two
  // addresses keep EE.
  WriteValueToAll(fake, std::nullopt, HitList{0x1000, 0x1008}, "-2");
  EXPECT_EQ(own.Peek(0x1000, 12), (ByteString{0xFE, 0xFF, 0xFF, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE, 0xFE, 0xFF, 0xFF, 0xFF}));
  WriteValueToAll(fake, kTarget, HitList{0x1004}, "258");
  // 258 is 0x0102, so the low byte 02 comes first.
  EXPECT_EQ(own.Peek(0x1004, 4), (ByteString{0x02, 0x01, 0x00, 0x00}));
  EXPECT_EQ(fake.OpenHandles(), 0);
}

}  // namespace

}  // namespace engine
