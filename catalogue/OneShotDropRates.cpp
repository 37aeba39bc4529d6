#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "menu/ItemLists.h"

namespace catalogue {

// A drop probability, kept as a double, becomes 0.95. Every double of that value changes,
// so bosses that share a rate change together.
namespace {

namespace items = menu::items;

constexpr std::string_view kCertain = "0.95";

}  // namespace

void AppendDropRates(std::vector<PatchEntry>& out) {
  for (const menu::SwapItem& group : items::kDropRateGroups) {
    for (const menu::SwapItem& boss : group.Items()) {
      if (!boss.IsTarget()) continue;
      const bool seconds = boss.caption != items::kZengZhangTianWang.caption;
      std::string done = std::string(boss.NameInTexts()) + "爆率100%  修改成功" +
                         (seconds ? " 耗时：" : "");
      out.push_back(OneShotEntry(
          family::kDropRate, MenuPath({"副本爆率", group.caption, boss.caption}),
          {DoubleStep(boss.code, kCertain)}, done, seconds ? Seconds::Yes : Seconds::No));
    }
  }
}

}  // namespace catalogue
