// What the game clock's hooks cost the host: a clock read through a hooked import against the
// real one, and a load of a module already loaded (each load walks the images and checks
// their import tables) against the real load. Prints a table of ratios; run under Wine with
// scripts/wine-run.sh.
#include <windows.h>

#include <cstdio>
#include <string>

#include "host/clock/ClockHooks_win.h"

namespace {

double Seconds(LONGLONG ticks) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

template <class F>
double PerCall(int calls, F&& call) {
  LARGE_INTEGER start{}, end{};
  QueryPerformanceCounter(&start);
  for (int i = 0; i < calls; ++i) call();
  QueryPerformanceCounter(&end);
  return Seconds(end.QuadPart - start.QuadPart) / calls;
}

std::wstring Beside(const wchar_t* relative) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  return dir.substr(0, dir.find_last_of(L"\\/") + 1) + relative;
}

volatile ULONGLONG sink = 0;

}  // namespace

int main() {
  // Loaded before the hooks, so it is given them when they are installed.
  HMODULE probe = LoadLibraryW(Beside(L"..\\host\\clock\\clock_probe.dll").c_str());
  using Reading = ULONGLONG (*)();
  const auto probeTicks = probe ? reinterpret_cast<Reading>(reinterpret_cast<void*>(GetProcAddress(probe, "ProbeTickCount64"))) : nullptr;

  constexpr int kReads = 2'000'000;
  constexpr int kLoads = 2'000;
  const double readBefore = probeTicks ? PerCall(kReads, [&] { sink = sink + probeTicks(); }) : 0;
  const double loadBefore = PerCall(kLoads, [] { FreeLibrary(LoadLibraryW(L"user32.dll")); });

  if (!host::InstallClockHooks(host::SystemClockFunctions())) {
    std::printf("the hooks could not be installed\n");
    return 1;
  }
  host::SetGameSpeed(2000);
  const double readAfter = probeTicks ? PerCall(kReads, [&] { sink = sink + probeTicks(); }) : 0;
  const double loadAfter =
      PerCall(kLoads, [] { FreeLibrary(host::LoadModuleOnGameClocks(L"user32.dll")); });

  std::printf("%-44s %12s %12s %8s\n", "operation", "real (ns)", "hooked (ns)", "ratio");
  if (probeTicks) {
    std::printf("%-44s %12.1f %12.1f %8.2f\n", "GetTickCount64 from a module", readBefore * 1e9, readAfter * 1e9,
                readAfter / readBefore);
  } else {
    std::printf("(clock_probe.dll not found beside the tests: clock reads not measured)\n");
  }
  std::printf("%-44s %12.1f %12.1f %8.2f\n", "load of a module already loaded", loadBefore * 1e9, loadAfter * 1e9,
              loadAfter / loadBefore);
  host::RemoveClockHooks();
  return 0;
}
