/*
 * Checks that the wanted-order command finds both planted records, keeps their two fields at 1 and
 * 0 from a worker, and lets go of them again. Commands run through the catalogue as from the menu,
 * and the fixture's gate halts the worker after each pass. A test therefore waits for a pass
 * before it reads or changes the fake host, then allows the next one. Undoing the restore item
 * stops the lock and zeroes the fields, while destroying the lock leaves them as held.
 */
#include <gtest/gtest.h>

#include "LocksFixture.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueCommands.h"
#include "catalogue/Restore.h"
#include "locks/WantedOrderFlow.h"

namespace {

using ui::kMainWindow;

class WantedOrderTest : public LocksFixture {
 protected:
  // A record of each kind; the held fields are 4 and 8 bytes into it.
  static constexpr engine::TargetAddress kFirst = kBase + 0x200, kSecond = kBase + 0x600;

  // The rest of the region is filled with 0xCC, so the pattern matches only at these two places.
  WantedOrderTest() {
    Put(kFirst, locks::WantedOrderPattern(500));
    Put(kSecond, locks::WantedOrderPattern(501));
  }

  static const catalogue::PatchEntry& Entry() {
    const catalogue::PatchEntry* entry = catalogue::Catalogue::Loaded().Find(common::CommandKey{std::string(locks::kWantedOrderCommand)});
    // ASSERT_NE cannot be used in a function that returns a value, so a missing entry is reported
    // here and the static empty entry keeps the returned reference valid.
    EXPECT_NE(entry, nullptr);
    static const catalogue::PatchEntry kNone;
    return entry ? *entry : kNone;
  }
  // The menu command, through the catalogue's hand-over to the guided flows.
  void RunCommand(ui::Answer answer = ui::Answer::Yes) {
    ui.QueueAnswer(answer);
    catalogue::RunCatalogueEntry(context, catalogue::Catalogue::Loaded(), Entry());
  }
  bool Running() const { return state.wantedOrder.Running(); }
  void ExpectFields(std::int32_t one, std::int32_t zero, const char* when) {
    for (engine::TargetAddress record : {kFirst, kSecond}) {
      EXPECT_EQ(IntAt(record + 4), one) << when;
      EXPECT_EQ(IntAt(record + 8), zero) << when;
      // The flag byte behind the two held words must survive both the passes and the stop.
      EXPECT_EQ(host.Peek(record + 12, 1), engine::ByteString{0x01}) << when;
    }
  }
};

TEST_F(WantedOrderTest, TheCommandHoldsBothFieldsUntilItsRestoreItemStopsTheLock) {
  RunCommand();
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes()[0].text, "你是否接受了通缉令？");
  EXPECT_EQ(ui.Boxes()[0].buttons, ui::Buttons::YesNo);
  // The fixture's clock moves on 1.5 s at each reading, so 1.5秒 means that the two readings behind
  // it directly follow each other.
  EXPECT_EQ(Status(), "修改成功 ！ 可以尽情领取奖励！ 耗时：1.5秒");
  ASSERT_EQ(RestoreItemCount(), 1);
  EXPECT_EQ(ui.ItemText(kMainWindow, ui::kRestoreList, 0), "无限通缉令");
  EXPECT_EQ(ui.ItemData(kMainWindow, ui::kRestoreList, 0), 100);
  // The list holds the addresses of the flag bytes, 12 bytes into each record, not the record
  // starts.
  EXPECT_EQ(state.wantedOrder.LockAddresses(), (engine::HitList{kFirst + 12, kSecond + 12}));

  ASSERT_TRUE(gate.WaitForPasses(1));
  ExpectFields(1, 0, "after the first pass");
  for (int pass = 2; pass <= 3; ++pass) {
    // The game writes its own values between two passes.
    for (engine::TargetAddress record : {kFirst, kSecond}) {
      PutInt(record + 4, 0);
      PutInt(record + 8, 5);
    }
    // The gate stands at one pass done and one allowed; raising the allowance to two releases the
    // worker for exactly one pass, after which it waits again.
    gate.AllowOneMore();
    ASSERT_TRUE(gate.WaitForPasses(pass));
    ExpectFields(1, 0, "held");
  }
  EXPECT_EQ(gate.Pauses(), (std::vector<int>{1, 1, 1}));

  catalogue::RestoreSelected(context, 0);
  EXPECT_FALSE(Running());
  ExpectFields(0, 0, "after the restore");
  EXPECT_EQ(Status(), "无限通缉令  还原成功");
  EXPECT_EQ(RestoreItemCount(), 0);

  // The addresses stay: a second stop writes the same zeros again.
  PutInt(kFirst + 4, 3);
  state.wantedOrder.StopWantedOrderLock();
  EXPECT_EQ(IntAt(kFirst + 4), 0);
}

// A reload while the search lets messages through holds nothing; the addresses an earlier
// start left listed are no success.
TEST_F(WantedOrderTest, AReloadDuringTheSearchIsNoSuccess) {
  RunCommand();
  ASSERT_TRUE(gate.WaitForPasses(1));
  catalogue::RestoreSelected(context, 0);
  ASSERT_FALSE(state.wantedOrder.LockAddresses().empty());
  // Counted after the restore, whose stop writes zeros itself, so the comparison at the end covers
  // the second command alone.
  const std::size_t writes = Writes();
  context.yield = [this] { ++pageLoad; };
  waits.clear();
  RunCommand();
  EXPECT_FALSE(Running());
  EXPECT_EQ(Status(), "修改失败[游戏已重新载入，请再试一次]");
  EXPECT_EQ(waits, std::vector<int>{ui::kStatusFailureFlashMs});
  EXPECT_EQ(RestoreItemCount(), 0);
  EXPECT_EQ(Writes(), writes);
}

TEST_F(WantedOrderTest, AnswerNoDoesNothing) {
  const std::string before = Status();
  RunCommand(ui::Answer::No);
  EXPECT_EQ(Status(), before);
  EXPECT_EQ(RestoreItemCount(), 0);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Writes(), 0u);
}

TEST_F(WantedOrderTest, WithoutAHostTheCommandFailsAndAddsNothingToRestore) {
  struct Case {
    const char* name;
    std::uint32_t id;
    bool exited;
  };
  for (const Case& c : {Case{"no host id", 0, false}, Case{"host gone", kHost, true}}) {
    targetId = c.id;
    host.exited = c.exited;
    // Dropped for each case, so that the flash expected below is the one this case caused.
    waits.clear();
    RunCommand();
    EXPECT_EQ(Status(), catalogue::kPatchFailedText) << c.name;
    EXPECT_EQ(waits, std::vector<int>{catalogue::kRestoreFailureFlashMs}) << c.name;
    EXPECT_EQ(ui.TextColour(kMainWindow, ui::kStatusBox), ui::kStatusNormalColour) << c.name;
    EXPECT_EQ(RestoreItemCount(), 0) << c.name;
    EXPECT_FALSE(Running()) << c.name;
  }
  EXPECT_EQ(Writes(), 0u);
}

TEST_F(WantedOrderTest, StartingAgainKeepsHoldingTheSameRecords) {
  RunCommand();
  ASSERT_TRUE(gate.WaitForPasses(1));
  ExpectFields(1, 0, "first start");
  // A held record no longer matches; the second start still finds both.
  RunCommand();
  EXPECT_TRUE(Running());
  EXPECT_EQ(state.wantedOrder.LockAddresses(), (engine::HitList{kFirst + 12, kSecond + 12}));
  // The gate counts across workers and is asked only after a pass, so the new worker's first pass
  // is the second in all and needs no AllowOneMore.
  ASSERT_TRUE(gate.WaitForPasses(2));
  ExpectFields(1, 0, "second start");
  EXPECT_EQ(RestoreItemCount(), 2);

  catalogue::RestoreSelected(context, 0);
  ExpectFields(0, 0, "restored");
  EXPECT_FALSE(Running());
}

TEST_F(WantedOrderTest, AStartDuringTheSearchOfAnotherLeavesOneLockOnBothRecords) {
  bool nested = false;
  context.yield = [&] {
    if (nested) return;
    // Set before the inner command runs, because its own search yields too and would otherwise
    // start another command without end.
    nested = true;
    RunCommand();
    ASSERT_TRUE(gate.WaitForPasses(1));
  };
  RunCommand();
  EXPECT_TRUE(Running());
  EXPECT_EQ(state.wantedOrder.LockAddresses(), (engine::HitList{kFirst + 12, kSecond + 12}));
  EXPECT_EQ(RestoreItemCount(), 2);
  ExpectFields(1, 0, "held");
  // One restore is enough to release both records, although each of the two starts added an item.
  catalogue::RestoreSelected(context, 0);
  ExpectFields(0, 0, "restored");
}

TEST_F(WantedOrderTest, ProgramEndStopsTheWorkerAndLeavesTheFieldsAsHeld) {
  {
    // A lock of its own in an inner scope, so that its destructor runs before the fields are read;
    // unlike StopWantedOrderLock it must not zero them.
    locks::WantedOrderLock lock(memory, gate.Pause(), context.game);
    lock.StartWantedOrderLock(context.Game());
    ASSERT_TRUE(gate.WaitForPasses(1));
  }
  ExpectFields(1, 0, "after the lock is gone");
}

// The kind is a little-endian 32-bit number: 500 is 0x01F4, hence F4 01 00 00. With two 4-byte
// zero words and the flag byte that makes 4 + 8 + 1 = 13 bytes.
TEST(WantedOrderPattern, IsTheKindTwoZeroWordsAndTheFlagByte) {
  EXPECT_EQ(locks::WantedOrderPattern(500),
            (engine::ByteString{0xF4, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}));
  EXPECT_EQ(locks::WantedOrderPattern(501).size(), 13u);
  EXPECT_EQ(locks::WantedOrderPattern(501)[0], 0xF5);
}

}  // namespace
