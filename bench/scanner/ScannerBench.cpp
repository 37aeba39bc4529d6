// Prints how the scanner's first Int32 search (about 1,000 hits and about 10 M hits) and the
// next search of the 10 M candidates compare with scanmem on the same child process holding
// 1 GiB of private memory, measured in the same run: wall seconds (best of three for ours,
// one run of scanmem, which is much slower), the ratio scanmem / ours, the hits each found
// and the peak memory each needed (ours: the growth of this process's peak resident set
// during the pass; scanmem: its own peak resident set). Then the unknown-value search and the
// compares (scanmem's snapshot followed by >, <, !=, =) and a compare of the about 1,000
// survivors of one: ours on the 1 GiB child beside memcpy of the same gibibyte, then ours and
// scanmem on a 64 MiB child of the same kind (scanmem's compares would take hours on 1 GiB).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "engine/Encodings.h"
#include "engine/SystemTarget.h"
#include "engine/WalkWorkers.h"
#include "scanner/ComparePasses.h"
#include "scanner/ScanPasses.h"
#include "scanner/ValueRecord.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kTargetBytes = std::size_t{1} << 30;
constexpr std::uint32_t kRareValue = 0x13572468;
constexpr std::uint32_t kCommonValue = 0x2468ACE0;
constexpr std::size_t kRareCount = 1000;
constexpr std::size_t kCommonStride = 108;  // about 10 M places in 1 GiB

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long StatusKib(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field) + 1, nullptr, 10);
  return 0;
}

// Peak resident set reset to the current one (Linux 4.0 and later).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

using bench::Child;

// Seconds memcpy takes for `bytes` bytes, through two buffers larger than any cache but far
// smaller than the bytes (the bench's own peak stays small).
double MemcpySeconds(std::size_t bytes) {
  constexpr std::size_t kBuffer = std::size_t{64} << 20;
  std::vector<char> from(kBuffer, 1), to(kBuffer, 0);
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t done = 0; done < bytes; done += kBuffer) std::memcpy(to.data(), from.data(), kBuffer);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    from[run] = to[run + 1];
  }
  return best;
}

struct Figures {
  double seconds = 0;
  std::size_t hits = 0;
  double peakMib = 0;
};

std::size_t MatchesIn(const std::string& text) {
  const std::size_t at = text.rfind("we currently have ");
  return at == std::string::npos ? 0 : std::strtoull(text.c_str() + at + 18, nullptr, 10);
}

void Row(const char* name, const Figures& ours, const Figures& theirs) {
  std::printf("%-34s %9.3f %10.3f %8.1fx %10zu %10zu %10.1f %10.1f\n", name, ours.seconds, theirs.seconds,
              theirs.seconds / ours.seconds, ours.hits, theirs.hits, ours.peakMib, theirs.peakMib);
}

constexpr std::size_t kCompareBytes = std::size_t{64} << 20;
// The stores as the program makes them: past their memory budget, blocks go to a file.
const scanner::StoreSpill kProgramStore{scanner::kStoreMemoryBytes, {}};
constexpr std::size_t kMoved = 1000;

struct Line {
  std::string name;
  Figures ours{}, theirs{};
};

// The time of one pass and the growth of this process's peak resident set during it.
void Measured(Figures& f, const std::function<std::size_t()>& pass) {
  ResetPeak();
  const long before = StatusKib(0, "VmRSS:");
  const auto start = Clock::now();
  f.hits = pass();
  f.seconds = Since(start);
  f.peakMib = (StatusKib(0, "VmHWM:") - before) / 1024.0;
}

// An unknown-value search followed by each compare, the values moved in between, and a
// compare of the survivors of "!=" after one more move; with scanmem's snapshot and compare
// beside each when asked.
std::vector<Line> CompareRounds(Child& target, bool withScanmem) {
  const auto pid = static_cast<std::uint32_t>(target.pid());
  engine::TargetMemory& memory = engine::SystemTargetMemory();
  const scanner::AddressRange all{0, ~scanner::StoredAddress{0}};
  const auto move = [&](long delta) {
    target.Send("move " + std::to_string(kMoved) + " " + std::to_string(delta));
    target.ReadUntil("moved");
  };
  struct Compare {
    const char* name;
    const char* op;
    scanner::SearchMode mode;
    long delta;
  } compares[] = {{"compare >, all addresses", ">", scanner::SearchMode::Increased, 1},
                  {"compare <, all addresses", "<", scanner::SearchMode::Decreased, -1},
                  {"compare =, all addresses", "=", scanner::SearchMode::Unchanged, 1},
                  {"compare !=, all addresses", "!=", scanner::SearchMode::Changed, 1}};
  scanner::ScanLimits unlimited;
  unlimited.cap = ~std::size_t{0};  // "=" keeps nearly every address, as scanmem does
  std::unique_ptr<Child> scanmem;
  const auto theirs = [&](Figures& f, const std::string& command) {
    if (!scanmem) return;
    const auto start = Clock::now();
    scanmem->Send(command);
    f.hits = MatchesIn(scanmem->ReadUntil("matches"));
    f.seconds = Since(start);
    f.peakMib = StatusKib(scanmem->pid(), "VmHWM:") / 1024.0;
  };
  if (withScanmem) {
    scanmem = std::make_unique<Child>(std::vector<std::string>{"scanmem", "-p", std::to_string(pid)});
    scanmem->Send("option scan_data_type int32");
    scanmem->Send("option region_scan_level 2");
  }
  std::vector<Line> lines;
  std::shared_ptr<scanner::ResultStore> survivors;
  for (const Compare& c : compares) {
    Line record{std::string("unknown value before ") + c.op}, compare{c.name};
    std::unique_ptr<scanner::ValueRecord> values;
    Measured(record.ours, [&] {
      values = scanner::ValueRecord::Create(scanner::ValueType::Int32, "");
      scanner::RecordScan(memory, pid, all, {}, *values);
      return static_cast<std::size_t>(values->size());
    });
    if (scanmem) {
      scanmem->Send("reset");
      scanmem->ReadUntil("suitable regions");
    }
    theirs(record.theirs, "snapshot");
    move(c.delta);
    Measured(compare.ours, [&] {
      auto kept = std::make_shared<scanner::ResultStore>(4, kProgramStore);
      scanner::CompareRecord(memory, pid, *values, scanner::Comparison{scanner::ValueType::Int32, c.mode}, all, unlimited, *kept);
      const std::size_t n = kept->size();
      if (c.mode == scanner::SearchMode::Changed) survivors = std::move(kept);
      return n;
    });
    theirs(compare.theirs, c.op);
    values.reset();
    lines.push_back(record);
    lines.push_back(compare);
  }
  move(1);
  Line next{"compare > of the != survivors"};
  Measured(next.ours, [&] {
    scanner::ResultStore kept(4, kProgramStore);
    scanner::CompareStore(memory, pid, *survivors, scanner::Comparison{scanner::ValueType::Int32, scanner::SearchMode::Increased},
                          all, {}, kept);
    return kept.size();
  });
  theirs(next.theirs, ">");
  lines.push_back(next);
  if (scanmem) scanmem->Send("exit");
  return lines;
}


// Seconds of a memcpy of `bytes` on every core: each thread copies its share through
// buffers of its own.
double AllCoreMemcpySeconds(std::size_t bytes) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t buffer = std::size_t{16} << 20;
  std::vector<std::vector<char>> from(cores, std::vector<char>(buffer, 1)), to(cores, std::vector<char>(buffer, 0));
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < cores; ++t)
      threads.emplace_back([&, t] {
        for (std::size_t done = t * buffer; done < bytes; done += cores * buffer)
          std::memcpy(to[t].data(), from[t].data(), buffer);
      });
    for (std::thread& thread : threads) thread.join();
    best = std::min(best, Since(start));
  }
  return best;
}

// The target's block as it is now, read in one piece by this process.
std::vector<std::uint8_t> Snapshot(engine::TargetMemory& memory, std::uint32_t pid, engine::TargetAddress base,
                                   std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  engine::ScopedProcessHandle process(memory, pid);
  if (!memory.ReadProcessMemory(process.get(), base, bytes.data(), size)) bytes.clear();
  return bytes;
}

std::uint32_t At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// Whether a store holds exactly the offsets `keep` says of the block, in order, with their values now.
bool SameAsPlainLoop(const scanner::ResultStore& store, engine::TargetAddress base, const std::vector<std::uint8_t>& now,
                     const std::function<bool(std::size_t offset)>& keep) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::vector<scanner::StoredAddress> addresses(kPiece);
  std::vector<std::uint8_t> values(4 * kPiece);
  std::size_t next = 0;
  for (std::size_t offset = 0; offset + 4 <= now.size(); offset += 4) {
    if (!keep(offset)) continue;
    if (next % kPiece == 0) {
      const std::size_t n = std::min(kPiece, store.size() - std::min(store.size(), next));
      if (n == 0 || !store.Copy(next, n, addresses.data(), values.data())) return false;
    }
    const std::size_t k = next % kPiece;
    if (addresses[k] != base + offset || std::memcmp(values.data() + 4 * k, now.data() + offset, 4) != 0) return false;
    ++next;
  }
  return next == store.size();
}

// The road players take to a value they cannot see, on the 1 GiB child: the unknown value,
// 数值未变动, then 1,000 values moved and the planted one raised, 数值改变了; each beside an
// all-core memcpy of the gibibyte and the exact first search on the same workers, with the
// growth of this process's peak resident set, and the survivors checked against a plain loop.
bool Road(Child& target, const std::string& ready) {
  unsigned long long base = 0, size = 0;
  std::sscanf(ready.c_str() + ready.find("ready"), "ready %llu %llu", &base, &size);
  const auto pid = static_cast<std::uint32_t>(target.pid());
  engine::TargetMemory& memory = engine::SystemTargetMemory();
  const scanner::AddressRange block{static_cast<scanner::StoredAddress>(base - 1), static_cast<scanner::StoredAddress>(base + size)};
  const engine::TargetAddress planted = base + size - 4096;

  const double allCore = AllCoreMemcpySeconds(static_cast<std::size_t>(size));
  Figures exact;
  Measured(exact, [&] {
    scanner::ResultStore hits(0, kProgramStore);
    scanner::FirstScan(memory, pid, engine::Int32Bytes(static_cast<std::int32_t>(kRareValue)), block, {}, hits);
    return hits.size();
  });
  std::vector<std::uint8_t> before = Snapshot(memory, pid, base, size);
  Figures unknown, same, changed;
  auto record = scanner::ValueRecord::Create(scanner::ValueType::Int32, "");
  Measured(unknown, [&] {
    scanner::RecordScan(memory, pid, block, {}, *record);
    return static_cast<std::size_t>(record->size());
  });
  auto unchanged = std::make_unique<scanner::ResultStore>(4, kProgramStore);
  Measured(same, [&] {
    scanner::CompareRecord(memory, pid, *record, {scanner::ValueType::Int32, scanner::SearchMode::Unchanged}, block, {},
                           *unchanged);
    return unchanged->size();
  });
  record.reset();
  const std::vector<std::uint8_t> middle = Snapshot(memory, pid, base, size);
  bool plain = SameAsPlainLoop(*unchanged, base, middle,
                               [&](std::size_t o) { return At(before, o) == At(middle, o); });
  before = {};
  target.Send("move " + std::to_string(kMoved) + " 1");
  target.ReadUntil("moved");
  {
    engine::ScopedProcessHandle process(memory, pid);
    const std::uint32_t raised = At(middle, planted - base) + 1;
    memory.WriteProcessMemory(process.get(), planted, &raised, 4);
  }
  auto moved = std::make_unique<scanner::ResultStore>(4, kProgramStore);
  Measured(changed, [&] {
    scanner::CompareStore(memory, pid, *unchanged, {scanner::ValueType::Int32, scanner::SearchMode::Changed}, block, {},
                          *moved);
    return moved->size();
  });
  const std::vector<std::uint8_t> after = Snapshot(memory, pid, base, size);
  plain = plain && SameAsPlainLoop(*moved, base, after, [&](std::size_t o) { return At(middle, o) != At(after, o); });
  bool found = false;
  for (std::size_t i = 0; i < moved->size() && !found; ++i) found = (*moved)[i] == planted;

  std::printf("\nThe unknown-value road on the 1 GiB child, on %u workers (same run)\n", engine::WalkWorkers());
  std::printf("%-34s %9s %12s %10s %12s %10s\n", "pass", "seconds", "/all-core", "/exact", "survivors", "peak +MiB");
  const auto row = [&](const char* name, const Figures& f) {
    std::printf("%-34s %9.3f %11.2fx %9.2fx %12zu %10.1f\n", name, f.seconds, f.seconds / allCore,
                f.seconds / exact.seconds, f.hits, f.peakMib);
  };
  row("exact first search (~1,000 hits)", exact);
  row("unknown value", unknown);
  row("数值未变动", same);
  row("1,000 moved, 数值改变了", changed);
  const double worst = std::max({unknown.seconds, same.seconds, changed.seconds}) / exact.seconds;
  const double peak = std::max({unknown.peakMib, same.peakMib, changed.peakMib});
  std::printf("all-core memcpy of the gibibyte: %.3f s\n", allCore);
  std::printf("goals: each pass <= 3x the exact first search: %s (worst %.2fx); peak growth <= 64 MiB: %s (%.1f MiB);"
              " the planted value found: %s; survivors equal to a plain loop's: %s\n",
              worst <= 3 ? "met" : "missed", worst, peak <= 64 ? "met" : "missed", peak, found ? "yes" : "NO",
              plain ? "yes" : "NO");
  return found && plain;
}

}  // namespace

int main(int argc, char** argv) {
  // "road [workers]": only the unknown-value road on the 1 GiB child, without scanmem.
  const bool roadOnly = argc > 1 && std::strcmp(argv[1], "road") == 0;
  if (roadOnly && argc > 2) engine::SetWalkWorkers(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));

  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // rows show as they are measured, even into a file
  Child target({bench::BesideMe("bench_scanner_target"), std::to_string(kTargetBytes), std::to_string(kRareValue),
                std::to_string(kRareCount), std::to_string(kCommonValue), std::to_string(kCommonStride)});
  const std::string ready = target.ReadUntil("ready");
  if (ready.find("ready") == std::string::npos) {
    std::fprintf(stderr, "the target did not start\n");
    return 1;
  }
  if (roadOnly) return Road(target, ready) ? 0 : 1;
  const auto pid = static_cast<std::uint32_t>(target.pid());
  engine::TargetMemory& memory = engine::SystemTargetMemory();
  const scanner::AddressRange all{0, ~scanner::StoredAddress{0}};

  const auto value = [](std::uint32_t v) { return engine::Int32Bytes(static_cast<std::int32_t>(v)); };
  const auto ours = [&](const std::function<std::size_t()> pass) {
    Figures f;
    f.seconds = 1e30;
    for (int run = 0; run < 3; ++run) {
      ResetPeak();
      const long before = StatusKib(0, "VmRSS:");
      const auto start = Clock::now();
      f.hits = pass();
      f.seconds = std::min(f.seconds, Since(start));
      f.peakMib = std::max(f.peakMib, (StatusKib(0, "VmHWM:") - before) / 1024.0);
    }
    return f;
  };
  const auto first = [&](std::uint32_t v, std::unique_ptr<scanner::ResultStore>* keep) {
    return ours([&, v, keep] {
      auto store = std::make_unique<scanner::ResultStore>();
      scanner::FirstScan(memory, pid, value(v), all, {}, *store);
      const std::size_t n = store->size();
      if (keep) *keep = std::move(store);
      return n;
    });
  };
  std::unique_ptr<scanner::ResultStore> common;
  const Figures oursRare = first(kRareValue, nullptr);
  const Figures oursCommon = first(kCommonValue, &common);
  const Figures oursNext = ours([&] {
    scanner::ResultStore kept;
    scanner::NextScan(memory, pid, *common, value(kCommonValue), all, {}, kept);
    return kept.size();
  });

  // scanmem: one session per value; the common value's session goes on with the next scan.
  const auto theirs = [&](std::uint32_t v, Figures* next) {
    Figures f;
    Child scanmem({"scanmem", "-p", std::to_string(pid)});
    scanmem.Send("option scan_data_type int32");
    scanmem.Send("option region_scan_level 2");
    scanmem.Send("reset");
    scanmem.ReadUntil("suitable regions");
    auto start = Clock::now();
    scanmem.Send(std::to_string(static_cast<std::int32_t>(v)));
    f.hits = MatchesIn(scanmem.ReadUntil("matches"));
    f.seconds = Since(start);
    f.peakMib = StatusKib(scanmem.pid(), "VmHWM:") / 1024.0;
    if (next) {
      start = Clock::now();
      scanmem.Send(std::to_string(static_cast<std::int32_t>(v)));
      next->hits = MatchesIn(scanmem.ReadUntil("matches"));
      next->seconds = Since(start);
      next->peakMib = StatusKib(scanmem.pid(), "VmHWM:") / 1024.0;
    }
    scanmem.Send("exit");
    return f;
  };
  Figures theirsNext;
  const Figures theirsRare = theirs(kRareValue, nullptr);
  const Figures theirsCommon = theirs(kCommonValue, &theirsNext);

  std::printf("Int32 search of a child with 1 GiB of private memory (scanner vs scanmem, same run)\n");
  std::printf("%-34s %9s %10s %9s %10s %10s %10s %10s\n", "pass", "ours s", "scanmem s", "ratio", "our hits",
              "their hits", "our MiB", "their MiB");
  Row("first search, ~1,000 hits", oursRare, theirsRare);
  Row("first search, ~10 M hits", oursCommon, theirsCommon);
  Row("next search of the ~10 M", oursNext, theirsNext);
  std::printf("our MiB: growth of this process's peak resident set during the pass (the store is %zu bytes"
              " per hit); their MiB: scanmem's peak resident set\n",
              sizeof(scanner::StoredAddress));

  // --- unknown value and compares -------------------------------------------------------------
  // Ours on the 1 GiB child, then ours and scanmem on a smaller child of the same kind: scanmem
  // compares through ptrace, eight bytes a call, so one compare of 1 GiB takes it over twenty
  // minutes, and the four would not end in a run of this benchmark.
  const std::vector<Line> whole = CompareRounds(target, false);
  Child small({bench::BesideMe("bench_scanner_target"), std::to_string(kCompareBytes), std::to_string(kRareValue),
               std::to_string(kRareCount), std::to_string(kCommonValue), std::to_string(kCommonStride)});
  if (small.ReadUntil("ready").find("ready") == std::string::npos) {
    std::fprintf(stderr, "the smaller target did not start\n");
    return 1;
  }
  const std::vector<Line> beside = CompareRounds(small, true);

  const double copy = MemcpySeconds(kTargetBytes);
  std::printf("\nInt32 unknown value and compares, %zu places moved before each compare (same run)\n", kMoved);
  std::printf("%-34s %9s %9s %10s %10s\n", "1 GiB child, ours alone", "ours s", "/memcpy", "our hits", "our MiB");
  for (const Line& l : whole)
    std::printf("%-34s %9.4f %9.2f %10zu %10.1f\n", l.name.c_str(), l.ours.seconds, l.ours.seconds / copy, l.ours.hits,
                l.ours.peakMib);
  std::printf("memcpy of 1 GiB in this process: %.3f s\n\n", copy);
  const double smallCopy = MemcpySeconds(kCompareBytes);
  std::printf("%-34s %9s %9s %10s %9s %10s %10s %10s %10s\n", "64 MiB child, ours and scanmem", "ours s", "/memcpy",
              "scanmem s", "ratio", "our hits", "their hits", "our MiB", "their MiB");
  for (const Line& l : beside)
    std::printf("%-34s %9.4f %9.2f %10.3f %8.1fx %10zu %10zu %10.1f %10.1f\n", l.name.c_str(), l.ours.seconds,
                l.ours.seconds / smallCopy, l.theirs.seconds, l.theirs.seconds / l.ours.seconds, l.ours.hits,
                l.theirs.hits, l.ours.peakMib, l.theirs.peakMib);
  std::printf("memcpy of 64 MiB in this process: %.4f s\n", smallCopy);
  std::printf("ours: aligned four-byte values (the type's own alignment); scanmem: every byte offset, so a moved value"
              " also moves the unaligned values that overlap it. our MiB: growth of this process's peak resident set"
              " (the record of an unknown value lives in a temporary file, survivors past %zu MiB in the store's)\n",
              scanner::kStoreMemoryBytes >> 20);
  return Road(target, ready) ? 0 : 1;
}
