// Prints what the walk's workers give on Windows (and under Wine, where every read of another
// process goes through the Wine server): a one-step search and the fourteen drop-rate steps
// in one walk over a child process with a block of private memory, on one worker and on one
// worker per hardware thread, next to a memcpy of the same bytes in this process on one
// thread and on every core, measured in the same run. Best of several runs, elapsed seconds.
//   bench_walk [MiB]            (default 512)
//   bench_walk --child MiB      (the searched process: fills its block, says "ready", waits for a line)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/Encodings.h"
#include "engine/StepSearch.h"
#include "engine/SystemTarget.h"
#include "engine/WalkWorkers.h"
#include "engine/WindowsTargetMemory.h"
#include "engine/testing/ChildProcess.h"
#include "support/Seconds_win.h"

namespace {

// The target's memory read on several threads even where the program would not (under Wine).
class EveryThread final : public engine::WindowsTargetMemory {
 public:
  bool ConcurrentReads() const override { return true; }
};

constexpr int kRuns = 5;
const char* const kDropRates[] = {"0.05000", "0.10000", "0.15000", "0.20000", "0.25000", "0.30000", "0.35000",
                                  "0.40000", "0.45000", "0.5000",  "0.65000", "0.70000", "0.80000", "0.90000"};

template <class Work>
double Best(Work&& work) {
  double best = 1e30;
  for (int i = 0; i < kRuns; ++i) {
    const double start = bench::Seconds();
    work();
    best = std::min(best, bench::Seconds() - start);
  }
  return best;
}

int Child(std::size_t bytes) {
  auto* block = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (block == nullptr) return 3;
  std::uint32_t x = 2463534242u;
  for (std::size_t i = 0; i < bytes; i += 4) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    std::memcpy(block + i, &x, 4);
  }
  for (std::size_t k = 0; k < 1000; ++k) std::memcpy(block + (k * 7919 * 4099) % (bytes - 4), "zjld", 4);
  std::printf("ready\n");
  std::fflush(stdout);
  char line[16];
  std::fgets(line, sizeof line, stdin);  // "quit", or the end of the input
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return Child(std::strtoull(argv[2], nullptr, 10) << 20);
  const std::size_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 512;

  engine::ChildProcess child(engine::ProgramBesideTests("bench_walk"), {"--child", std::to_string(mib)});
  if (!child.Started() || child.ReadLine() != "ready") return 2;

  EveryThread memory;
  const bool severalByDefault = engine::SystemTargetMemory().ConcurrentReads();
  engine::ScopedProcessHandle process(memory, child.Id());
  const std::vector<engine::SearchStep> one = {{engine::ByteString{'z', 'j', 'l', 'd'}, {}}};
  std::vector<engine::SearchStep> dropRates;
  for (const char* rate : kDropRates) dropRates.push_back({engine::DecimalDouble(rate), engine::DecimalDouble("0.95")});

  const std::size_t bytes = mib << 20;
  std::vector<std::uint8_t> source(bytes, 1), destination(bytes, 2);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const double copy = Best([&] { std::memcpy(destination.data(), source.data(), bytes); });
  const double allCore = Best([&] {
    std::vector<std::thread> threads;
    const std::size_t share = (bytes + cores - 1) / cores;
    for (unsigned t = 0; t < cores; ++t) {
      const std::size_t at = std::min(bytes, t * share), count = std::min(share, bytes - at);
      threads.emplace_back([&, at, count] { std::memcpy(destination.data() + at, source.data() + at, count); });
    }
    for (std::thread& thread : threads) thread.join();
  });
  std::printf("%zu MiB private block in a child process; best of %d runs, elapsed seconds\n\n", mib, kRuns);
  std::printf("%-44s %8s  %s\n", "", "seconds", "x one-thread memcpy");
  std::printf("%-44s %8.3f  %.2fx\n", "memcpy, in-process, one thread", copy, 1.0);
  std::printf("%-44s %8.3f  %.2fx  (%u threads)\n", "memcpy, in-process, every core", allCore, allCore / copy, cores);
  double oneWorker = 0;
  for (unsigned workers : {1u, cores}) {
    engine::SetWalkWorkers(workers);
    std::size_t hits = 0;
    const double pass = Best([&] {
      hits = engine::SearchSteps(memory, process.get(), engine::RegionFilter::AllRegions, one).hits.at(0).size();
    });
    const double walk = Best([&] { engine::SearchSteps(memory, process.get(), engine::RegionFilter::AllRegions, dropRates); });
    if (workers == 1) oneWorker = pass;
    char what[80];
    std::snprintf(what, sizeof what, "one-step search, %u worker%s", workers, workers == 1 ? "" : "s");
    std::printf("%-44s %8.3f  %.2fx  %zu hits; %.2fx the one-worker search\n", what, pass, pass / copy, hits, pass / oneWorker);
    std::snprintf(what, sizeof what, "14 drop-rate steps in one walk, %u worker%s", workers, workers == 1 ? "" : "s");
    std::printf("%-44s %8.3f  %.2fx  %.2fx the one-step search\n", what, walk, walk / copy, walk / pass);
  }
  engine::SetWalkWorkers(0);
  std::printf("\nthe program's walks read on %s here\n",
              severalByDefault ? "one worker per hardware thread" : "one thread (reads of another process are serialised)");
  return 0;
}
