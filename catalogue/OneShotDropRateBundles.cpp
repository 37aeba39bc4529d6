#include <cstddef>
#include <span>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// Several drop rates in one entry, each to 0.95, in the order given.
namespace {

constexpr std::string_view kCertain = "0.95";

// 一键智能爆率100%[全部]
constexpr std::string_view kWholeRates[] = {"0.05000", "0.10000", "0.15000", "0.20000", "0.25000",
                                            "0.30000", "0.35000", "0.40000", "0.45000", "0.5000",
                                            "0.65000", "0.70000", "0.80000", "0.90000"};
// 一键智能爆率100%[流沙河]
constexpr std::string_view kLiushaRiverRates[] = {"0.05000", "0.10000", "0.90000", "0.80000",
                                                  "0.75000"};
// 一键智能爆率100%[截教天镜]
constexpr std::string_view kJiejiaoMirrorRates[] = {"0.05000", "0.10000"};
// 一键智能爆率100%[碧游宫]
constexpr std::string_view kBiyouPalaceRates[] = {"0.10000"};
// 一键智能爆率100%[隐藏副本]
constexpr std::string_view kHiddenDungeonRates[] = {"0.05000", "0.10000", "0.20000", "0.65000"};
// 一键智能爆率100%[增长+广目+多闻+持国]
constexpr std::string_view kFourKingsRates[] = {"0.35000", "0.10000", "0.25000", "0.30000"};
// 一键智能爆率100%[小怪+截教天镜+赤月神君]
constexpr std::string_view kMinionsJiejiaoChiyueRates[] = {"0.05000", "0.10000"};
// 一键智能爆率100%[兜率宫小怪]
constexpr std::string_view kDoushuaiMinionRates[] = {"0.25000"};

// The whole bundle trims the helper's own working set after this many passes and at its end.
constexpr std::size_t kTrimAfterPass = 7;

struct Bundle {
  std::string_view caption;
  std::span<const std::string_view> rates;
  std::string_view doneText;
};

// The heaven bundle runs exactly the passes of the whole one.
constexpr Bundle kBundles[] = {
    {"一键智能爆率100%[全部]", kWholeRates, "一键智能爆率100%[全部]  修改成功 耗时："},
    {"一键智能爆率100%[流沙河]", kLiushaRiverRates, "一键智能爆率100%[流沙河]  修改成功 耗时："},
    {"一键智能爆率100%[天庭]", kWholeRates, "一键智能爆率100%[天庭]  修改成功 耗时："},
    {"一键智能爆率100%[截教天镜]", kJiejiaoMirrorRates,
     "一键智能爆率100%[截教天镜]  修改成功 耗时："},
    {"一键智能爆率100%[碧游宫]", kBiyouPalaceRates, "一键智能爆率100%[碧游宫]  修改成功 耗时："},
    {"一键智能爆率100%[隐藏副本]", kHiddenDungeonRates,
     "一键智能爆率100%[隐藏副本]  修改成功 耗时："},
    {"一键智能爆率100%[增长+广目+多闻+持国]", kFourKingsRates,
     "一键智能爆率100%[增长+广目+多闻+持国]  修改成功 耗时："},
    {"一键智能爆率100%[小怪+截教天镜+赤月神君]", kMinionsJiejiaoChiyueRates,
     "一键智能爆率100%[小怪+截教+赤月神君]  修改成功 耗时："},
    {"一键智能爆率100%[兜率宫小怪]", kDoushuaiMinionRates,
     "一键智能爆率100%[兜率宫小怪]  修改成功 耗时："},
};

}  // namespace

void AppendDropRateBundles(std::vector<PatchEntry>& out) {
  for (const Bundle& bundle : kBundles) {
    std::vector<PatchStep> steps;
    for (std::string_view rate : bundle.rates) steps.push_back(DoubleStep(rate, kCertain));
    if (bundle.rates.data() == kWholeRates) {
      steps[kTrimAfterPass - 1].trimWorkingSetAfter = true;
      steps.back().trimWorkingSetAfter = true;
    }
    out.push_back(OneShotEntry(family::kDropRateBundle,
                               MenuPath({"副本爆率", "一键智能爆率", bundle.caption}),
                               std::move(steps), bundle.doneText, Seconds::Yes));
  }
}

}  // namespace catalogue
