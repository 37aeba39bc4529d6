#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "menu/ItemLists.h"

namespace catalogue {

// Several drop rates in one entry, each to 0.95, in the order its list gives them.
namespace {

namespace items = menu::items;

constexpr std::string_view kCertain = "0.95";

// The whole bundle trims the helper's own working set after this many passes and at its end.
constexpr std::size_t kTrimAfterPass = 7;

std::vector<PatchStep> Steps(std::string_view rates) {
  std::vector<PatchStep> steps;
  for (std::string_view rate : Words(rates)) steps.push_back(DoubleStep(rate, kCertain));
  return steps;
}

}  // namespace

void AppendDropRateBundles(std::vector<PatchEntry>& out) {
  for (const menu::SwapItem& bundle : items::kDropRateBundles) {
    if (!bundle.IsTarget()) continue;
    std::vector<PatchStep> steps = Steps(bundle.code);
    if (bundle.code == items::kAllDropRates) {
      steps[kTrimAfterPass - 1].trimWorkingSetAfter = true;
      steps.back().trimWorkingSetAfter = true;
    }
    out.push_back(OneShotEntry(family::kDropRateBundle,
                               MenuPath({"副本爆率", "一键智能爆率", bundle.caption}),
                               std::move(steps),
                               std::string(bundle.NameInTexts()) + "  修改成功 耗时：",
                               Seconds::Yes));
  }
}

}  // namespace catalogue
