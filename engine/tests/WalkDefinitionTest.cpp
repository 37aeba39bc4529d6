#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "TestBytes.h"
#include "engine/StepSearch.h"
#include "engine/WalkWorkers.h"
#include "engine/testing/FakeTargetMemory.h"

// The walk against a plain loop written from what it promises: each step's hits are those of
// a search of every region read whole (restart at match + length), on the bytes the earlier
// steps left; a step with more hits than the cap is the overflow.
namespace engine {

namespace {

constexpr std::uint32_t kPid = 9;
constexpr TargetAddress kEdge = TargetAddress{8} << 20;  // the walk's stretch size

class Workers {
 public:
  explicit Workers(unsigned workers) { SetWalkWorkers(workers); }
  ~Workers() { SetWalkWorkers(0); }
};

struct Plain {
  std::vector<HitList> hits;
  std::size_t overflowAt;  // the first step with too many hits; the step count when none
};

bool ReadWhole(const FakeRegion& r) { return !r.readFails && !r.vanishAfterQuery && r.unreadableAt == FakeRegion::kNone; }

Plain PlainSteps(std::vector<FakeRegion> regions, const std::vector<SearchStep>& steps, std::size_t cap) {
  Plain out{{}, steps.size()};
  for (std::size_t k = 0; k < steps.size(); ++k) {
    HitList hits;
    for (const FakeRegion& r : regions)
      if (ReadWhole(r)) NaiveSearch(r.start, r.bytes, steps[k].pattern, hits);
    if (hits.size() > cap) {
      out.overflowAt = k;
      return out;
    }
    for (FakeRegion& r : regions)
      for (TargetAddress hit : hits)
        if (hit - r.start < r.bytes.size())
          std::copy(steps[k].replacement.begin(), steps[k].replacement.end(), r.bytes.begin() + (hit - r.start));
    out.hits.push_back(std::move(hits));
  }
  return out;
}

StepHits Walk(const FakeProcess& layout, const std::vector<SearchStep>& steps, unsigned workers, std::size_t cap,
              std::size_t chunk) {
  const Workers use(workers);
  FakeTargetMemory fake;
  fake.concurrentReads = true;
  fake.AddProcess(kPid).regions = layout.regions;
  ScopedProcessHandle process(fake, kPid);
  return SearchSteps(fake, process.get(), RegionFilter::AllRegions, steps, {}, cap, chunk);
}

// Checks one layout on one thread and on several against the plain loop; whether a step overflows.
bool Check(const FakeProcess& layout, const std::vector<SearchStep>& steps, std::size_t cap, std::size_t chunk,
           const std::string& label) {
  const Plain plain = PlainSteps(layout.regions, steps, cap);
  const StepHits one = Walk(layout, steps, 1, cap, chunk);
  for (unsigned workers : {1u, 3u, 8u}) {
    const StepHits got = workers == 1 ? one : Walk(layout, steps, workers, cap, chunk);
    EXPECT_LE(got.hits.size(), plain.overflowAt) << label << " workers " << workers;
    for (std::size_t k = 0; k < got.hits.size() && k < plain.hits.size(); ++k)
      EXPECT_EQ(got.hits[k], plain.hits[k]) << label << " step " << k;
    if (got.overflow) EXPECT_EQ(got.hits.size(), plain.overflowAt) << label << " workers " << workers;
    // The workers settle what one thread settles.
    EXPECT_EQ(got.hits.size(), one.hits.size()) << label << " workers " << workers;
    EXPECT_EQ(got.overflow, one.overflow) << label << " workers " << workers;
  }
  return plain.overflowAt < steps.size();
}

ByteString Letters(std::mt19937& random, std::size_t n) {
  ByteString bytes(n);
  for (auto& b : bytes) b = random() % 2 ? 'a' : 'b';
  return bytes;
}

TEST(WalkDefinitionTest, RandomLayoutsOnOneAndSeveralWorkersGiveTheDefinitionsHits) {
  const std::vector<std::vector<SearchStep>> commands = {
      {{Bytes("ab"), Bytes("ba")}},
      {{Bytes("aa"), Bytes("b")}, {Bytes("ab"), Bytes("aa")}},
      {{Bytes("a"), Bytes("b")}, {Bytes("bbb"), Bytes("a")}, {Bytes("ba"), Bytes("")}},
      {{Bytes("abba"), Bytes("aaaa")}, {Bytes("aa"), Bytes("ab")}},
  };
  std::mt19937 random(2027);
  int overflows = 0;
  for (int round = 0; round < 48; ++round) {
    FakeProcess layout;
    TargetAddress at = 0x10000;
    for (int i = 0, n = 2 + static_cast<int>(random() % 30); i < n; ++i) {
      FakeRegion& r = layout.AddRegion(at, Letters(random, 1 + random() % 400));
      r.readFails = random() % 13 == 0;
      r.vanishAfterQuery = random() % 17 == 0;
      if (random() % 11 == 0) r.unreadableAt = random() % r.bytes.size();
      at = r.end() + (random() % 3 == 0 ? 0 : 64);
    }
    if (round % 4 == 1) {
      // A region of two stretches: words around the edge, sometimes a later stretch failing.
      ByteString big(kEdge + 4096, '.');
      for (std::size_t k = 0; k < 48; ++k) big[kEdge - 24 + k] = random() % 2 ? 'a' : 'b';
      for (int k = 0; k < 30; ++k) big[random() % kEdge] = 'a';
      FakeRegion& r = layout.AddRegion((at + 0xFFFF) & ~TargetAddress{0xFFFF}, std::move(big));
      if (random() % 2) r.unreadableAt = kEdge + 1000 + random() % 2000;
    }
    const auto& steps = commands[round % commands.size()];
    for (std::size_t cap : {std::size_t{3}, std::size_t{40}, std::size_t{400}, kMaxPassHits}) {
      const std::size_t chunk = round % 2 ? 4096 : kSearchChunkBytes;
      overflows += Check(layout, steps, cap, chunk, "round " + std::to_string(round) + " cap " + std::to_string(cap));
    }
  }
  EXPECT_GT(overflows, 20);
}

// Counted by the workers, a region whose later stretch fails, or the hits the restart rule
// skips across a stretch edge, went over a cap the true count stays under.
TEST(WalkDefinitionTest, TheCapIsTheTrueCountOnTheWorkers) {
  FakeProcess failing;
  ByteString big(kEdge + 4096, '.');
  for (int k = 0; k < 30; ++k) big[1000 + 2 * k] = 'a';
  failing.AddRegion(0x100000, std::move(big)).unreadableAt = kEdge + 100;
  failing.AddRegion(0x2000000, ByteString(20, 'a'));
  Check(failing, {{Bytes("a"), Bytes("")}}, 40, kSearchChunkBytes, "later stretch fails");
  EXPECT_FALSE(Walk(failing, {{Bytes("a"), Bytes("")}}, 8, 40, kSearchChunkBytes).overflow);

  FakeProcess edge;
  ByteString run(kEdge + 4096, '.');
  run[kEdge - 1] = run[kEdge] = run[kEdge + 1] = 'a';
  edge.AddRegion(0x100000, std::move(run));
  Check(edge, {{Bytes("aa"), Bytes("")}}, 1, kSearchChunkBytes, "restart across the edge");
  EXPECT_EQ(Walk(edge, {{Bytes("aa"), Bytes("")}}, 8, 1, kSearchChunkBytes).hits.at(0), HitList{0x100000 + kEdge - 1});
}

// A later step over the cap in a region where an earlier step has hits: the region is still
// listed, so a write that fails there is searched again by the steps after it.
TEST(WalkDefinitionTest, ARegionWhereALaterStepOverflowsIsListedForTheEarlierSteps) {
  for (unsigned workers : {1u, 4u}) {
    FakeProcess layout;
    layout.AddRegion(0x10000, Bytes("ab.xxxxxxxxxx"));
    const StepHits found = Walk(layout, {{Bytes("ab"), Bytes("cd")}, {Bytes("x"), Bytes("")}}, workers, 5, 4096);
    EXPECT_TRUE(found.overflow);
    ASSERT_EQ(found.hits.size(), 1u);
    EXPECT_EQ(found.hits[0], HitList{0x10000});
    ASSERT_EQ(found.regions.size(), 1u);
    EXPECT_EQ(found.regions[0].first, 0x10000u);
  }
}

}  // namespace

}  // namespace engine
