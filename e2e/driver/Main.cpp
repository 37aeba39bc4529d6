// The end-to-end driver: walks the main road of the helper under Wine and says where it
// stops. Usage:
//   e2e_driver --helper=<Windows path of the unpacked helper> [--helper-args=<its arguments>]
//              [--group-question] [--today=<counter text>] [--total=<counter text>]
//              [--start-up-only] [--release-version=<x.y.z>] [--screenshots]
//              [--shot-prefix=<name prefix>]
//   e2e_driver --hot-keys --helper=<Windows path of a helper with the --show switch>
// Exit code 0 when the whole road was walked, 1 when a stage failed, 2 on bad usage.
#include <windows.h>

#include <cstdio>
#include <string>

#include "e2e/driver/HotKeyRoad.h"
#include "e2e/driver/MainRoad.h"
#include "e2e/driver/Report.h"
#include "e2e/driver/Text.h"

namespace {

bool TakeValue(const std::wstring& arg, const wchar_t* name, std::wstring* value) {
  const std::wstring prefix = std::wstring(name) + L"=";
  if (arg.rfind(prefix, 0) != 0) return false;
  *value = arg.substr(prefix.size());
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  e2e::RoadOptions options;
  bool screenshots = false;
  bool hotKeys = false;
  std::string shotPrefix;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    std::wstring value;
    if (TakeValue(arg, L"--helper", &value)) options.helperPath = value;
    else if (TakeValue(arg, L"--helper-args", &value)) options.helperArguments = value;
    else if (TakeValue(arg, L"--shot-prefix", &value)) shotPrefix = e2e::Narrow(value);
    else if (arg == L"--start-up-only") options.startUpOnly = true;
    else if (TakeValue(arg, L"--release-version", &value)) options.releaseVersion = e2e::Narrow(value);
    else if (TakeValue(arg, L"--today", &value)) options.today = e2e::Narrow(value);
    else if (TakeValue(arg, L"--total", &value)) options.total = e2e::Narrow(value);
    else if (arg == L"--group-question") options.expectGroupQuestion = true;
    else if (arg == L"--screenshots") screenshots = true;
    else if (arg == L"--hot-keys") hotKeys = true;
    else {
      std::fprintf(stderr, "e2e_driver: unknown argument %ls\n", arg.c_str());
      return 2;
    }
  }
  if (options.helperPath.empty()) {
    std::fprintf(stderr, "e2e_driver: --helper=<path> is required\n");
    return 2;
  }
  e2e::Report report(screenshots, shotPrefix);
  bool walked = false;
  if (hotKeys) {
    e2e::HotKeyRoad road(report, options.helperPath);
    walked = road.Walk();
  } else {
    e2e::MainRoad road(report, options);
    walked = road.Walk();
  }
  if (walked) report.Pass();
  return walked ? 0 : 1;
}
