/*
 * Checks the chunked region search against a plain search over whole region copies, for several
 * patterns, chunk sizes, address widths and filters. BuildTarget makes the same target again from
 * the same seed, Reference supplies the expected hits, and ConcurrentFake repeats some searches
 * with reading and searching overlapped. Those overlapped runs must give the same hits and also
 * make the same reads in the same order. The remaining tests cover a region that fails partway
 * through and the hit cap, which turns too many hits into an empty list.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <tuple>
#include <vector>

#include "TestBytes.h"
#include "engine/testing/FakeTargetMemory.h"
#include "engine/SearchRegions.h"

namespace engine {

namespace {

constexpr std::uint32_t kPid = 7;

// The fake behind one lock, so it may be read from the search's read thread; every chunk of
// one byte or more is then read while the previous one is searched.
class ConcurrentFake final : public TargetMemory {
 public:
  // Keeps a reference, so the fake must outlive the wrapper; the test later reads the call log
  // from that same fake.
  explicit ConcurrentFake(FakeTargetMemory& fake) : fake_(fake) {}
  // Runs f under the lock and passes on its exact return type, which lets CloseHandle use it with
  // a call that returns nothing.
  template <typename F>
  decltype(auto) Locked(F f) {
    std::lock_guard lock(mutex_);
    return f();
  }
  ProcessHandle OpenProcess(std::uint32_t id) override { return Locked([&] { return fake_.OpenProcess(id); }); }
  bool VirtualQueryEx(ProcessHandle h, TargetAddress a, RegionRecord& r) override {
    return Locked([&] { return fake_.VirtualQueryEx(h, a, r); });
  }
  bool ReadProcessMemory(ProcessHandle h, TargetAddress a, void* d, std::size_t n) override {
    return Locked([&] { return fake_.ReadProcessMemory(h, a, d, n); });
  }
  bool WriteProcessMemory(ProcessHandle h, TargetAddress a, const void* s, std::size_t n) override {
    return Locked([&] { return fake_.WriteProcessMemory(h, a, s, n); });
  }
  void CloseHandle(ProcessHandle h) override { Locked([&] { fake_.CloseHandle(h); }); }
  std::uint32_t GetCurrentProcessId() override { return Locked([&] { return fake_.GetCurrentProcessId(); }); }
  bool EnableDebugPrivilege(std::uint32_t id) override { return Locked([&] { return fake_.EnableDebugPrivilege(id); }); }
  int AddressBits() const override { return fake_.AddressBits(); }
  // Tells the search that a read may run on another thread while it works on the previous chunk.
  bool ConcurrentReads() const override { return true; }

 protected:
  // Enters the fake through SetTargetSuspended, because SuspendProcess is protected and cannot be
  // called on another object from here.
  bool SuspendProcess(std::uint32_t id, bool suspend) override {
    return Locked([&] { return fake_.SetTargetSuspended(id, suspend); });
  }

 private:
  FakeTargetMemory& fake_;
  std::mutex mutex_;
};

// A random target: adjacent and separated regions of a two-letter alphabet (many overlapping
// and region-crossing candidates), some failing to read, some vanishing after their query,
// some guarded or filtered out.
void BuildTarget(FakeTargetMemory& fake, unsigned seed) {
  std::mt19937 random(seed);
  FakeProcess& p = fake.AddProcess(kPid);
  // The 32-bit target starts 1 KiB below 0x7FFF0000. Up to eight regions of up to 200 bytes, with
  // gaps, can carry it across that address.
  TargetAddress at = fake.AddressBits() == 32 ? 0x7FFF0000u - 0x400u : 0x10000u;
  const int regions = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < regions; ++i) {
    // At least one byte, which the modulo by the region's size below depends on.
    ByteString bytes(1 + random() % 200);
    for (auto& b : bytes) b = random() % 2 ? 'a' : 'b';
    static const std::uint32_t protects[] = {Protect::ReadWrite, Protect::ReadOnly, Protect::ReadWrite | Protect::Guard,
                                             Protect::Execute, Protect::ExecuteWriteCopy};
    FakeRegion& r = p.AddRegion(at, std::move(bytes), protects[random() % 5],
                                random() % 3 ? RegionType::Private : RegionType::Image);
    r.readFails = random() % 7 == 0;
    r.vanishAfterQuery = random() % 9 == 0;
    if (random() % 8 == 0) r.unreadableAt = random() % r.bytes.size();
    // About half of the regions start right where the previous one ends, so that a match could
    // wrongly be seen across the border of two regions.
    at = r.end() + (random() % 2 ? 0 : random() % 64);
  }
}

// The reads a search made, in order: overlapping them with the search must not change them.
std::vector<std::tuple<TargetAddress, std::size_t, bool>> Reads(const FakeTargetMemory& fake) {
  std::vector<std::tuple<TargetAddress, std::size_t, bool>> reads;
  for (const FakeCall& call : fake.calls)
    if (call.kind == FakeCall::Read) reads.emplace_back(call.address, call.count, call.succeeded);
  return reads;
}

// Each region copy is searched by itself, so a match lying across two adjoining regions does not
// count. Hits do not overlap either: "aa" in "aaaaa" is found at 0 and 2 only.
HitList Reference(FakeTargetMemory& fake, RegionFilter filter, const ByteString& pattern) {
  HitList hits;
  ScopedProcessHandle process(fake, kPid);
  WalkRegions(fake, process.get(), filter,
              [&](TargetAddress start, const ByteString& copy) { NaiveSearch(start, copy, pattern, hits); });
  return hits;
}

TEST(SearchRegionsTest, ChunkedReadsGiveExactlyTheWholeRegionResults) {
  // "aa" and "aaaaaaa" overlap themselves, so a search that resumes at the wrong offset after a
  // chunk edge gives different hits.
  const ByteString patterns[] = {Bytes("a"), Bytes("ab"), Bytes("aa"), Bytes("abba"), Bytes("aaaaaaa")};
  // The sizes 1, 2, 3 and 5 are shorter than the seven-letter pattern, so one match then spans
  // several chunks.
  const std::size_t chunks[] = {1, 2, 3, 5, 16, 100, kSearchChunkBytes};
  // Counts the reference searches that found something. Two widths, 30 seeds, five patterns and
  // two filters make 600 of them.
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
            // A new target for each search keeps its call log to that one search, which the
            // comparison of reads below needs.
            FakeTargetMemory chunked(bits);
            BuildTarget(chunked, seed);
            ScopedProcessHandle process(chunked, kPid);
            ASSERT_EQ(SearchRegions(chunked, process.get(), filter, pattern, {}, chunk), expected)
                << "bits " << bits << " seed " << seed << " pattern " << pattern.size() << " chunk " << chunk;
            if (chunk == 1 || seed % 3 != 0) continue;  // each overlapped read is a thread hand-over
            // Every chunk read on the read thread while the one before it is searched.
            FakeTargetMemory fake(bits);
            BuildTarget(fake, seed);
            ConcurrentFake overlapped(fake);
            ScopedProcessHandle process2(overlapped, kPid);
            // The final 1 is the smallest chunk size that is overlapped, so small test chunks go
            // through the read thread as well.
            ASSERT_EQ(SearchRegions(overlapped, process2.get(), filter, pattern, {}, chunk, FindPattern, 1), expected)
                << "overlapped; bits " << bits << " seed " << seed << " pattern " << pattern.size() << " chunk " << chunk;
            ASSERT_EQ(Reads(fake), Reads(chunked)) << "overlapped reads differ; seed " << seed << " chunk " << chunk;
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
  // With four-byte chunks the hit at 0x1002 is seen well before the read reaches offset 14 and
  // fails. Hits must therefore not count until the whole region has been read.
  EXPECT_EQ(SearchRegions(fake, process.get(), RegionFilter::AllRegions, Bytes("ab"), {}, 4),
            (HitList{0x2000}));
  // The handle was opened on the fake itself; it works here because the wrapper passes handles
  // through unchanged.
  ConcurrentFake overlapped(fake);
  EXPECT_EQ(SearchRegions(overlapped, process.get(), RegionFilter::AllRegions, Bytes("ab"), {}, 4, FindPattern, 1),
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
  // The target holds five hits, three in the first region and two in the second. Cap 5 is just
  // enough, cap 4 overflows in the second region, cap 2 already in the first, and cap 0 at the
  // first hit.
  const struct {
    std::size_t cap;
    bool overflow;
    std::size_t hits;
  } cases[] = {{5, false, 5}, {6, false, 5}, {4, true, 0}, {2, true, 0}, {0, true, 0}};
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so the search has to set the flag in both
    // outcomes.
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
