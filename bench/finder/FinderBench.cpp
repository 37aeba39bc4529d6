// Prints how long the command finder takes to filter all commands on each keystroke (goal:
// 2 ms) and to fill its list when it opens (goal: 50 ms), as typed queries grow one
// character at a time. Next to each figure: its ratio to the goal, and its ratio to one
// plain substring scan of every command's caption path measured in the same run (the least
// any filter has to do). Figures are the best of several runs in CPU milliseconds of the
// measuring thread, since these machines are shared (wall-clock on Windows, where the thread
// clock is too coarse).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "finder/CommandIndex.h"
#include "finder/Finder.h"
#include "finder/PinyinInitials.h"
#include "menu/MenuTree.h"

namespace {

constexpr int kRuns = 20;
constexpr double kKeystrokeGoalMs = 2.0;
constexpr double kOpenGoalMs = 50.0;

double ThreadMs() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(_WIN32)
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
#else
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

double BestMs(const std::function<void()>& work, int runs = kRuns) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const double start = ThreadMs();
    work();
    best = std::min(best, ThreadMs() - start);
  }
  return best;
}

// The prefixes of a UTF-8 text, one per character, as typing makes them.
std::vector<std::string> Keystrokes(const std::string& text) {
  std::vector<std::string> prefixes;
  const std::u32string chars = finder::DecodeUtf8(text);
  std::size_t at = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    at += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    prefixes.push_back(text.substr(0, at));
  }
  return prefixes;
}

}  // namespace

int main() {
  catalogue::Catalogue::Loaded();  // loaded at the program's start anyway
  const double indexMs = BestMs([] { finder::CommandIndex index(menu::MainMenuTree(), catalogue::Catalogue::Loaded()); }, 5);
  const finder::CommandIndex& index = finder::CommandIndex::Main();

  std::size_t pathBytes = 0;
  for (const finder::FinderCommand& c : index.commands()) pathBytes += c.pathKey.size();
  std::printf("commands: %zu, caption path bytes: %zu\n", index.commands().size(), pathBytes);
  std::printf("building the index (once, at start): %.3f ms\n\n", indexMs);

  std::printf("%-28s %6s %9s %9s %9s %9s\n", "query (per keystroke)", "keys", "mean ms", "max ms", "max/goal",
              "max/scan");
  double worst = 0;
  double worstRatioToScan = 0;
  for (const std::string query : {"s", "sjsms", "三级生命石", "zjld", "sms3", "紫金铃铛 sjsms", "打不开背包恢复",
                                  "一键智能爆率100%[全部]", "qqqqqqqq", "物品修改 合成 宣花葫芦 装备"}) {
    double sum = 0, max = 0, maxScan = 0;
    const std::vector<std::string> keys = Keystrokes(query);
    for (const std::string& typed : keys) {
      const finder::Query q(typed);
      std::size_t found = 0;
      const double ms = BestMs([&] { found += index.Match(q).size(); });
      // The plain scan: the first word looked for in every caption path, nothing else.
      std::size_t hits = 0;
      const double scan = BestMs([&] {
        for (const finder::FinderCommand& c : index.commands())
          hits += c.pathKey.find(q.words.front()) != std::string::npos;
      });
      sum += ms;
      if (ms > max) {
        max = ms;
        maxScan = scan;
      }
      if (found == static_cast<std::size_t>(-1) || hits == static_cast<std::size_t>(-1)) std::puts("");
    }
    worst = std::max(worst, max);
    worstRatioToScan = std::max(worstRatioToScan, max / std::max(maxScan, 1e-6));
    std::printf("%-28s %6zu %9.3f %9.3f %9.3f %9.1f\n", query.c_str(), keys.size(), sum / keys.size(), max,
                max / kKeystrokeGoalMs, max / std::max(maxScan, 1e-6));
  }

  // A page pasted into the box: thousands of words, many repeated. The whole text is the
  // query of every keystroke after it.
  std::string pasted;
  for (int i = 0; i < 5000; ++i) pasted += (i % 2 ? "sjsms " : "合成 ") + std::to_string(i % 300) + " ";
  std::size_t pastedFound = 0;
  const double pastedMs = BestMs([&] { pastedFound += index.Match(finder::Query(pasted)).size(); });
  std::printf("%-28s %6s %9s %9.3f %9.3f\n", "pasted query (5000 words)", "1", "", pastedMs, pastedMs / kKeystrokeGoalMs);
  worst = std::max(worst, pastedMs);
  if (pastedFound == static_cast<std::size_t>(-1)) std::puts("");

  finder::RecentCommands recent;
  for (std::size_t i = 0; i < finder::RecentCommands::kKept; ++i) recent.Record(index.commands()[i * 97].key);
  const double openMs = BestMs([&] { finder::Finder finder(index, recent, nullptr); });
  std::printf("\nopening (list filled: %zu recent first, then every command): %.3f ms, %.3f of the goal\n",
              recent.keys().size(), openMs, openMs / kOpenGoalMs);
  std::printf("worst keystroke: %.3f ms, %.3f of the %.0f ms goal, %.1f x the plain scan\n", worst,
              worst / kKeystrokeGoalMs, kKeystrokeGoalMs, worstRatioToScan);
  return 0;
}
