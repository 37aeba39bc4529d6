#include <gtest/gtest.h>

#include <random>

#include "engine/testing/FakeTargetMemory.h"
#include "engine/Passes.h"
#include "engine/WalkWorkers.h"
#include "scanner/ScanAddress.h"
#include "scanner/ScanPasses.h"

namespace scanner {
namespace {

constexpr std::uint32_t kHost = 7;

engine::HitList ToList(const ResultStore& store) {
  engine::HitList out;
  for (std::size_t i = 0; i < store.size(); ++i) out.push_back(store[i]);
  return out;
}

// The walk's worker count for one test; several workers need a target that allows reads
// from several threads.
class Workers {
 public:
  Workers(engine::FakeTargetMemory& fake, unsigned workers) {
    fake.concurrentReads = workers > 1;
    engine::SetWalkWorkers(workers);
  }
  // The worker count is set through a free function and outlives this object, so it goes back to 0
  // lest the next test inherit it.
  ~Workers() { engine::SetWalkWorkers(0); }
};

// Keeps the order of the hits, which matters because the tests compare whole lists.
engine::HitList InRange(const engine::HitList& hits, const AddressRange& range) {
  engine::HitList out;
  for (engine::TargetAddress a : hits)
    if (range.Contains(a)) out.push_back(a);
  return out;
}

TEST(ScanAddress, RangeIsStrictAtBothEndsAndFollowsThePointerWidth) {
  const AddressRange range{HexToAddress("1000"), HexToAddress("2000")};
  EXPECT_FALSE(range.Contains(0x1000));
  EXPECT_TRUE(range.Contains(0x1001));
  EXPECT_TRUE(range.Contains(0x1FFF));
  EXPECT_FALSE(range.Contains(0x2000));
  const AddressRange whole{HexToAddress("00000000"), HexToAddress(kDefaultEndAddress)};
  if constexpr (kWideAddresses) {
    // A 64-bit host's heap lies far above 4 GiB; the default range keeps it.
    EXPECT_EQ(HexToAddress(kDefaultEndAddress), 0x7FFFFFFFFFFFu);
    EXPECT_TRUE(whole.Contains(0x7FF612340000));
    EXPECT_TRUE(whole.Contains(0x80000000));
    EXPECT_FALSE(whole.Contains(0x7FFFFFFFFFFF));
    EXPECT_EQ(AddressHex(0x7FF612340000), "7FF612340000");
  } else {
    EXPECT_FALSE(whole.Contains(0x7FFFFFFF));
    EXPECT_FALSE(whole.Contains(0x80000000));  // negative as a signed 32-bit value
  }
  EXPECT_FALSE(whole.Contains(0));
  EXPECT_EQ(AddressHex(0x1A2B3C), "1A2B3C");
  EXPECT_EQ(DecimalToAddress(AddressDecimal(0x1A2B3C)), 0x1A2B3Cu);
  EXPECT_EQ(HexToAddress("1G"), 16u - 2u);  // a non-hex character counts -2
}

// The compact first search gives exactly FindAllPrivate's hits inside the range, whatever
// the chunk size, with failing, shared and too small regions among them; on several workers
// too, with regions cut into stretches so small that matches and the restart rule of a
// pattern that overlaps itself run across their edges.
TEST(ScanPasses, FirstScanMatchesTheWholeRegionSearchThenTheRange) {
  // The fixed seed makes each run build the same regions, so a failing round can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 40; ++round) {
    engine::FakeTargetMemory fake(64);
    engine::FakeProcess& host = fake.AddProcess(kHost);
    engine::TargetAddress at = 0x10000;
    for (int r = 0; r < 6; ++r) {
      engine::ByteString bytes(1 + random() % 3000);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random() % 3);  // many matches
      engine::FakeRegion& region = host.AddRegion(at, bytes, engine::Protect::ReadWrite,
                                          r == 4 ? engine::RegionType::Mapped : engine::RegionType::Private);
      if (r == 2 && round % 2) region.unreadableAt = bytes.size() / 2;
      // The gap of 0x1000 bytes keeps the regions apart, so no match can run from one into the
      // next.
      at += bytes.size() + 0x1000;
    }
    // The pattern 0 0 overlaps itself. A search goes on behind a match, so three zeros give one
    // hit and not two, and a stretch that begins inside a run of zeros has to agree with the
    // matches before it.
    const engine::ByteString patterns[] = {{1}, {1, 0}, {0, 0, 1}, {0, 0}};
    const engine::ByteString& pattern = patterns[round % 4];
    // The lower bound falls up to 1999 bytes behind the start of the first region, so hits can lie
    // on both sides of it.
    const AddressRange range{0x10000 + static_cast<StoredAddress>(random() % 2000),
                             static_cast<StoredAddress>(at - random() % 4000)};
    const engine::HitList expected = InRange(engine::FindAllPrivate(fake, kHost, pattern), range);
    for (unsigned workers : {1u, 4u}) {
      const Workers use(fake, workers);
      // A chunk of one byte is shorter than three of the patterns, so their matches have to be put
      // together across chunks.
      for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}, kScanChunkBytes}) {
        for (std::size_t stretch : {std::size_t{7}, std::size_t{333}, kScanStretchBytes}) {
          ResultStore store;
          EXPECT_EQ(FirstScan(fake, kHost, pattern, range, {nullptr, kDefaultResultCap, chunk, stretch}, store),
                    ScanEnd::Done);
          EXPECT_EQ(ToList(store), expected)
              << "round " << round << " workers " << workers << " chunk " << chunk << " stretch " << stretch;
        }
      }
    }
    EXPECT_EQ(fake.OpenHandles(), 0);
  }
}

TEST(ScanPasses, NextScanMatchesNarrowListThenTheRange) {
  engine::FakeTargetMemory fake(64);
  engine::FakeProcess& host = fake.AddProcess(kHost);
  engine::ByteString a(5000, 0), b(300, 0);
  std::mt19937 random(7);
  for (auto& x : a) x = static_cast<std::uint8_t>(random() % 2);
  host.AddRegion(0x20000, a);
  host.AddRegion(0x22000, b).readFails = true;  // unreadable: reads as zeros
  host.AddRegion(0x40000, a);
  ResultStore old;
  engine::HitList oldList;
  // Steps of 1 to 9 bytes place some addresses closer together than the four-byte value is long,
  // so the bytes they need overlap.
  for (engine::TargetAddress x = 0x20000; x < 0x20000 + 5000; x += 1 + random() % 9) oldList.push_back(x);
  for (engine::TargetAddress x = 0x22000; x < 0x22100; x += 16) oldList.push_back(x);
  oldList.push_back(0x30000);  // no region at all
  // The integer division makes the step 200, which gives a sparse stretch of the list beside the
  // dense one.
  for (engine::TargetAddress x = 0x40000; x < 0x40000 + 4990; x += 200000 / 997) oldList.push_back(x);
  oldList.push_back(0x20010);  // out of order: still judged on its own
  for (engine::TargetAddress x : oldList) old.push_back(static_cast<StoredAddress>(x));
  for (const engine::ByteString& value : {engine::ByteString{0, 0, 0, 0}, engine::ByteString{1, 0}, engine::ByteString{1}}) {
    for (const AddressRange range : {AddressRange{0, HexToAddress(kDefaultEndAddress)}, AddressRange{0x20100, 0x40100}}) {
      const engine::HitList expected = InRange(engine::NarrowList(fake, kHost, oldList, value), range);
      for (unsigned workers : {1u, 4u}) {
        const Workers use(fake, workers);
        // A piece of one address splits the list as finely as possible. The results must still
        // come in the order of the old list, with the entry that is out of order in its place.
        for (std::size_t piece : {std::size_t{1}, std::size_t{37}, kScanPieceAddresses}) {
          ResultStore out;
          ScanLimits limits;
          limits.pieceAddresses = piece;
          EXPECT_EQ(NextScan(fake, kHost, old, value, range, limits, out), ScanEnd::Done);
          EXPECT_EQ(ToList(out), expected) << "workers " << workers << " piece " << piece;
        }
      }
    }
  }
  EXPECT_EQ(fake.OpenHandles(), 0);
}

TEST(ScanPasses, CapAndStopEndAPassEarly) {
  engine::FakeTargetMemory fake(64);
  fake.AddProcess(kHost).AddRegion(0x10000, engine::ByteString(4096, 0));
  const AddressRange all{0, HexToAddress(kDefaultEndAddress)};
  for (unsigned workers : {1u, 4u}) {
    const Workers use(fake, workers);
    ResultStore capped;
    // The 4096 zero bytes hold 1024 matches, so the cap is met early. A stretch of 64 bytes holds
    // 16 of them, and six stretches give 96, so the hundredth lies inside the seventh. With four
    // workers too, the first hundred by address must be kept.
    EXPECT_EQ(FirstScan(fake, kHost, {0, 0, 0, 0}, all, {nullptr, 100, kScanChunkBytes, 64}, capped), ScanEnd::Capped);
    EXPECT_EQ(capped.size(), 100u);
    EXPECT_EQ(capped[99], 0x10000u + 99 * 4);
    ResultStore all4;
    EXPECT_EQ(FirstScan(fake, kHost, {0, 0, 0, 0}, all, {}, all4), ScanEnd::Done);
    ResultStore next;
    // All 1024 old hits still match, and 1000 is no multiple of the piece size 7, so the cap falls
    // inside a piece.
    EXPECT_EQ(NextScan(fake, kHost, all4, {0, 0, 0, 0}, all, {nullptr, 1000, kScanChunkBytes, kScanStretchBytes, 7}, next),
              ScanEnd::Capped);
    EXPECT_EQ(next.size(), 1000u);
    EXPECT_EQ(next[999], 0x10000u + 999 * 4);
  }
  // Its hundred hits are the input of the stopped NextScan below, which therefore has work that it
  // must leave undone.
  ResultStore capped;
  EXPECT_EQ(FirstScan(fake, kHost, {0, 0, 0, 0}, all, {nullptr, 100}, capped), ScanEnd::Capped);

  // The flag is set before the pass begins, so the pass must test it before it stores its first
  // hit.
  std::atomic<bool> stop{true};
  ResultStore stopped;
  EXPECT_EQ(FirstScan(fake, kHost, {0, 0, 0, 0}, all, {&stop}, stopped), ScanEnd::Stopped);
  EXPECT_EQ(stopped.size(), 0u);
  ResultStore next;
  EXPECT_EQ(NextScan(fake, kHost, capped, {0, 0, 0, 0}, all, {&stop}, next), ScanEnd::Stopped);
  EXPECT_EQ(fake.OpenHandles(), 0);
}

TEST(ResultStore, HoldsOneAddressWidthPerHitPlusOneBlock) {
  ResultStore store;
  // Five addresses beyond three full blocks need a fourth. The bound allows for the unused rest of
  // that block, but not for storage that doubles as it grows.
  const std::size_t n = 3 * ResultStore::kBlockAddresses + 5;
  for (std::size_t i = 0; i < n; ++i) store.push_back(static_cast<StoredAddress>(i * 4));
  EXPECT_EQ(store.size(), n);
  EXPECT_EQ(store[n - 1], (n - 1) * 4);
  EXPECT_LE(store.BytesHeld(), n * sizeof(StoredAddress) + ResultStore::kBlockAddresses * sizeof(StoredAddress));
  // Cutting at a block's edge must release the blocks behind it, and the next push_back must then
  // open a new one.
  store.truncate(ResultStore::kBlockAddresses);
  EXPECT_EQ(store.size(), ResultStore::kBlockAddresses);
  EXPECT_EQ(store.BytesHeld(), ResultStore::kBlockAddresses * sizeof(StoredAddress));
  store.push_back(1);
  EXPECT_EQ(store[ResultStore::kBlockAddresses], 1u);
}

// Past its memory budget a store writes whole blocks to its file and reads them back: every
// address and value, single or copied in ranges across blocks, truncated into a block in the
// file and grown again, one by one or in runs; its memory stays at the budget and one block more.
TEST(ResultStore, BlocksPastTheBudgetGoToTheFileAndComeBackTheSame) {
  constexpr std::size_t kBlock = ResultStore::kBlockAddresses;
  ResultStore store(2, StoreSpill{1, {}});
  const auto value = [](std::size_t i) { return engine::ByteString{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)}; };
  // Blocks of evenly spaced addresses (only their values are written) and blocks of others.
  const auto address = [](std::size_t i) {
    return static_cast<StoredAddress>(0x10000 + i * 6 + (i / kBlock == 1 || i / kBlock == 3 ? i % 5 : 0));
  };
  const auto fill = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) ASSERT_TRUE(store.push_back(address(i), value(i).data()));
  };
  const auto check = [&](std::size_t n) {
    ASSERT_EQ(store.size(), n);
    for (std::size_t i : {std::size_t{0}, kBlock - 1, kBlock, 2 * kBlock + 17, n - 1}) {
      EXPECT_EQ(store[i], address(i)) << i;
      EXPECT_EQ(store.ValueAt(i), value(i)) << i;
    }
    std::vector<StoredAddress> addresses(n);
    engine::ByteString values(2 * n);
    ASSERT_TRUE(store.Copy(0, n, addresses.data(), values.data()));
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(addresses[i], address(i)) << i;
      ASSERT_EQ(engine::ByteString(values.begin() + 2 * i, values.begin() + 2 * i + 2), value(i)) << i;
    }
  };
  fill(0, 4 * kBlock + 5);
  check(4 * kBlock + 5);
  EXPECT_EQ(store.BytesInFile(), 3 * kBlock * (sizeof(StoredAddress) + 2));
  EXPECT_LE(store.BytesHeld(), 3 * kBlock * (sizeof(StoredAddress) + 2));
  ASSERT_TRUE(store.truncate(2 * kBlock + 100));
  check(2 * kBlock + 100);
  fill(2 * kBlock + 100, 4 * kBlock);
  // A run of evenly spaced addresses across block edges.
  engine::ByteString values;
  for (std::size_t i = 4 * kBlock; i < 6 * kBlock + 3; ++i) {
    const engine::ByteString v = value(i);
    values.insert(values.end(), v.begin(), v.end());
  }
  ASSERT_TRUE(store.Append(address(4 * kBlock), 6, 2 * kBlock + 3, values.data()));
  check(6 * kBlock + 3);
}

}  // namespace
}  // namespace scanner
