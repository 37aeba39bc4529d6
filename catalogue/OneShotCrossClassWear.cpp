#include <array>
#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// Equipment names the class that may wear it, in UTF-16LE. Each entry turns the other three
// class names into its own, one pass per name.
namespace {

struct ClassName {
  std::string_view name;
  std::string_view text;  // UTF-16LE hex byte text
};

constexpr ClassName kClasses[] = {
    {"悟空", "9F 60 7A 7A"},
    {"唐僧", "10 55 E7 50"},
    {"八戒", "6B 51 12 62"},
    {"沙僧", "99 6C E7 50"},
};

struct WearForAll {
  std::string_view caption;
  std::string_view own;
  std::array<std::string_view, 3> others;  // in the order of the passes
};

constexpr WearForAll kEntries[] = {
    {"悟空互穿全职业", "悟空", {"唐僧", "沙僧", "八戒"}},
    {"八戒互穿全职业", "八戒", {"唐僧", "沙僧", "悟空"}},
    {"唐僧互穿全职业", "唐僧", {"八戒", "沙僧", "悟空"}},
    {"沙僧互穿全职业", "沙僧", {"八戒", "唐僧", "悟空"}},
};

std::string_view TextOf(std::string_view name) {
  for (const ClassName& c : kClasses) {
    if (c.name == name) return c.text;
  }
  return {};
}

}  // namespace

void AppendCrossClassWear(std::vector<PatchEntry>& out) {
  for (const WearForAll& entry : kEntries) {
    std::vector<PatchStep> steps;
    for (std::string_view other : entry.others)
      steps.push_back(HexStep(TextOf(other), TextOf(entry.own)));
    out.push_back(OneShotEntry(family::kCrossClassWear,
                               MenuPath({"人物修改", "互穿", entry.caption}), std::move(steps),
                               std::string(entry.caption) + "  修改成功 耗时：", Seconds::Yes));
  }
}

}  // namespace catalogue
