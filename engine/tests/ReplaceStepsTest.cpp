#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TestBytes.h"
#include "engine/Passes.h"
#include "engine/StepSearch.h"
#include "engine/testing/FakeTargetMemory.h"

namespace engine {

namespace {

constexpr std::uint32_t kPid = 9;

struct Step {
  std::string pattern;
  std::string replacement;
};

// What a run of steps left behind: each done step's record, why it stopped, every region's bytes.
struct Outcome {
  // Finish cuts this to the completed steps, so comparing two outcomes also compares how far each
  // run got.
  std::vector<HitList> records;
  PassStop stop = PassStop::None;
  std::vector<ByteString> regions;
  bool operator==(const Outcome&) const = default;
};

using Build = std::function<void(FakeProcess&)>;

// Each returned step holds a reference to records and its own index, so records must outlive the
// steps and must not be shrunk while they can still report.
std::vector<ReplaceStep> Steps(const std::vector<Step>& steps, std::vector<HitList>& records) {
  // Sized before a callback can run, so records[k] exists; a step that never reports keeps an
  // empty list.
  records.assign(steps.size(), {});
  std::vector<ReplaceStep> out;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    out.push_back({Bytes(steps[k].pattern), Bytes(steps[k].replacement),
                   [&records, k](const HitList& hits) { records[k] = hits; }});
  }
  return out;
}

// Takes the bytes straight from the fake's regions instead of reading them as a target, so regions
// that refuse reads are compared as well.
void Finish(FakeTargetMemory& fake, Outcome& outcome, std::size_t done) {
  outcome.records.resize(done);
  for (const FakeRegion& region : fake.Process(kPid).regions) outcome.regions.push_back(region.bytes);
}

// Today's way: one ReplaceAll pass per step until one fails.
Outcome StepByStep(const Build& build, const std::vector<Step>& steps) {
  FakeTargetMemory fake;
  build(fake.AddProcess(kPid));
  Outcome outcome;
  std::vector<ReplaceStep> passes = Steps(steps, outcome.records);
  std::size_t done = 0;
  for (const ReplaceStep& pass : passes) {
    VectorRecordList record;
    // A failed pass leaves the loop before it reports or counts, so done is also the index of the
    // step that failed.
    if (!ReplaceAll(fake, kPid, pass.pattern, pass.replacement, &record, {}, &outcome.stop)) break;
    // ReplaceAll fills its own record list; handing that to the step's callback makes both ways
    // fill outcome.records by the same route.
    pass.record(record.All());
    ++done;
  }
  Finish(fake, outcome, done);
  return outcome;
}

// Here ReplaceSteps calls the record callbacks itself and returns the number of steps done. The
// fake is new for each call, so the read count belongs to this run alone.
Outcome OneWalk(const Build& build, const std::vector<Step>& steps, std::size_t* reads = nullptr) {
  FakeTargetMemory fake;
  build(fake.AddProcess(kPid));
  Outcome outcome;
  const std::size_t done = ReplaceSteps(fake, kPid, Steps(steps, outcome.records), {}, &outcome.stop);
  Finish(fake, outcome, done);
  if (reads) *reads = fake.CountCalls(FakeCall::Read);
  EXPECT_EQ(fake.OpenHandles(), 0);
  return outcome;
}

// Dots with the given texts laid over them. The copy has no bounds check, so each offset plus its
// text must fit in size. With size kChunk + 64, "wxyz" at kChunk - 2 puts "wx" at the end of the
// first chunk and "yz" at the start of the second.
ByteString Filled(std::size_t size, std::initializer_list<std::pair<std::size_t, const char*>> puts) {
  ByteString bytes(size, '.');
  for (const auto& [at, text] : puts) {
    const ByteString put = Bytes(text);
    std::copy(put.begin(), put.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return bytes;
}

// The cases place their texts around this offset to get matches and replacements that cross a
// chunk edge.
constexpr std::size_t kChunk = kSearchChunkBytes;

TEST(ReplaceStepsTest, OneWalkLeavesExactlyWhatTheStepsPassesLeave) {
  struct Case {
    const char* name;
    Build build;
    std::vector<Step> steps;
    std::size_t reads;  // reads of the one walk (0: not checked)
  };
  // Expected bytes are not spelled out, since StepByStep supplies them. In the first case
  // "abcabc.bc" becomes "aBCaBC.BC" after step one, so the later searches for "ab" and "bc" must
  // find nothing although the original bytes held both.
  const Case cases[] = {
      {"overlapping patterns: the first breaks the second",
       [](FakeProcess& p) { p.AddRegion(0x1000, Bytes("abcabc.bc")); },
       {{"bc", "BC"}, {"ab", "xy"}, {"bc", "!!"}},
       1},
      {"a replacement makes the next step's pattern inside a chunk",
       [](FakeProcess& p) { p.AddRegion(0x1000, Bytes("..xx..yz..xx")); },
       {{"xx", "yz"}, {"yz", "ok"}, {"ok", "OK!"}},
       1},
      {"a longer replacement overwrites the tail of an earlier one's and the next match",
       [](FakeProcess& p) { p.AddRegion(0x1000, Bytes("abab.ab")); },
       {{"ab", "xyz"}, {"yx", "--"}, {"z", ""}},
       0},
      {"matches across a chunk edge, steps independent",
       [](FakeProcess& p) { p.AddRegion(0x100000, Filled(kChunk + 64, {{kChunk - 2, "wxyz"}, {10, "wxyz"}})); },
       {{"WX", "ab"}, {"wxyz", "WXYZ"}},
       2},
      {"a match across a chunk edge whose replacement makes the next step's match",
       [](FakeProcess& p) { p.AddRegion(0x100000, Filled(kChunk + 64, {{kChunk - 1, "ab"}, {kChunk - 3, "q"}})); },
       {{"ab", "cd"}, {"q.c", "QQQ"}, {"d", "e"}},
       0},
      {"a replacement reaching into the next chunk breaks a match there",
       [](FakeProcess& p) { p.AddRegion(0x100000, Filled(kChunk + 64, {{kChunk - 2, "ab"}, {kChunk, "mn"}})); },
       {{"ab", "ab12"}, {"mn", "MN"}},
       0},
      {"a replacement across two adjacent regions",
       [](FakeProcess& p) {
         // The first region ends at 0x1006, where the second begins. The four-byte replacement for
         // "ab" at 0x1004 runs to 0x1007, so its "yy" half is aimed at the second region's "cd".
         p.AddRegion(0x1000, Bytes("....ab"));
         p.AddRegion(0x1006, Bytes("cd.."));
       },
       {{"ab", "xxyy"}, {"yy", "zz"}, {"yyd", "!"}},
       0},
      {"a region that vanishes mid-walk, and one unreadable near its end",
       [](FakeProcess& p) {
         p.AddRegion(0x1000, Bytes("ab..ab"));
         p.AddRegion(0x2000, Bytes("ab.ab")).vanishAfterQuery = true;
         p.AddRegion(0x3000, Bytes("ab.......")).unreadableAt = 7;
         p.AddRegion(0x4000, Bytes(".ab"));
       },
       {{"ab", "cd"}, {"cd", "ef"}},
       0},
      {"a write that fails: the later steps search what is really there",
       [](FakeProcess& p) {
         // The hit at 0x1002 is recorded but the bytes stay "ab", so the "cd" step must not count
         // a hit there. Three reads are one for each region and one more for the region whose
         // write failed.
         p.AddRegion(0x1000, Bytes("..ab..")).writeFails = true;
         p.AddRegion(0x2000, Bytes("ab..cd"));
       },
       {{"ab", "cd"}, {"cd", "ef"}},
       3},
      {"a failed write leaves a later step's match in place; only its region is searched again",
       [](FakeProcess& p) {
         // Had "xy" been written, "bc" at 0x1002 would be broken; as it was not, "bc" is still a
         // hit, and its own failed write in turn leaves "cd". That makes two reads for the walk
         // and one repeat for each of the two later steps.
         p.AddRegion(0x1000, Bytes(".abcd.")).writeFails = true;
         p.AddRegion(0x2000, Bytes("ab.bc.cd"));
       },
       {{"ab", "xy"}, {"bc", "zz"}, {"cd", "!!"}},
       4},
      {"empty and too long patterns", [](FakeProcess& p) { p.AddRegion(0x1000, Bytes("abc")); },
       {{"", "x"}, {"abcd", "x"}, {"b", "B"}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t reads = 0;
    const Outcome walked = OneWalk(c.build, c.steps, &reads);
    EXPECT_EQ(walked, StepByStep(c.build, c.steps));
    // Two runs that stopped early at the same step would compare equal, so the full number of
    // steps is required too. Steps with an empty or too long pattern count as done, and so do
    // steps with failed writes.
    EXPECT_EQ(walked.records.size(), c.steps.size());
    if (c.reads != 0) {
      EXPECT_EQ(reads, c.reads) << "each chunk read once";
    }
  }
}

TEST(ReplaceStepsTest, AHostGoneBetweenStepsEndsTheRunWhereTheirPassesWould) {
  FakeTargetMemory fake;
  fake.AddProcess(kPid).AddRegion(0x1000, Bytes("ab.cd"));
  std::vector<HitList> records;
  PassStop stop = PassStop::None;
  const std::size_t done = ReplaceSteps(fake, kPid, Steps({{"ab", "xy"}, {"cd", "zw"}}, records), {}, &stop,
                                        [&](std::size_t, std::size_t) {
                                          fake.Process(kPid).exited = true;
                                          return true;
                                        });
  EXPECT_EQ(done, 1u);
  EXPECT_EQ(stop, PassStop::NoTarget);
  EXPECT_EQ(records[0], (HitList{0x1000}));
  EXPECT_EQ(fake.OpenHandles(), 0);
}

// Random targets of a two-letter alphabet, random steps and chunk sizes: every step the walk
// settles has exactly the hits of its own pass after the earlier ones, and the cap stops at
// the same step.
TEST(ReplaceStepsTest, SettledStepsHaveTheHitsOfTheirOwnPasses) {
  // Both count runs, one per seed and chunk size: 300 seeds with four sizes make 1200, so more
  // than 300 must be settled completely.
  int settledAll = 0, cases = 0;
  for (unsigned seed = 0; seed < 300; ++seed) {
    std::mt19937 random(seed);
    const auto word = [&](std::size_t max) {
      std::string w(1 + random() % max, 'a');
      for (char& ch : w) ch = random() % 2 ? 'a' : 'b';
      return w;
    };
    std::vector<Step> steps(1 + random() % 4);
    // Patterns have one to four letters and replacements up to five, so a replacement can run over
    // the bytes behind its match. About one in five is empty and writes nothing.
    for (Step& step : steps) step = {word(4), random() % 5 == 0 ? "" : word(5)};
    // Drawn once and captured by value, so that each call of build restarts its generator and
    // makes the same target for the reference and for each chunk size.
    const unsigned regionSeed = static_cast<unsigned>(random());
    const Build build = [regionSeed](FakeProcess& p) {
      std::mt19937 r(regionSeed);
      TargetAddress at = 0x10000;
      for (int i = 1 + static_cast<int>(r() % 5); i > 0; --i) {
        ByteString bytes(1 + r() % 120);
        for (auto& b : bytes) b = r() % 2 ? 'a' : 'b';
        FakeRegion& region = p.AddRegion(at, std::move(bytes));
        region.readFails = r() % 9 == 0;
        at = region.end() + (r() % 2 ? 0 : 16);
      }
    };
    const std::size_t maxHits = random() % 3 == 0 ? 5 + random() % 20 : kMaxPassHits;
    // The reference: each step's pass on the memory the earlier passes left.
    FakeTargetMemory reference;
    build(reference.AddProcess(kPid));
    std::vector<HitList> expected;
    // The value steps.size() stands for no overflow.
    std::size_t overflowAt = steps.size();
    for (std::size_t k = 0; k < steps.size(); ++k) {
      ScopedProcessHandle process(reference, kPid);
      bool overflow = false;
      // An overflowing step also adds a list here, but it is not compared, because the check below
      // keeps settled at or below overflowAt.
      expected.push_back(SearchRegionsCapped(reference, process.get(), RegionFilter::AllRegions,
                                             Bytes(steps[k].pattern), {}, maxHits, overflow));
      if (overflow) {
        overflowAt = k;
        break;
      }
      for (TargetAddress hit : expected.back())
        if (!steps[k].replacement.empty())
          reference.WriteProcessMemory(process.get(), hit, steps[k].replacement.data(), steps[k].replacement.size());
    }
    std::vector<SearchStep> searched;
    for (const Step& step : steps) searched.push_back({Bytes(step.pattern), Bytes(step.replacement)});
    // Sizes 1 and 3 are shorter than the longest patterns, so a match may have to be put together
    // from several chunks.
    for (std::size_t chunk : {1, 3, 7, 64}) {
      FakeTargetMemory fake;
      build(fake.AddProcess(kPid));
      ScopedProcessHandle process(fake, kPid);
      const StepHits found = SearchSteps(fake, process.get(), RegionFilter::AllRegions, searched, {}, maxHits, chunk);
      const std::size_t settled = found.hits.size();
      // The walk may settle fewer steps than the reference, but not go past the overflowing one.
      // This must come before the loop, as it also keeps expected[k] in range.
      ASSERT_LE(settled, std::min(overflowAt, steps.size())) << "seed " << seed << " chunk " << chunk;
      for (std::size_t k = 0; k < settled; ++k) ASSERT_EQ(found.hits[k], expected[k]) << "seed " << seed << " step " << k;
      if (found.overflow) {
        ASSERT_EQ(settled, overflowAt) << "seed " << seed;
      }
      if (settled == steps.size() || (found.overflow && settled == overflowAt)) ++settledAll;
      ++cases;
    }
  }
  EXPECT_GT(settledAll, cases / 4);  // the walk settles most commands by itself
}

}  // namespace

}  // namespace engine
