// Prints how fast one ReplaceAll pass runs over a child process with 1 GiB of private memory,
// next to an in-process memcpy of the same number of bytes measured in the same run, the same
// pass with a byte-by-byte compare, the pass with whole-region copies, and the read and search
// parts alone; once for a target on normal 4 KiB pages and once for one on transparent huge
// pages, and the same search with each 1 MiB chunk read on a second thread while the one
// before it is searched; then the pass and a command of the fourteen drop-rate steps in one
// walk, each on one thread and on one worker per hardware thread, next to a memcpy done by as
// many threads. Each figure is elapsed time, the best of several runs (these machines are
// shared; the best run is the least disturbed). GB are 10^9 bytes and "x memcpy" compares the
// cost per byte with the one-thread memcpy.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "engine/FindPattern.h"
#include "engine/Passes.h"
#include "engine/Encodings.h"
#include "engine/SearchRegions.h"
#include "engine/SystemTarget.h"
#include "engine/WalkWorkers.h"

namespace {

constexpr std::size_t kTargetBytes = std::size_t{1} << 30;
constexpr int kPlantedPerCode = 1000;
constexpr int kRuns = 5;
constexpr int kTurns = 7;
const char* const kCodes[] = {"zjld", "tmsw", "kylx9", "ymbs0023"};  // "sms3" is the replacement
// The rates of the fourteen-step drop-rate command, each made 0.95.
const char* const kDropRates[] = {"0.05000", "0.10000", "0.15000", "0.20000", "0.25000", "0.30000", "0.35000",
                                  "0.40000", "0.45000", "0.5000",  "0.65000", "0.70000", "0.80000", "0.90000"};

double ElapsedSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(const std::function<void()>& work, int runs = kRuns) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const double start = ElapsedSeconds();
    work();
    best = std::min(best, ElapsedSeconds() - start);
  }
  return best;
}

std::size_t NaiveFind(const std::uint8_t* data, std::size_t n, const std::uint8_t* pattern, std::size_t m,
                      std::size_t from) {
  if (m == 0 || m > n) return engine::kNoMatch;
  for (std::size_t k = from; k + m <= n; ++k) {
    std::size_t j = 0;
    while (j < m && data[k + j] == pattern[j]) ++j;
    if (j == m) return k;
  }
  return engine::kNoMatch;
}

// The target process; it ends when its input is closed.
class Target {
 public:
  explicit Target(bool hugePages) : child_(Args(hugePages)) {
    ready_ = child_.pid() > 0 && child_.ReadUntil("ready").find("ready ") != std::string::npos;
  }
  bool ready() const { return ready_; }
  std::uint32_t id() const { return static_cast<std::uint32_t>(child_.pid()); }

 private:
  static std::vector<std::string> Args(bool hugePages) {
    std::vector<std::string> args = {bench::BesideMe("bench_replace_target"), std::to_string(kTargetBytes),
                                     hugePages ? "1" : "0", std::to_string(kPlantedPerCode)};
    for (const char* code : kCodes) args.emplace_back(code);
    return args;
  }
  bench::Child child_;
  bool ready_ = false;
};

engine::ByteString Code(const char* text) { return engine::ByteString(text, text + std::strlen(text)); }

// Reads every region an AllRegions walk reads, chunk by chunk; returns the bytes of the regions read whole.
std::size_t ReadAll(engine::TargetMemory& memory, std::uint32_t target) {
  std::size_t bytes = 0;
  engine::ScopedProcessHandle process(memory, target);
  engine::ByteString chunk(engine::kSearchChunkBytes);
  engine::ForEachRegion(memory, process.get(), engine::RegionFilter::AllRegions, [&](engine::TargetAddress start, engine::TargetAddress size) {
    for (engine::TargetAddress at = 0; at < size; at += chunk.size())
      if (!memory.ReadProcessMemory(process.get(), start + at, chunk.data(),
                                    static_cast<std::size_t>(std::min<engine::TargetAddress>(chunk.size(), size - at))))
        return;
    bytes += static_cast<std::size_t>(size);
  });
  return bytes;
}

// The same reads split between `threads` threads, chunk by chunk: the floor under any pass
// that reads the target through the kernel on that many threads.
void ReadAllOnThreads(engine::TargetMemory& memory, std::uint32_t target, unsigned threads) {
  engine::ScopedProcessHandle process(memory, target);
  std::vector<std::pair<engine::TargetAddress, std::size_t>> chunks;
  engine::ForEachRegion(memory, process.get(), engine::RegionFilter::AllRegions, [&](engine::TargetAddress start, engine::TargetAddress size) {
    for (engine::TargetAddress at = 0; at < size; at += engine::kSearchChunkBytes)
      chunks.emplace_back(start + at, static_cast<std::size_t>(std::min<engine::TargetAddress>(engine::kSearchChunkBytes, size - at)));
  });
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      engine::ByteString chunk(engine::kSearchChunkBytes);
      for (std::size_t i = next++; i < chunks.size(); i = next++)
        memory.ReadProcessMemory(process.get(), chunks[i].first, chunk.data(), chunks[i].second);
    });
  for (std::thread& worker : workers) worker.join();
}

struct Table {
  double memcpyGBs = 0;
  std::function<void()> allCoreMemcpy;
  void Row(const char* what, double seconds, std::size_t bytes, const std::string& note = "") const {
    const double gbs = static_cast<double>(bytes) / 1e9 / seconds;
    std::printf("%-48s %8.3f %8.2f %8.2fx  %s\n", what, seconds, gbs, memcpyGBs / gbs, note.c_str());
  }
};

// One target: returns false when a planted code was missed or the searches disagree.
bool MeasureTarget(bool hugePages, const Table& table, const std::vector<std::uint8_t>& inProcess) {
  Target target(hugePages);
  if (!target.ready()) {
    std::fprintf(stderr, "bench_replace: the target process did not start\n");
    return false;
  }
  engine::TargetMemory& memory = engine::SystemTargetMemory();
  const std::size_t bytes = ReadAll(memory, target.id());
  std::printf("\n%s target: %.1f MiB read per pass\n", hugePages ? "huge-page" : "4 KiB-page",
              static_cast<double>(bytes) / (1 << 20));

  // Alternating direction, so every run finds and rewrites the same codes.
  const engine::ByteString zjld = Code("zjld"), sms3 = Code("sms3");
  std::size_t hits = 0;
  bool forward = true;
  engine::VectorRecordList record;
  const double pass = Seconds([&] {
    const std::size_t before = record.All().size();
    engine::ReplaceAll(memory, target.id(), forward ? zjld : sms3, forward ? sms3 : zjld, &record);
    hits = record.All().size() - before;
    forward = !forward;
  });
  if (!forward) engine::ReplaceAll(memory, target.id(), sms3, zjld, nullptr);

  // The same search with the next chunk read while the current one is searched.
  std::size_t overlapHits = 0;
  const double overlapped = Seconds([&] {
    engine::ScopedProcessHandle process(memory, target.id());
    overlapHits = engine::SearchRegions(memory, process.get(), engine::RegionFilter::AllRegions, zjld, {},
                                        engine::kSearchChunkBytes, engine::FindPattern, engine::kSearchChunkBytes)
                      .size();
  });
  std::size_t naiveHits = 0, wholeHits = 0;
  const double naive = Seconds(
      [&] {
        engine::ScopedProcessHandle process(memory, target.id());
        naiveHits =
            engine::SearchRegions(memory, process.get(), engine::RegionFilter::AllRegions, zjld, {}, engine::kSearchChunkBytes, NaiveFind).size();
      },
      2);
  const double reads = Seconds([&] { ReadAll(memory, target.id()); });
  const engine::ByteString never = Code("\x01\x02\x03\x04");
  const double search = Seconds([&] {
    for (std::size_t at = engine::FindPattern(inProcess.data(), inProcess.size(), never.data(), never.size(), 0);
         at != engine::kNoMatch; at = engine::FindPattern(inProcess.data(), inProcess.size(), never.data(), never.size(), at + 4)) {
    }
  });

  char note[96];
  std::snprintf(note, sizeof note, "%zu hits; %.1fx faster than the naive pass", hits, naive / pass);
  table.Row("ReplaceAll pass (chunked reads, vector search)", pass, bytes, note);
  table.Row("same search, next chunk read on a second thread", overlapped, bytes,
            std::to_string(overlapHits) + " hits");
  table.Row("same pass, byte-by-byte compare", naive, bytes, std::to_string(naiveHits) + " hits");
  if (!hugePages) {
    const double whole = Seconds(
        [&] {
          engine::ScopedProcessHandle process(memory, target.id());
          wholeHits = 0;
          engine::WalkRegions(memory, process.get(), engine::RegionFilter::AllRegions, [&](engine::TargetAddress, const engine::ByteString& copy) {
            for (std::size_t at = engine::FindPattern(copy.data(), copy.size(), zjld.data(), 4, 0); at != engine::kNoMatch;
                 at = engine::FindPattern(copy.data(), copy.size(), zjld.data(), 4, at + 4))
              ++wholeHits;
          });
        },
        1);
    table.Row("same search, one fresh whole-region copy", whole, bytes, std::to_string(wholeHits) + " hits");
  }
  table.Row("  part: reads alone (process_vm_readv)", reads, bytes);
  table.Row("  part: search alone (in-process bytes)", search, inProcess.size());
  for (std::size_t chunk : {64u << 10, 1u << 20, 4u << 20}) {
    const double s = Seconds(
        [&] {
          engine::ScopedProcessHandle process(memory, target.id());
          engine::SearchRegions(memory, process.get(), engine::RegionFilter::AllRegions, zjld, {}, chunk);
        },
        3);
    std::snprintf(note, sizeof note, "  search pass with %zu KiB chunks", chunk / 1024);
    table.Row(note, s, bytes);
  }
  // One walk of a whole command against one pass, on one thread and on every core. The three
  // figures of each row are measured in turns, round after round, so a disturbance of the
  // shared machine weighs on all of them alike; each is the best of its turns.
  std::vector<engine::ReplaceStep> dropRates;
  for (const char* rate : kDropRates)
    dropRates.push_back({engine::DecimalDouble(rate), engine::DecimalDouble("0.95"), {}});
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  bool same = true;
  for (unsigned workers : {1u, cores}) {
    engine::SetWalkWorkers(workers);
    std::size_t walkHits = 0;
    double onePass = 1e30, walk = 1e30, allCore = 1e30, readsAlone = 1e30;
    for (int round = 0; round < kTurns; ++round) {
      allCore = std::min(allCore, Seconds(table.allCoreMemcpy, 1));
      readsAlone = std::min(readsAlone, Seconds([&] { ReadAllOnThreads(memory, target.id(), workers); }, 1));
      onePass = std::min(onePass, Seconds(
                                      [&] {
                                        engine::VectorRecordList list;
                                        engine::ReplaceAll(memory, target.id(), zjld, sms3, &list);
                                        walkHits = list.All().size();
                                      },
                                      1));
      engine::ReplaceAll(memory, target.id(), sms3, zjld, nullptr);  // the next turn finds them again
      walk = std::min(walk, Seconds([&] { engine::ReplaceSteps(memory, target.id(), dropRates); }, 1));
    }
    same = same && walkHits == hits;
    char what[96];
    std::snprintf(what, sizeof what, "ReplaceAll pass, %u worker%s", workers, workers == 1 ? "" : "s");
    std::snprintf(note, sizeof note, "%zu hits; %.2fx an all-core memcpy of the same turns", walkHits, onePass / allCore);
    table.Row(what, onePass, bytes, note);
    std::snprintf(what, sizeof what, "14 drop-rate steps in one walk, %u worker%s", workers, workers == 1 ? "" : "s");
    std::snprintf(note, sizeof note, "%.2fx the one-step pass", walk / onePass);
    table.Row(what, walk, bytes, note);
    std::snprintf(what, sizeof what, "  part: reads alone on %u thread%s", workers, workers == 1 ? "" : "s");
    std::snprintf(note, sizeof note, "%.2fx an all-core memcpy of the same turns", readsAlone / allCore);
    table.Row(what, readsAlone, bytes, note);
    if (workers == cores) {
      std::printf("%-48s %8.2fx  (%u threads; goal at most 1.5x)\n", "  one-step pass / all-core memcpy", onePass / allCore, cores);
      std::printf("%-48s %8.2fx\n", "  one-step pass / its reads alone", onePass / readsAlone);
      std::printf("%-48s %8.2fx  (goal at most 1.5x)\n", "  14 steps in one walk / one-step pass", walk / onePass);
    }
    if (workers == 1 && !hugePages) {
      const double passes = Seconds(
          [&] {
            for (const engine::ReplaceStep& step : dropRates) engine::ReplaceAll(memory, target.id(), step.pattern, step.replacement, nullptr);
          },
          1);
      std::snprintf(note, sizeof note, "%.2fx the one-step pass", passes / onePass);
      table.Row("14 drop-rate steps as 14 passes, 1 worker", passes, bytes, note);
    }
  }
  engine::SetWalkWorkers(0);
  // Random bytes may hold a stray copy of a 4-byte code; the planted ones must all be found.
  return same && hits >= static_cast<std::size_t>(kPlantedPerCode) && naiveHits == hits && overlapHits == hits &&
         (hugePages || wholeHits == naiveHits);
}

}  // namespace

int main() {
  // In-process memcpy of as many bytes, source and destination already touched.
  std::vector<std::uint8_t> source(kTargetBytes), destination(kTargetBytes), piece(engine::kSearchChunkBytes);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  std::memcpy(destination.data(), source.data(), source.size());
  const double copy = Seconds([&] { std::memcpy(destination.data(), source.data(), source.size()); });
  const double pieces = Seconds([&] {
    for (std::size_t at = 0; at < source.size(); at += piece.size())
      std::memcpy(piece.data(), source.data() + at, std::min(piece.size(), source.size() - at));
  });
  // The same copy split between one thread per hardware thread.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  Table table;
  table.allCoreMemcpy = [&] {
    std::vector<std::thread> threads;
    const std::size_t share = (source.size() + cores - 1) / cores;
    for (unsigned t = 0; t < cores; ++t) {
      const std::size_t at = std::min(source.size(), t * share);
      const std::size_t count = std::min(share, source.size() - at);
      threads.emplace_back([&, at, count] { std::memcpy(destination.data() + at, source.data() + at, count); });
    }
    for (std::thread& thread : threads) thread.join();
  };
  const double allCore = Seconds(table.allCoreMemcpy);
  table.memcpyGBs = static_cast<double>(source.size()) / 1e9 / copy;

  std::printf("1 GiB private block in a child process, %d copies each of %zu codes planted in random bytes;\n"
              "search chunk %zu KiB; best of up to %d runs, elapsed seconds\n\n",
              kPlantedPerCode, std::size(kCodes), engine::kSearchChunkBytes / 1024, kRuns);
  std::printf("%-48s %8s %8s %9s\n", "", "seconds", "GB/s", "x memcpy");
  table.Row("memcpy, in-process, 1 GiB to 1 GiB", copy, source.size());
  table.Row("memcpy, in-process, into one reused chunk", pieces, source.size());
  table.Row("memcpy, in-process, 1 GiB, every core", allCore, source.size(), std::to_string(cores) + " threads");
  const bool small = MeasureTarget(false, table, source);
  const bool huge = MeasureTarget(true, table, source);
  return small && huge ? 0 : 1;
}
