#include <gtest/gtest.h>

#include "TestBytes.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/Passes.h"

namespace {

constexpr std::uint32_t kTarget = 42;

TEST(TextPassesTest, RestoreWritesTheGbkTextAtEveryRecordedAddressInOrder) {
  FakeTargetMemory fake;
  FakeProcess& p = fake.AddProcess(kTarget);
  p.AddRegion(0x1000, Bytes("sms3..sms3.."));
  VectorRecordList record;
  for (TargetAddress a : {0x1006, 0x1000, 0x1006}) record.Append(a);
  RestoreFromRecord(fake, kTarget, record, "zjld");
  EXPECT_EQ(p.Peek(0x1000, 12), Bytes("zjld..zjld.."));
  EXPECT_EQ(record.All(), (HitList{0x1006, 0x1000, 0x1006}));  // left as it was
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

TEST(TextPassesTest, WriteValueToAllWritesTheDecimalTextAsFourBytes) {
  FakeTargetMemory fake(32, kTarget);
  FakeProcess& own = fake.AddProcess(kTarget);
  own.AddRegion(0x1000, ByteString(12, 0xEE));
  WriteValueToAll(fake, std::nullopt, HitList{0x1000, 0x1008}, "-2");
  EXPECT_EQ(own.Peek(0x1000, 12), (ByteString{0xFE, 0xFF, 0xFF, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE, 0xFE, 0xFF, 0xFF, 0xFF}));
  WriteValueToAll(fake, kTarget, HitList{0x1004}, "258");
  EXPECT_EQ(own.Peek(0x1004, 4), (ByteString{0x02, 0x01, 0x00, 0x00}));
  EXPECT_EQ(fake.OpenHandles(), 0);
}

}  // namespace
