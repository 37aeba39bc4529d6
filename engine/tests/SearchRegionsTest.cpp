#include <gtest/gtest.h>

#include <random>

#include "TestBytes.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/SearchRegions.h"

namespace engine {

namespace {

constexpr std::uint32_t kPid = 7;

// A random target: adjacent and separated regions of a two-letter alphabet (many overlapping
// and region-crossing candidates), some failing to read, some vanishing after their query,
// some guarded or filtered out.
void BuildTarget(FakeTargetMemory& fake, unsigned seed) {
  std::mt19937 random(seed);
  FakeProcess& p = fake.AddProcess(kPid);
  TargetAddress at = fake.AddressBits() == 32 ? 0x7FFF0000u - 0x400u : 0x10000u;
  const int regions = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < regions; ++i) {
    ByteString bytes(1 + random() % 200);
    for (auto& b : bytes) b = random() % 2 ? 'a' : 'b';
    static const std::uint32_t protects[] = {Protect::ReadWrite, Protect::ReadOnly, Protect::ReadWrite | Protect::Guard,
                                             Protect::Execute, Protect::ExecuteWriteCopy};
    FakeRegion& r = p.AddRegion(at, std::move(bytes), protects[random() % 5],
                                random() % 3 ? RegionType::Private : RegionType::Image);
    r.readFails = random() % 7 == 0;
    r.vanishAfterQuery = random() % 9 == 0;
    if (random() % 8 == 0) r.unreadableAt = random() % r.bytes.size();
    at = r.end() + (random() % 2 ? 0 : random() % 64);
  }
}

HitList Reference(FakeTargetMemory& fake, RegionFilter filter, const ByteString& pattern) {
  HitList hits;
  ScopedProcessHandle process(fake, kPid);
  WalkRegions(fake, process.get(), filter,
              [&](TargetAddress start, const ByteString& copy) { NaiveSearch(start, copy, pattern, hits); });
  return hits;
}

TEST(SearchRegionsTest, ChunkedReadsGiveExactlyTheWholeRegionResults) {
  const ByteString patterns[] = {Bytes("a"), Bytes("ab"), Bytes("aa"), Bytes("abba"), Bytes("aaaaaaa")};
  const std::size_t chunks[] = {1, 2, 3, 5, 16, 100, kSearchChunkBytes};
  int withHits = 0;
  for (int bits : {32, 64}) {
    for (unsigned seed = 0; seed < 30; ++seed) {
      for (const ByteString& pattern : patterns) {
        for (RegionFilter filter : {RegionFilter::AllRegions, RegionFilter::PrivateRegions}) {
          FakeTargetMemory whole(bits);
          BuildTarget(whole, seed);
          const HitList expected = Reference(whole, filter, pattern);
          withHits += !expected.empty();
          for (std::size_t chunk : chunks) {
            FakeTargetMemory chunked(bits);
            BuildTarget(chunked, seed);
            ScopedProcessHandle process(chunked, kPid);
            ASSERT_EQ(SearchRegions(chunked, process.get(), filter, pattern, {}, chunk), expected)
                << "bits " << bits << " seed " << seed << " pattern " << pattern.size() << " chunk " << chunk;
          }
        }
      }
    }
  }
  EXPECT_GT(withHits, 250);  // the comparison is not vacuous
}

TEST(SearchRegionsTest, ARegionWhoseLaterChunkFailsContributesNothing) {
  FakeTargetMemory fake;
  FakeProcess& p = fake.AddProcess(kPid);
  // The first chunks (with a hit) read fine; a page near the end of the region does not.
  p.AddRegion(0x1000, Bytes("xxabxxxxxxxxabxx")).unreadableAt = 14;
  p.AddRegion(0x2000, Bytes("ab"));
  ScopedProcessHandle process(fake, kPid);
  EXPECT_EQ(SearchRegions(fake, process.get(), RegionFilter::AllRegions, Bytes("ab"), {}, 4),
            (HitList{0x2000}));
}

}  // namespace

namespace {

TEST(SearchRegionsCappedTest, MoreHitsThanTheCapGiveOverflowAndAnEmptyList) {
  FakeTargetMemory fake;
  FakeProcess& p = fake.AddProcess(7);
  p.AddRegion(0x1000, Bytes("ab.ab.ab"));
  p.AddRegion(0x3000, Bytes("ab.ab"));
  ScopedProcessHandle process(fake, 7);
  const struct {
    std::size_t cap;
    bool overflow;
    std::size_t hits;
  } cases[] = {{5, false, 5}, {6, false, 5}, {4, true, 0}, {2, true, 0}, {0, true, 0}};
  for (const auto& c : cases) {
    bool overflow = !c.overflow;
    const HitList hits =
        SearchRegionsCapped(fake, process.get(), RegionFilter::AllRegions, Bytes("ab"), {}, c.cap, overflow);
    EXPECT_EQ(overflow, c.overflow) << c.cap;
    EXPECT_EQ(hits.size(), c.hits) << c.cap;
    if (!c.overflow)
      EXPECT_EQ(hits, SearchRegions(fake, process.get(), RegionFilter::AllRegions, Bytes("ab"))) << c.cap;
  }
}

}  // namespace

}  // namespace engine
