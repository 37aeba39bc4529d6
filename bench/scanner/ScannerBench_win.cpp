// Prints the scanner's unknown-value road on Windows (and under Wine, where every read of
// another process goes through the Wine server) over a child process with a block of private
// four-byte values: the unknown value, 数值未变动, a change of 1,000 values and 数值改变了,
// then the planted value raised and 数值增加了, each beside an exact first search and a
// memcpy of the same bytes in the same run, with the growth of this process's peak working
// set during each pass. Elapsed seconds of one run each.
//   bench_scanner_win [MiB [memory]]  (default 1024; memory: the survivors all in memory)
//   bench_scanner_win --child MiB  (the searched process; "move N" changes N values, "raise" the planted one)
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Encodings.h"
#include "engine/SystemTarget.h"
#include "engine/testing/ChildProcess.h"
#include "scanner/ComparePasses.h"
#include "scanner/ScanPasses.h"
#include "scanner/ValueRecord.h"
#include "support/Seconds_win.h"

namespace {

constexpr std::uint32_t kPlanted = 0x2468ACE1;

double PeakMib() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PeakWorkingSetSize) / (1 << 20);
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
  const std::size_t planted = bytes - 4096;  // near the end of the block
  std::memcpy(block + planted, &kPlanted, 4);
  std::printf("ready %llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(block) + planted));
  std::fflush(stdout);
  char line[64];
  while (std::fgets(line, sizeof line, stdin)) {
    if (std::strncmp(line, "move ", 5) == 0) {
      const std::size_t n = std::strtoull(line + 5, nullptr, 10);
      for (std::size_t k = 0; k < n; ++k) block[((k * 7919 * 4099) % (bytes / 4 - 2048)) * 4] += 1;
    } else if (std::strncmp(line, "raise", 5) == 0) {
      block[planted] += 1;
    } else {
      return 0;
    }
    std::printf("done\n");
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return Child(std::strtoull(argv[2], nullptr, 10) << 20);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::size_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
  engine::ChildProcess child(engine::ProgramBesideTests("bench_scanner_win"), {"--child", std::to_string(mib)});
  const std::string ready = child.ReadLine();
  if (!child.Started() || ready.rfind("ready ", 0) != 0) return 2;
  const auto plantedAt = static_cast<engine::TargetAddress>(std::strtoull(ready.c_str() + 6, nullptr, 10));
  const auto say = [&](const std::string& line) {
    child.WriteLine(line);
    child.ReadLine();
  };

  engine::TargetMemory& memory = engine::SystemTargetMemory();
  const std::uint32_t pid = child.Id();
  const scanner::AddressRange all{0, scanner::HexToAddress(scanner::kDefaultEndAddress)};
  const std::size_t bytes = mib << 20;
  std::vector<std::uint8_t> from(std::size_t{64} << 20, 1), to(std::size_t{64} << 20, 2);
  double copy = bench::Seconds();
  for (std::size_t done = 0; done < bytes; done += from.size()) std::memcpy(to.data(), from.data(), from.size());
  copy = bench::Seconds() - copy;

  double exact = bench::Seconds();
  scanner::ResultStore hits;
  scanner::FirstScan(memory, pid, engine::Int32Bytes(static_cast<std::int32_t>(kPlanted)), all, {}, hits);
  exact = bench::Seconds() - exact;

  std::printf("%zu MiB of four-byte values in a child process; memcpy %.3f s, exact first search %.3f s (%zu hits)\n\n",
              mib, copy, exact, hits.size());
  std::printf("%-28s %9s %9s %9s %12s %10s\n", "pass", "seconds", "x memcpy", "x exact", "survivors", "peak +MiB");
  const auto row = [&](const char* name, double seconds, std::size_t survivors, double peak) {
    std::printf("%-28s %9.3f %9.2f %9.2f %12zu %10.1f\n", name, seconds, seconds / copy, seconds / exact, survivors, peak);
  };
  // "memory" as the second argument: every survivor in memory, as before stores had files.
  const bool inMemory = argc > 2 && std::strcmp(argv[2], "memory") == 0;
  const scanner::StoreSpill spill = inMemory ? scanner::StoreSpill{} : scanner::StoreSpill{scanner::kStoreMemoryBytes, {}};

  double base = PeakMib(), start = bench::Seconds();
  auto record = scanner::ValueRecord::Create(scanner::ValueType::Int32, {});
  const scanner::ScanEnd recorded = scanner::RecordScan(memory, pid, all, {}, *record);
  row("unknown value", bench::Seconds() - start, static_cast<std::size_t>(record->size()), PeakMib() - base);

  base = PeakMib();
  start = bench::Seconds();
  auto same = std::make_unique<scanner::ResultStore>(4, spill);
  const scanner::ScanEnd unchanged =
      scanner::CompareRecord(memory, pid, *record, {scanner::ValueType::Int32, scanner::SearchMode::Unchanged}, all, {}, *same);
  row("数值未变动", bench::Seconds() - start, same->size(), PeakMib() - base);
  record.reset();

  say("move 1000");
  base = PeakMib();
  start = bench::Seconds();
  auto changed = std::make_unique<scanner::ResultStore>(4, spill);
  const scanner::ScanEnd moved =
      scanner::CompareStore(memory, pid, *same, {scanner::ValueType::Int32, scanner::SearchMode::Changed}, all, {}, *changed);
  row("1,000 moved, 数值改变了", bench::Seconds() - start, changed->size(), PeakMib() - base);

  say("raise");
  auto raisedFromAll = std::make_unique<scanner::ResultStore>(4, spill);
  base = PeakMib();
  start = bench::Seconds();
  scanner::CompareStore(memory, pid, *same, {scanner::ValueType::Int32, scanner::SearchMode::Increased}, all, {}, *raisedFromAll);
  row("raised, 数值增加了", bench::Seconds() - start, raisedFromAll->size(), PeakMib() - base);
  bool found = false;
  for (std::size_t i = 0; i < raisedFromAll->size() && !found; ++i) found = (*raisedFromAll)[i] == plantedAt;
  std::printf("\nthe planted value %s among the survivors of 数值增加了 (ends: %d %d %d)\n", found ? "is" : "is NOT",
              static_cast<int>(recorded), static_cast<int>(unchanged), static_cast<int>(moved));
  child.WriteLine("quit");
  return 0;
}
