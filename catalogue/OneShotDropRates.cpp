#include <span>
#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// A drop probability, kept as a double, becomes 0.95. Every double of that value changes,
// so bosses that share a rate change together.
namespace {

constexpr std::string_view kCertain = "0.95";

struct DropRate {
  std::string_view caption;
  std::string_view rate;
};

constexpr DropRate kMinions[] = {
    {"普通小怪", "0.100000"},
    {"兜率宫小怪", "0.050000"},
};

constexpr DropRate kHeaven[] = {
    {"巫鹰", "0.050000"},     {"千里眼顺风耳", "0.450000"}, {"巨灵神", "0.400000"},
    {"增长天王", "0.350000"}, {"广目天王", "0.300000"},     {"多闻天王", "0.250000"},
    {"朱子真", "0.200000"},   {"袁洪", "0.150000"},         {"二郎神", "0.150000"},
    {"土行孙", "0.100000"},   {"雷震子", "0.100000"},       {"哪咤", "0.100000"},
    {"托塔天王", "0.100000"}, {"小龙女", "0.5000"},         {"银角大王", "0.100000"},
    {"金角大王", "0.100000"}, {"青牛精", "0.200000"},       {"太白金星", "0.100000"},
    {"太上老君", "0.100000"}, {"牛魔王", "0.100000"},       {"转轮王", "0.100000"},
    {"邪·沙僧", "0.100000"},  {"邪·八戒", "0.900000"},      {"邪·唐僧", "0.800000"},
    {"邪·悟空", "0.700000"},  {"邪·后羿", "0.050000"},      {"邪·月老", "0.050000"},
    {"邪·朱雀", "0.050000"},  {"邪·玄武", "0.050000"},      {"邪·白虎", "0.050000"},
    {"邪·青龙", "0.050000"},  {"猕猴王", "0.650000"},       {"马天君", "0.20000"},
    {"持国天王", "0.10000"},  {"罗宣", "0.10000"},          {"瘟疫魔王", "0.10000"},
    {"千年蜈蚣", "0.05000"},
};

constexpr DropRate kJiejiaoRealm[] = {
    {"罗宣", "0.10000"},     {"花豹圣者", "0.10000"}, {"狻猊圣者", "0.10000"},
    {"狴犴圣者", "0.10000"}, {"琼霄娘娘", "0.10000"}, {"碧霄娘娘", "0.10000"},
    {"云霄娘娘", "0.05000"}, {"千年妖蚊", "0.10000"}, {"千年妖蝉", "0.10000"},
};

constexpr DropRate kBiyouPalace[] = {
    {"赤月神君", "0.10000"},
    {"紫眸鹫王", "0.10000"},
    {"白水神君", "0.10000"},
};

constexpr DropRate kSpecialDungeons[] = {
    {"八仙过海", "0.10000"},
    {"斗部群星", "0.10000"},
    {"白骨精", "0.10000"},
};

struct DropGroup {
  std::string_view menu;
  std::span<const DropRate> rates;
};

constexpr DropGroup kGroups[] = {
    {"小怪", kMinions},
    {"天庭", kHeaven},
    {"截教天境", kJiejiaoRealm},
    {"碧游宫", kBiyouPalace},
    {"特殊副本", kSpecialDungeons},
};

// Some captions are reported under another name.
std::string_view NameInText(std::string_view caption) {
  if (caption == "兜率宫小怪" || caption == "巫鹰") return "普通小怪";
  if (caption == "哪咤") return "哪吒";
  return caption;
}

}  // namespace

void AppendDropRates(std::vector<PatchEntry>& out) {
  for (const DropGroup& group : kGroups) {
    for (const DropRate& boss : group.rates) {
      // One boss reports without the seconds.
      const bool seconds = boss.caption != "增长天王";
      std::string done =
          std::string(NameInText(boss.caption)) + "爆率100%  修改成功" + (seconds ? " 耗时：" : "");
      out.push_back(OneShotEntry(
          family::kDropRate, MenuPath({"副本爆率", group.menu, boss.caption}),
          {DoubleStep(boss.rate, kCertain)}, done, seconds ? Seconds::Yes : Seconds::No));
    }
  }
}

}  // namespace catalogue
