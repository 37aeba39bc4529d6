/*
 * Checks which regions of a target the walk chooses, what it reads and, above all, where it ends.
 * The filter is tested on bare records, and WalkRegions runs on fake processes through the Walk
 * helper, which collects region copies and counts yields. ForEachRegion runs on ScriptedMemory,
 * whose answers could keep a walk going for ever. Each query starts where the previous region
 * ended, so the number of queries and the last address asked show where a walk stopped.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestBytes.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/WalkRegions.h"

namespace engine {

namespace {

constexpr std::uint32_t kPid = 42;

// The two flags are the expected answers of AllRegions and PrivateRegions for this protection and
// type.
struct FilterCase {
  std::uint32_t protect;
  std::uint32_t type;
  bool all;
  bool privateOnly;
};

TEST(RegionFilterTest, ComparesTheWholeProtectValue) {
  // Execute alone is refused by both filters, yet Execute with Guard passes both for a private
  // region, because the combined value equals none of the refused ones. NoCache alone is refused
  // by AllRegions but passes PrivateRegions, so neither filter's choice contains the other's.
  const FilterCase cases[] = {
      {Protect::ReadWrite, RegionType::Private, true, true},
      {Protect::Execute, RegionType::Private, false, false},
      {Protect::NoAccess, RegionType::Private, false, false},
      {Protect::NoCache, RegionType::Private, false, true},
      {Protect::ExecuteWriteCopy, RegionType::Private, true, false},
      {Protect::ExecuteWriteCopy, RegionType::Image, true, false},
      {Protect::ReadOnly, RegionType::Image, true, false},
      {Protect::ExecuteRead, RegionType::Mapped, true, false},
      {Protect::ReadWrite | Protect::Guard, RegionType::Private, true, true},
      {Protect::ReadWrite | Protect::NoCache, RegionType::Private, true, true},
      {Protect::Execute | Protect::Guard, RegionType::Private, true, true},
      {Protect::NoAccess | Protect::Guard, RegionType::Private, true, true},
      {Protect::None, RegionType::Private, true, true},  // reserved: the read decides
      {Protect::None, RegionType::None, true, false},
  };
  for (const FilterCase& c : cases) {
    RegionRecord region;
    region.Protect = c.protect;
    region.Type = c.type;
    EXPECT_EQ(RegionPassesFilter(RegionFilter::AllRegions, region), c.all) << std::hex << c.protect << " " << c.type;
    EXPECT_EQ(RegionPassesFilter(RegionFilter::PrivateRegions, region), c.privateOnly)
        << std::hex << c.protect << " " << c.type;
  }
}

using Copies = std::vector<std::pair<TargetAddress, ByteString>>;

// The extra function runs inside the yield, so a test can change the target in the middle of a
// walk. The handle is closed on return, before the caller looks at the fake's calls.
Copies Walk(FakeTargetMemory& fake, RegionFilter filter, int* yields = nullptr, const YieldFn& extra = {}) {
  Copies copies;
  ScopedProcessHandle process(fake, kPid);
  WalkRegions(
      fake, process.get(), filter, [&](TargetAddress start, const ByteString& copy) { copies.emplace_back(start, copy); },
      [&] {
        if (yields) ++*yields;
        if (extra) extra();
      });
  return copies;
}

TEST(WalkRegionsTest, ReadsEachReadableRegionWholeAndSkipsFailedOnes) {
  FakeTargetMemory fake;
  FakeProcess& p = fake.AddProcess(kPid);
  // "first" has five bytes, so the next region starts right at its end; the two must still arrive
  // as separate copies.
  p.AddRegion(0x1000, Bytes("first"));
  p.AddRegion(0x1005, Bytes("adjacent"), Protect::ReadOnly, RegionType::Image);
  p.AddRegion(0x3000, Bytes("guarded"), Protect::ReadWrite | Protect::Guard);
  p.AddRegion(0x4000, Bytes("broken")).readFails = true;
  p.AddRegion(0x5000, Bytes("gone")).vanishAfterQuery = true;
  p.AddRegion(0x6000, ByteString(16, 0), Protect::None).State = RegionState::Reserve;
  // Unlike the guarded region, this one is refused by the filter, which is why it is not among the
  // failed reads expected below.
  p.AddRegion(0x7000, Bytes("noaccess"), Protect::NoAccess);
  p.AddRegion(0x8000, Bytes("last"));

  int yields = 0;
  const Copies copies = Walk(fake, RegionFilter::AllRegions, &yields);
  const Copies expected = {{0x1000, Bytes("first")}, {0x1005, Bytes("adjacent")}, {0x8000, Bytes("last")}};
  EXPECT_EQ(copies, expected);
  // Guarded, broken and reserved regions pass the filter and fail the read.
  for (TargetAddress tried : {0x3000, 0x4000, 0x6000}) {
    EXPECT_TRUE(std::any_of(fake.calls.begin(), fake.calls.end(), [&](const FakeCall& c) {
      return c.kind == FakeCall::Read && c.address == tried && !c.succeeded;
    })) << std::hex << tried;
  }
  // One yield per region queried, gaps included: the walk ends at the first refused query.
  EXPECT_EQ(static_cast<std::size_t>(yields), fake.CountCalls(FakeCall::Query) - 1);
  EXPECT_EQ(fake.OpenHandles(), 0);

  const Copies privateCopies = Walk(fake, RegionFilter::PrivateRegions);
  ASSERT_EQ(privateCopies.size(), 2u);  // the image region is left out
  EXPECT_EQ(privateCopies[0].first, 0x1000u);
}

TEST(WalkRegionsTest, ThirtyTwoBitTargetEndsAtTheTopOfItsAddressSpace) {
  FakeTargetMemory fake(32);
  FakeProcess& p = fake.AddProcess(kPid);
  p.AddRegion(0x7FFF0000, Bytes("top"));
  p.AddRegion(0x80001000, Bytes("above"));  // beyond what the system describes
  const Copies copies = Walk(fake, RegionFilter::AllRegions);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].first, 0x7FFF0000u);
  // The handle is closed even though the walk ended on a refused query.
  EXPECT_EQ(fake.calls.back().kind, FakeCall::Close);
  // Searching from the back gives the last query: it asks at 0x80000000, is refused, and so the
  // region at 0x80001000 is not reached.
  const FakeCall& lastQuery = *std::find_if(fake.calls.rbegin(), fake.calls.rend(),
                                            [](const FakeCall& c) { return c.kind == FakeCall::Query; });
  EXPECT_EQ(lastQuery.address, 0x80000000u);
  EXPECT_FALSE(lastQuery.succeeded);
}

TEST(WalkRegionsTest, WrapsModuloTheTargetWidthAndStopsInsteadOfStartingOver) {
  // A large-address 32-bit target describing memory up to 2^32: the running address wraps
  // to 0 after the last region, which ends the walk.
  FakeTargetMemory fake(32);
  FakeProcess& p = fake.AddProcess(kPid);
  p.queryLimit = TargetAddress{1} << 32;
  p.AddRegion(0x10000, Bytes("low"));
  // Sixteen bytes from 0xFFFFFFF0 end exactly at 2^32, which is 0 in 32 bits.
  p.AddRegion(0xFFFFFFF0, Bytes("0123456789abcdef"));
  const Copies copies = Walk(fake, RegionFilter::AllRegions);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1].first, 0xFFFFFFF0u);
  // A fifth query would mean that the walk had begun again at address 0.
  EXPECT_EQ(fake.CountCalls(FakeCall::Query), 4u);  // gap, low, gap, top
}

TEST(WalkRegionsTest, EndsWhenTheTargetGoesAwayOrCannotBeOpened) {
  FakeTargetMemory fake;
  FakeProcess& p = fake.AddProcess(kPid);
  p.AddRegion(0x1000, Bytes("one"));
  p.AddRegion(0x2000, Bytes("two"));
  // The first yield marks the process as exited, so neither region is reached.
  const Copies copies = Walk(fake, RegionFilter::AllRegions, nullptr, [&] { p.exited = true; });
  EXPECT_TRUE(copies.empty());  // the gap below 0x1000 came first, then the target exited

  int yields = 0;
  Copies none;
  // Handle 0 is what a failed open leaves; the walk must return without a visit or a yield.
  WalkRegions(fake, 0, RegionFilter::AllRegions, [&](TargetAddress, const ByteString&) { none.emplace_back(); },
              [&] { ++yields; });
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(yields, 0);
}

// Answers scripted region records, for answers a well-behaved system never gives.
class ScriptedMemory final : public TargetMemory {
 public:
  // Given out in turn and then from the start again, so the list must not be empty when a query
  // comes.
  std::vector<RegionRecord> answers;
  int queries = 0;
  int bits = 32;
  ProcessHandle OpenProcess(std::uint32_t) override { return 1; }
  bool VirtualQueryEx(ProcessHandle, TargetAddress, RegionRecord& region) override {
    if (queries >= 100) return false;  // a walk that gets here never ends
    region = answers[static_cast<std::size_t>(queries++) % answers.size()];
    return true;
  }
  bool ReadProcessMemory(ProcessHandle, TargetAddress, void*, std::size_t) override { return false; }
  bool WriteProcessMemory(ProcessHandle, TargetAddress, const void*, std::size_t) override { return false; }
  void CloseHandle(ProcessHandle) override {}
  std::uint32_t GetCurrentProcessId() override { return 1; }
  bool EnableDebugPrivilege(std::uint32_t) override { return false; }
  int AddressBits() const override { return bits; }

 protected:
  bool SuspendProcess(std::uint32_t, bool) override { return false; }
};

TEST(WalkRegionsTest, EndsOnRegionSizesThatWouldNeverAdvance) {
  struct Case {
    const char* name;
    int bits;
    std::vector<TargetAddress> sizes;
    std::vector<std::pair<TargetAddress, TargetAddress>> visits;
    int queries;
  };
  // In the 32-bit case the second region starts at 0x1000 and claims 0x200000000 bytes; it is cut
  // to 0xFFFFF000, which ends at 2^32, and the walk stops there. The 64-bit case does the same at
  // 2^64. A region of size zero is not visited at all and ends the walk.
  const Case cases[] = {
      {"zero size", 32, {0x1000, 0}, {{0, 0x1000}}, 2},
      {"size past the 32-bit top", 32, {0x1000, 0x200000000ull}, {{0, 0x1000}, {0x1000, 0xFFFFF000ull}}, 2},
      {"size past the 64-bit top", 64, {0x1000, ~TargetAddress{0}}, {{0, 0x1000}, {0x1000, ~TargetAddress{0} - 0xFFF}}, 2},
  };
  for (const Case& c : cases) {
    ScriptedMemory memory;
    memory.bits = c.bits;
    for (TargetAddress size : c.sizes) {
      // Only size and protection are set, so the expected starts have to come from the walk's own
      // running address.
      RegionRecord r;
      r.RegionSize = size;
      r.Protect = Protect::ReadWrite;
      memory.answers.push_back(r);
    }
    std::vector<std::pair<TargetAddress, TargetAddress>> visits;
    ForEachRegion(memory, 1, RegionFilter::AllRegions,
                  [&](TargetAddress start, TargetAddress size) { visits.emplace_back(start, size); });
    EXPECT_EQ(visits, c.visits) << c.name;
    // Two queries show that the walk stopped at the odd answer; a walk that went on would run up
    // to the limit of 100.
    EXPECT_EQ(memory.queries, c.queries) << c.name;
  }
}

}  // namespace

}  // namespace engine
