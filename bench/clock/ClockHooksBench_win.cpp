// What the game clock's hooks cost the host, and what its timers reach. Prints tables of
// ratios measured in this one run; run under Wine with scripts/wine-run.sh.
//  - a clock read through a hooked import against the real one, with 1, 2 and 4 threads
//    reading at once (goal: at most 1.5x at 4 threads);
//  - a module load and unload with 100 modules loaded, hooked against real (goal: at most
//    2x), and a load of a module already loaded;
//  - the rate that a 33 ms periodic SetTimer and timeSetEvent, made at 1x, reach after a
//    change to 2x, 3x and 5x.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Seconds_win.h"
#include "host/clock/ClockHooks_win.h"

namespace {

std::wstring Beside(const wchar_t* relative) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  return dir.substr(0, dir.find_last_of(L"\\/") + 1) + relative;
}

template <class F>
F Export(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

volatile LONGLONG sink = 0;

// Seconds per read with `threads` threads each making `reads` reads at once.
double PerRead(int threads, int reads, LONGLONG (*read)()) {
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> readers;
  for (int t = 0; t < threads; ++t) {
    readers.emplace_back([&] {
      ++ready;
      while (!go.load()) std::this_thread::yield();
      LONGLONG sum = 0;
      for (int i = 0; i < reads; ++i) sum += read();
      sink = sink + sum;
    });
  }
  while (ready.load() < threads) std::this_thread::yield();
  const double start = bench::Seconds();
  go = true;
  for (std::thread& reader : readers) reader.join();
  return (bench::Seconds() - start) / reads;
}

template <class F>
double PerCall(int calls, F&& call) {
  const double start = bench::Seconds();
  for (int i = 0; i < calls; ++i) call();
  return (bench::Seconds() - start) / calls;
}

// Copies of the probe module in a folder of their own, to load many distinct modules.
std::vector<std::wstring> ProbeCopies(const std::wstring& probe, int count) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"lanche-clock-bench-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(dir.c_str(), nullptr);
  std::vector<std::wstring> copies;
  for (int i = 0; i < count; ++i) {
    copies.push_back(dir + L"\\module_" + std::to_wstring(i) + L".dll");
    CopyFileW(probe.c_str(), copies.back().c_str(), FALSE);
  }
  return copies;
}

void RemoveCopies(const std::vector<std::wstring>& copies) {
  for (const std::wstring& copy : copies) DeleteFileW(copy.c_str());
  if (!copies.empty()) RemoveDirectoryW(copies.front().substr(0, copies.front().find_last_of(L'\\')).c_str());
}

struct LoadCost {
  double fresh;    // a module not loaded yet, loaded and unloaded again
  double already;  // a module already loaded
};
LoadCost MeasureLoads(const std::wstring& fresh) {
  constexpr int kFresh = 300;
  constexpr int kAlready = 2000;
  FreeLibrary(LoadLibraryW(fresh.c_str()));  // the file in the cache for both runs
  return {PerCall(kFresh, [&] { FreeLibrary(LoadLibraryW(fresh.c_str())); }),
          PerCall(kAlready, [] { FreeLibrary(LoadLibraryW(L"user32.dll")); })};
}

// Timer ticks a second over `seconds` of real time, the messages of this thread pumped.
double TickRate(double seconds, LONG (*ticks)(), UINT_PTR threadTimer, int& messageTicks) {
  messageTicks = 0;
  const LONG before = ticks();
  const double start = bench::Seconds();
  while (bench::Seconds() - start < seconds) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_TIMER && message.wParam == threadTimer) ++messageTicks;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
  }
  const double elapsed = bench::Seconds() - start;
  messageTicks = static_cast<int>(messageTicks / elapsed);
  return (ticks() - before) / elapsed;
}

}  // namespace

int main() {
  // Loaded before the hooks, so it is given them when they are installed.
  const std::wstring probePath = Beside(L"..\\host\\clock\\clock_probe.dll");
  HMODULE probe = LoadLibraryW(probePath.c_str());
  if (!probe) {
    std::printf("clock_probe.dll not found beside the tests\n");
    return 1;
  }
  using Read = LONGLONG (*)();
  const auto counter = Export<Read>(probe, "ProbeCounter");
  const auto ticks64 = Export<Read>(probe, "ProbeTickCount64");
  const auto startTimer = Export<ULONG_PTR (*)(const char*, DWORD)>(probe, "ProbeStartTimer");
  const auto endTimer = Export<void (*)(const char*, ULONG_PTR)>(probe, "ProbeEndTimer");
  const auto timerTicks = Export<LONG (*)()>(probe, "ProbeTimerTicks");

  const std::vector<std::wstring> copies = ProbeCopies(probePath, 101);
  std::vector<HMODULE> loaded;
  for (int i = 0; i < 100; ++i) loaded.push_back(LoadLibraryW(copies[i].c_str()));

  constexpr int kReads = 1'000'000;
  const int threadCounts[] = {1, 2, 4};
  double realCounter[3], realTicks[3];
  for (int i = 0; i < 3; ++i) {
    realCounter[i] = PerRead(threadCounts[i], kReads, counter);
    realTicks[i] = PerRead(threadCounts[i], kReads, ticks64);
  }
  const LoadCost realLoad = MeasureLoads(copies[100]);

  if (!host::InstallClockHooks(host::SystemClockFunctions())) {
    std::printf("the hooks could not be installed\n");
    return 1;
  }
  host::SetGameSpeed(2000);
  double hookedCounter[3], hookedTicks[3];
  for (int i = 0; i < 3; ++i) {
    hookedCounter[i] = PerRead(threadCounts[i], kReads, counter);
    hookedTicks[i] = PerRead(threadCounts[i], kReads, ticks64);
  }
  const LoadCost hookedLoad = MeasureLoads(copies[100]);

  std::printf("%-52s %12s %12s %8s\n", "operation (each thread's reads at once)", "real (ns)", "hooked (ns)", "ratio");
  for (int i = 0; i < 3; ++i) {
    char what[64];
    std::snprintf(what, sizeof what, "QueryPerformanceCounter, %d thread(s)", threadCounts[i]);
    std::printf("%-52s %12.1f %12.1f %8.2f\n", what, realCounter[i] * 1e9, hookedCounter[i] * 1e9,
                hookedCounter[i] / realCounter[i]);
    std::snprintf(what, sizeof what, "GetTickCount64, %d thread(s)", threadCounts[i]);
    std::printf("%-52s %12.1f %12.1f %8.2f\n", what, realTicks[i] * 1e9, hookedTicks[i] * 1e9,
                hookedTicks[i] / realTicks[i]);
  }
  std::printf("%-52s %12.1f %12.1f %8.2f\n", "load and unload of a module, 100 loaded", realLoad.fresh * 1e9,
              hookedLoad.fresh * 1e9, hookedLoad.fresh / realLoad.fresh);
  std::printf("%-52s %12.1f %12.1f %8.2f\n", "load of a module already loaded, 100 loaded", realLoad.already * 1e9,
              hookedLoad.already * 1e9, hookedLoad.already / realLoad.already);

  // Timers made at 1x, as the game's player makes them while it loads.
  host::SetGameSpeed(1000);
  std::printf("\n%-40s %10s %10s %10s\n", "33 ms periodic timer, made at 1x", "ideal /s", "reached /s", "share");
  for (const char* kind : {"SetTimer", "timeSetEvent"}) {
    const bool message = std::string(kind) == "SetTimer";
    const ULONG_PTR timer = startTimer(kind, 33);
    for (const std::uint32_t speed : {1000u, 2000u, 3000u, 5000u}) {
      host::SetGameSpeed(speed);
      int perSecondMessages = 0;
      const double rate = TickRate(2.0, timerTicks, message ? timer : 0, perSecondMessages);
      const double reached = message ? perSecondMessages : rate;
      const double ideal = 1000.0 / 33.0 * speed / 1000.0;
      char what[64];
      std::snprintf(what, sizeof what, "%s at %gx", kind, speed / 1000.0);
      std::printf("%-40s %10.1f %10.1f %10.2f\n", what, ideal, reached, reached / ideal);
    }
    endTimer(kind, timer);
  }

  host::RemoveClockHooks();
  for (HMODULE module : loaded) FreeLibrary(module);
  FreeLibrary(probe);
  RemoveCopies(copies);
  return 0;
}
