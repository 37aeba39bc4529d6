/*
 * Checks that a memory walk shared between several workers gives the same result as one done by a
 * single thread. The searching tests build a fake process from a seed, so two runs over equal
 * seeds meet identical memory and differ just in the worker count or in whether reads may run
 * concurrently. One test compares hits and the overflow flag, another stops a walk midway through
 * a wrapper that counts reads, and the last compares recorded hits and final bytes after
 * replacing. The worker count is set through a scoped object that has to live as long as the walk
 * it applies to.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "TestBytes.h"
#include "engine/Passes.h"
#include "engine/StepSearch.h"
#include "engine/WalkWorkers.h"
#include "engine/testing/FakeTargetMemory.h"

namespace engine {

namespace {

constexpr std::uint32_t kPid = 5;
constexpr unsigned kWorkers = 4;

// Sets the walk's worker count for one test.
class Workers {
 public:
  explicit Workers(unsigned workers) { SetWalkWorkers(workers); }
  // Putting the count back in the destructor keeps it from reaching the next test, even when a
  // failed ASSERT returns from the test early.
  ~Workers() { SetWalkWorkers(0); }
};

// Many regions of a two-letter alphabet, some unreadable or vanishing, and a few large ones
// (cut into stretches between workers) with words planted around their stretch edges.
void BuildTarget(FakeProcess& p, unsigned seed) {
  // The fixed seed makes the sequence repeatable, so calls with the same seed build the same
  // regions and the same failures. Adding or reordering a random() call changes all that follows
  // it.
  std::mt19937 random(seed);
  TargetAddress at = 0x10000;
  for (int i = 0; i < 60; ++i) {
    ByteString bytes(1 + random() % 300);
    for (auto& b : bytes) b = random() % 2 ? 'a' : 'b';
    FakeRegion& region = p.AddRegion(at, std::move(bytes));
    region.readFails = random() % 11 == 0;
    region.vanishAfterQuery = random() % 13 == 0;
    // About one region in three starts exactly where the last one ended, the others after a gap of
    // 64 bytes, so both adjoining and separate regions occur.
    at = region.end() + (random() % 3 == 0 ? 0 : 64);
  }
  // Two stretches: the edge between them at 8 MiB.
  ByteString bytes((std::size_t{8} << 20) + 4096, '.');
  // Fills 64 bytes, from 32 before the 8 MiB mark to 31 past it, so that words of the two-letter
  // alphabet can lie across the edge. The '.' filler around them matches no searched word.
  for (std::size_t k = 0; k < 64; ++k) bytes[(std::size_t{8} << 20) - 32 + k] = random() % 2 ? 'a' : 'b';
  for (int k = 0; k < 40; ++k) bytes[random() % bytes.size()] = 'a';
  // Rounds the address up to a multiple of 0x10000, for example 0x12345 to 0x20000, which also
  // keeps the large region clear of the small ones.
  p.AddRegion((at + 0xFFFF) & ~TargetAddress{0xFFFF}, std::move(bytes));
}

StepHits Search(unsigned workers, unsigned seed, const std::vector<SearchStep>& steps, std::size_t maxHits,
                std::size_t chunk) {
  const Workers use(workers);
  FakeTargetMemory fake;
  // Set for the one-worker run too, so the worker count is the sole difference between the two
  // searches being compared.
  fake.concurrentReads = true;
  BuildTarget(fake.AddProcess(kPid), seed);
  ScopedProcessHandle process(fake, kPid);
  return SearchSteps(fake, process.get(), RegionFilter::AllRegions, steps, {}, maxHits, chunk);
}

TEST(WalkWorkersTest, MergedHitsAndTheCapAreThoseOfTheOneThreadWalk) {
  const std::vector<std::vector<SearchStep>> commands = {
      {{Bytes("ab"), Bytes("ba")}},
      {{Bytes("aab"), Bytes("bb")}, {Bytes("bb"), Bytes("aaaa")}, {Bytes("ba"), Bytes("")}},
      {{Bytes("a"), Bytes("b")}, {Bytes("bbb"), Bytes("a")}},
      {{Bytes("abba"), Bytes("a")}, {Bytes("aa"), Bytes("ab")}},
  };
  // These two counters show that the comparisons met the interesting cases. Without them the test
  // could pass on 96 combinations of which none overflowed or none returned a list for each step.
  int overflows = 0, settledAll = 0;
  for (unsigned seed = 0; seed < 4; ++seed) {
    for (const auto& steps : commands) {
      // The small caps are there to be exceeded, the largest to let the search finish. The
      // 4096-byte chunk cuts the large region into many more reads than the default does.
      for (std::size_t maxHits : {std::size_t{40}, std::size_t{900}, kMaxPassHits}) {
        for (std::size_t chunk : {std::size_t{4096}, kSearchChunkBytes}) {
          const StepHits one = Search(1, seed, steps, maxHits, chunk);
          const StepHits many = Search(kWorkers, seed, steps, maxHits, chunk);
          ASSERT_EQ(many.overflow, one.overflow) << "seed " << seed << " cap " << maxHits << " chunk " << chunk;
          ASSERT_EQ(many.hits, one.hits) << "seed " << seed << " cap " << maxHits << " chunk " << chunk;
          overflows += one.overflow;
          settledAll += one.hits.size() == steps.size();
        }
      }
    }
  }
  EXPECT_GT(overflows, 5);
  EXPECT_GT(settledAll, 10);
}

// The fake behind a hook on every read: from the `at`th read on, the walk is cancelled or
// the host is gone. Counts the reads that began after that.
class Interrupting final : public TargetMemory {
 public:
  enum class Event { Cancel, HostGone };
  Interrupting(FakeTargetMemory& fake, Event event, int at) : fake_(fake), event_(event), at_(at) {}
  std::atomic<bool> stop{false};
  std::atomic<int> readsAfter{0};
  std::atomic<int> reads{0};

  ProcessHandle OpenProcess(std::uint32_t id) override { return fake_.OpenProcess(id); }
  bool VirtualQueryEx(ProcessHandle h, TargetAddress a, RegionRecord& r) override {
    return !gone_.load() && fake_.VirtualQueryEx(h, a, r);
  }
  bool ReadProcessMemory(ProcessHandle h, TargetAddress a, void* d, std::size_t n) override {
    // Tested before the event is raised below, so the read that raises it does not count itself.
    if (stop.load() || gone_.load()) ++readsAfter;
    // The atomic increment gives each read its own number, so exactly one thread sees `at_` and
    // raises the event, however the workers interleave.
    if (++reads == at_) (event_ == Event::Cancel ? stop : gone_).store(true);
    // After HostGone the triggering read fails as well, while after Cancel it still delivers its
    // bytes and the walk has to notice `stop` by itself.
    return !gone_.load() && fake_.ReadProcessMemory(h, a, d, n);
  }
  bool WriteProcessMemory(ProcessHandle h, TargetAddress a, const void* s, std::size_t n) override {
    return fake_.WriteProcessMemory(h, a, s, n);
  }
  void CloseHandle(ProcessHandle h) override { fake_.CloseHandle(h); }
  std::uint32_t GetCurrentProcessId() override { return fake_.GetCurrentProcessId(); }
  bool EnableDebugPrivilege(std::uint32_t id) override { return fake_.EnableDebugPrivilege(id); }
  int AddressBits() const override { return fake_.AddressBits(); }
  // Answered here instead of being passed on, so the fake's own concurrentReads setting does not
  // reach the walk.
  bool ConcurrentReads() const override { return true; }

 protected:
  bool SuspendProcess(std::uint32_t id, bool suspend) override { return fake_.SetTargetSuspended(id, suspend); }

 private:
  FakeTargetMemory& fake_;
  Event event_;
  int at_;
  std::atomic<bool> gone_{false};
};

TEST(WalkWorkersTest, ACancelOrAHostGoneStopsEveryWorkerBeforeItsNextChunk) {
  const Workers use(kWorkers);
  for (auto event : {Interrupting::Event::Cancel, Interrupting::Event::HostGone}) {
    FakeTargetMemory fake;
    FakeProcess& p = fake.AddProcess(kPid);
    // Each region holds 12 bytes, which the chunk size of 4 below splits into three reads of
    // "..ab" with one hit each, at offsets 2, 6 and 10.
    for (int i = 0; i < 400; ++i) p.AddRegion(0x10000 + static_cast<TargetAddress>(i) * 0x1000, Bytes("..ab..ab..ab"));
    Interrupting target(fake, event, 50);
    ScopedProcessHandle process(target, kPid);
    const StepHits found = SearchSteps(target, process.get(), RegionFilter::AllRegions, {{Bytes("ab"), Bytes("")}},
                                       {}, kMaxPassHits, 4, &target.stop);
    // Without the stop each of the 400 regions would be read three times.
    EXPECT_LE(target.readsAfter.load(), static_cast<int>(kWorkers));
    ASSERT_EQ(found.hits.size(), 1u);
    // A complete walk would find 1200 hits. The loop then requires an unbroken run from the first
    // region: hit 4 must be 0x10000 + 0x1000 + 2 + 4 = 0x11006, so a region missing in between
    // would show at once.
    EXPECT_LT(found.hits[0].size(), 3u * 50);
    // Only regions searched whole keep their hits, and those are the first ones.
    for (std::size_t i = 0; i < found.hits[0].size(); ++i)
      EXPECT_EQ(found.hits[0][i], 0x10000 + (i / 3) * 0x1000 + 2 + (i % 3) * 4);
  }
}

TEST(WalkWorkersTest, ACommandOnTheWorkersWritesWhatItsPassesWrite) {
  const Workers use(kWorkers);
  const auto run = [](bool concurrent) {
    FakeTargetMemory fake;
    fake.concurrentReads = concurrent;
    BuildTarget(fake.AddProcess(kPid), 11);
    // Sized beforehand because the callbacks store their hits by step index.
    std::vector<HitList> records(3);
    // The searched texts overlap: in "abb" the words "ab" and "bb" share the middle b. The order
    // in which steps take effect therefore shows in the final bytes.
    std::vector<ReplaceStep> steps = {{Bytes("ab"), Bytes("ba"), [&](const HitList& h) { records[0] = h; }},
                                      {Bytes("bb"), Bytes("a"), [&](const HitList& h) { records[1] = h; }},
                                      {Bytes("aaa"), Bytes("ccc"), [&](const HitList& h) { records[2] = h; }}};
    EXPECT_EQ(ReplaceSteps(fake, kPid, steps), 3u);
    std::vector<ByteString> bytes;
    // Takes the bytes of all regions, so a write to a wrong place shows up too, not just a missing
    // one.
    for (const FakeRegion& region : fake.Process(kPid).regions) bytes.push_back(region.bytes);
    return std::make_pair(records, bytes);
  };
  EXPECT_EQ(run(true), run(false));
}

}  // namespace

}  // namespace engine
