#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "menu/ItemLists.h"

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

std::string_view TextOf(std::string_view name) {
  for (const ClassName& c : kClasses) {
    if (c.name == name) return c.text;
  }
  return {};
}

}  // namespace

void AppendCrossClassWear(std::vector<PatchEntry>& out) {
  for (const menu::SwapItem& entry : menu::items::kCrossClassWear) {
    if (!entry.IsTarget()) continue;
    std::vector<PatchStep> steps;
    for (std::string_view other : Words(entry.from))
      steps.push_back(HexStep(TextOf(other), TextOf(entry.code)));
    out.push_back(OneShotEntry(family::kCrossClassWear,
                               MenuPath({"人物修改", "互穿", entry.caption}), std::move(steps),
                               std::string(entry.caption) + "  修改成功 耗时：", Seconds::Yes));
  }
}

}  // namespace catalogue
