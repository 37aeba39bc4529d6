#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Passes.h"
#include "engine/WalkWorkers.h"
#include "engine/testing/FakeTargetMemory.h"
#include "scanner/ComparePasses.h"
#include "scanner/ScanPasses.h"

// The scanner's passes against plain loops written from what each promises, on random
// layouts: gaps, regions that are not private, reads that fail, regions that shrink or fail
// between two searches, chunks and stretches cut at odd sizes, and small caps. A list is
// "capped" when more than the cap would pass; the first `cap` are kept.
namespace scanner {
namespace {

using engine::ByteString;
using engine::TargetAddress;
constexpr std::uint32_t kHost = 7;

// (address, value as read) in the order a pass keeps them.
using Kept = std::vector<std::pair<TargetAddress, ByteString>>;

struct Expected {
  Kept kept;
  bool capped = false;
};

Expected Cap(Kept all, std::size_t cap) {
  Expected e;
  e.capped = all.size() > cap;
  if (e.capped) all.resize(cap);
  e.kept = std::move(all);
  return e;
}

class Workers {
 public:
  Workers(engine::FakeTargetMemory& fake, unsigned workers) {
    fake.concurrentReads = workers > 1;
    engine::SetWalkWorkers(workers);
  }
  ~Workers() { engine::SetWalkWorkers(0); }
};

bool Searched(const engine::FakeRegion& r) { return r.Type == engine::RegionType::Private; }
bool ReadWhole(const engine::FakeRegion& r) { return !r.readFails && r.unreadableAt == engine::FakeRegion::kNone; }

// One value read alone: zeros when it cannot be read.
ByteString ReadAlone(engine::FakeTargetMemory& fake, TargetAddress a, std::size_t w) {
  ByteString v(w);
  engine::ScopedProcessHandle process(fake, kHost);
  if (!fake.ReadProcessMemory(process.get(), a, v.data(), w)) std::fill(v.begin(), v.end(), 0);
  return v;
}

std::int64_t Signed(const ByteString& v) {
  std::int64_t x = 0;
  std::memcpy(&x, v.data(), v.size());
  const int shift = 64 - 8 * static_cast<int>(v.size());
  return shift == 0 ? x : static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << shift) >> shift;
}

// The comparisons of the number types, from their names.
bool PlainKeeps(const Comparison& c, const ByteString& old, const ByteString& now) {
  const std::int64_t o = old.empty() ? 0 : Signed(old), n = Signed(now);
  switch (c.mode) {
    case SearchMode::Exact:
    case SearchMode::Between: return c.low <= n && n <= c.high;
    case SearchMode::Increased: return n > o;
    case SearchMode::Decreased: return n < o;
    case SearchMode::Changed: return old != now;
    case SearchMode::Unchanged: return old == now;
    case SearchMode::Unknown: return true;
  }
  return false;
}

// Every aligned value of the private regions inside the range, a region's values only when
// each of them can be read (bytes outside every value are never read).
Kept PlainValues(const engine::FakeProcess& p, const AddressRange& range, std::size_t w) {
  Kept all;
  for (const engine::FakeRegion& r : p.regions) {
    if (!Searched(r)) continue;
    Kept run;
    bool whole = !r.readFails;
    for (TargetAddress a = (r.start + w - 1) / w * w; a + w <= r.end(); a += w) {
      if (!range.Contains(a)) continue;
      const std::size_t at = a - r.start;
      whole = whole && (r.unreadableAt == engine::FakeRegion::kNone || r.unreadableAt < at || r.unreadableAt >= at + w);
      run.emplace_back(a, ByteString(r.bytes.begin() + at, r.bytes.begin() + at + w));
    }
    if (whole) all.insert(all.end(), run.begin(), run.end());
  }
  return all;
}

Kept PlainFirstScan(const engine::FakeProcess& p, const ByteString& pattern, const AddressRange& range) {
  Kept all;
  for (const engine::FakeRegion& r : p.regions) {
    if (!Searched(r) || !ReadWhole(r)) continue;
    for (std::size_t k = 0; k + pattern.size() <= r.bytes.size();) {
      if (std::equal(pattern.begin(), pattern.end(), r.bytes.begin() + k)) {
        if (range.Contains(r.start + k)) all.emplace_back(r.start + k, ByteString{});
        k += pattern.size();
      } else {
        ++k;
      }
    }
  }
  return all;
}

// What a next search keeps of `old`: each address in range read alone now and compared.
Kept PlainNext(engine::FakeTargetMemory& fake, const Kept& old, const Comparison& c, const AddressRange& range) {
  Kept all;
  for (const auto& [a, value] : old) {
    if (!range.Contains(a)) continue;
    ByteString now = ReadAlone(fake, a, value.size());
    if (PlainKeeps(c, value, now)) all.emplace_back(a, std::move(now));
  }
  return all;
}

Kept FromStore(const ResultStore& store) {
  Kept out;
  for (std::size_t i = 0; i < store.size(); ++i) {
    out.emplace_back(store[i], store.ValueAt(i));
  }
  return out;
}

Kept FromRecord(const ValueRecord& record) {
  Kept out;
  const std::size_t w = record.width();
  for (const ValueRecord::Span& span : record.spans()) {
    ByteString values(span.count * w);
    EXPECT_TRUE(record.Read(span, 0, span.count, values.data()));
    for (std::uint64_t i = 0; i < span.count; ++i)
      out.emplace_back(span.start + i * w, ByteString(values.begin() + i * w, values.begin() + (i + 1) * w));
  }
  return out;
}

void ExpectSame(ScanEnd end, const ResultStore& got, const Expected& want, const std::string& label) {
  EXPECT_EQ(end, want.capped ? ScanEnd::Capped : ScanEnd::Done) << label;
  EXPECT_EQ(FromStore(got), want.kept) << label;
}

// Values from a small set, so every comparison keeps some and drops some.
void Fill(std::mt19937& random, ByteString& bytes) {
  for (auto& b : bytes) b = random() % 4 == 0 ? static_cast<std::uint8_t>(random() % 3) : 0;
}

void BuildLayout(std::mt19937& random, engine::FakeProcess& p) {
  TargetAddress at = 0x10000 + random() % 8;
  for (int i = 0, n = 1 + static_cast<int>(random() % 8); i < n; ++i) {
    ByteString bytes(1 + random() % 700);
    Fill(random, bytes);
    engine::FakeRegion& r = p.AddRegion(at, std::move(bytes), engine::Protect::ReadWrite,
                                        random() % 7 == 0 ? engine::RegionType::Mapped : engine::RegionType::Private);
    if (random() % 6 == 0) r.unreadableAt = random() % r.bytes.size();
    if (random() % 9 == 0) r.readFails = true;
    at = r.end() + (random() % 3 == 0 ? 0 : random() % 300);
  }
}

// Between two searches: values change, and regions shrink, fail or lose a byte.
void Disturb(std::mt19937& random, engine::FakeProcess& p) {
  for (engine::FakeRegion& r : p.regions) {
    for (auto& b : r.bytes)
      if (random() % 8 == 0) b = static_cast<std::uint8_t>(random() % 3);
    if (random() % 8 == 0 && r.bytes.size() > 1) r.bytes.resize(1 + random() % (r.bytes.size() - 1));
    if (random() % 10 == 0) r.readFails = !r.readFails;
    if (random() % 8 == 0) r.unreadableAt = random() % r.bytes.size();
  }
}

AddressRange RandomRange(std::mt19937& random, const engine::FakeProcess& p) {
  if (random() % 2) return {0, HexToAddress(kDefaultEndAddress)};
  const TargetAddress lo = p.regions.front().start, hi = p.regions.back().end();
  return {static_cast<StoredAddress>(lo + random() % (hi - lo + 1)) - 1,
          static_cast<StoredAddress>(hi - random() % (hi - lo + 1)) + 1};
}

TEST(PassDefinitionTest, RandomLayoutsGiveEachPassItsDefinitionsResult) {
  const ValueType types[] = {ValueType::Int16, ValueType::Int32, ValueType::Int64};
  const SearchMode nextModes[] = {SearchMode::Unchanged, SearchMode::Changed, SearchMode::Increased,
                                  SearchMode::Decreased, SearchMode::Between};
  std::mt19937 random(31);
  int cappedCases = 0;
  for (int round = 0; round < 160; ++round) {
    engine::FakeTargetMemory fake(64);
    engine::FakeProcess& p = fake.AddProcess(kHost);
    BuildLayout(random, p);
    const ValueType type = types[round % 3];
    const std::size_t w = ValueWidth(type);
    const AddressRange range = RandomRange(random, p);
    const std::size_t cap = random() % 3 == 0 ? 1 + random() % 40 : kDefaultResultCap;
    const std::size_t chunkBytes[] = {1, 7, 64, kScanChunkBytes};
    const std::size_t stretches[] = {5, 333, kScanStretchBytes};
    ScanLimits limits{nullptr, cap, chunkBytes[random() % 4], stretches[random() % 3], 1 + random() % 50};
    const unsigned workers = round % 2 ? 4 : 1;
    const Workers use(fake, workers);
    const std::string label = "round " + std::to_string(round) + " cap " + std::to_string(cap) + " chunk " +
                              std::to_string(limits.chunkBytes) + " workers " + std::to_string(workers);

    // The exact first search of a byte pattern.
    const ByteString pattern = round % 4 == 0 ? ByteString{0, 0} : ByteString(1 + random() % 3, 1);
    ResultStore hits;
    ExpectSame(FirstScan(fake, kHost, pattern, range, limits, hits), hits,
               Cap(PlainFirstScan(p, pattern, range), cap), label + " first scan");

    // A span first search.
    const Comparison span = MakeComparison(type, SearchMode::Between, "0", std::to_string(random() % 3));
    ResultStore inSpan(w);
    Kept spanAll;
    for (auto& [a, v] : PlainValues(p, range, w))
      if (PlainKeeps(span, {}, v)) spanAll.emplace_back(a, v);
    const Expected spanWant = Cap(spanAll, cap);
    ExpectSame(FirstCompareScan(fake, kHost, span, range, limits, inSpan), inSpan, spanWant,
               label + " between first");
    cappedCases += spanWant.capped;

    // An unknown value, then two compares with the memory disturbed before each.
    auto record = ValueRecord::Create(type, {});
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(RecordScan(fake, kHost, range, limits, *record), ScanEnd::Done) << label;
    const Kept recorded = FromRecord(*record);
    ASSERT_EQ(recorded, PlainValues(p, range, w)) << label << " record";
    EXPECT_EQ(record->size(), recorded.size());

    Disturb(random, p);
    const AddressRange nextRange = random() % 3 ? range : RandomRange(random, p);
    const Comparison first = MakeComparison(type, nextModes[random() % 5], "0", "1");
    ResultStore after(w);
    const Expected firstWant = Cap(PlainNext(fake, recorded, first, nextRange), cap);
    ExpectSame(CompareRecord(fake, kHost, *record, first, nextRange, limits, after), after, firstWant,
               label + " compare record");
    cappedCases += firstWant.capped;

    Disturb(random, p);
    const Comparison second = MakeComparison(type, nextModes[random() % 5], "1", "2");
    ResultStore again(w);
    ExpectSame(CompareStore(fake, kHost, after, second, range, limits, again), again,
               Cap(PlainNext(fake, FromStore(after), second, range), cap), label + " compare store");
    EXPECT_EQ(fake.OpenHandles(), 0);
  }
  EXPECT_GT(cappedCases, 10);
}

// One region of 1,024 values of 7 with one byte unreadable since the unknown value: only the
// value holding that byte reads as zero.
TEST(PassDefinitionTest, AnUnreadableValueIsZeroAloneInACompareAfterAnUnknownValue) {
  engine::FakeTargetMemory fake(64);
  engine::FakeProcess& p = fake.AddProcess(kHost);
  ByteString sevens(4096);
  for (std::size_t i = 0; i < sevens.size(); i += 4) sevens[i] = 7;
  p.AddRegion(0x10000, sevens);
  const AddressRange all{0, HexToAddress(kDefaultEndAddress)};
  auto record = ValueRecord::Create(ValueType::Int32, {});
  ASSERT_EQ(RecordScan(fake, kHost, all, {}, *record), ScanEnd::Done);
  p.regions[0].unreadableAt = 2001;
  ResultStore same(4), changed(4);
  EXPECT_EQ(CompareRecord(fake, kHost, *record, {ValueType::Int32, SearchMode::Unchanged}, all, {}, same), ScanEnd::Done);
  EXPECT_EQ(same.size(), 1023u);
  EXPECT_EQ(same.ValueAt(1022), (ByteString{7, 0, 0, 0}));
  EXPECT_EQ(CompareRecord(fake, kHost, *record, {ValueType::Int32, SearchMode::Changed}, all, {}, changed), ScanEnd::Done);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], 0x10000u + 2000);
  EXPECT_EQ(changed.ValueAt(0), ByteString(4, 0));
  // A region shrunk since: the values past its new end read as zeros, the rest as they are.
  p.regions[0].unreadableAt = engine::FakeRegion::kNone;
  p.regions[0].bytes.resize(1024);
  ResultStore shrunk(4);
  EXPECT_EQ(CompareRecord(fake, kHost, *record, {ValueType::Int32, SearchMode::Unchanged}, all, {}, shrunk), ScanEnd::Done);
  EXPECT_EQ(shrunk.size(), 256u);
}

// The cap reached in a run: the first values are kept; and a region whose read fails after
// the cap was reached in it gives nothing, so the search goes on past it.
TEST(PassDefinitionTest, TheCapKeepsTheFirstHitsOfRegionsReadWhole) {
  engine::FakeTargetMemory fake(64);
  engine::FakeProcess& p = fake.AddProcess(kHost);
  p.AddRegion(0x10000, ByteString(16, 0));
  const AddressRange all{0, HexToAddress(kDefaultEndAddress)};
  ResultStore two(4);
  EXPECT_EQ(FirstCompareScan(fake, kHost, MakeComparison(ValueType::Int32, SearchMode::Between, "0", "0"), all,
                             {nullptr, 2}, two),
            ScanEnd::Capped);
  EXPECT_EQ(FromStore(two), (Kept{{0x10000, ByteString(4, 0)}, {0x10004, ByteString(4, 0)}}));

  for (unsigned workers : {1u, 4u}) {
    const Workers use(fake, workers);
    p.regions.clear();
    p.AddRegion(0x10000, ByteString(64, 0)).unreadableAt = 60;
    p.AddRegion(0x20000, ByteString(12, 0));
    ResultStore first;
    EXPECT_EQ(FirstScan(fake, kHost, {0, 0, 0, 0}, all, {nullptr, 4, 16, 16}, first), ScanEnd::Done);
    EXPECT_EQ(FromStore(first), (Kept{{0x20000, {}}, {0x20004, {}}, {0x20008, {}}}));
    ResultStore span(4);
    EXPECT_EQ(FirstCompareScan(fake, kHost, MakeComparison(ValueType::Int32, SearchMode::Between, "0", "0"), all,
                               {nullptr, 4, 16, 16}, span),
              ScanEnd::Done);
    EXPECT_EQ(span.size(), 3u);
  }
}

}  // namespace
}  // namespace scanner
