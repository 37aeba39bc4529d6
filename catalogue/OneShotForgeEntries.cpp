/*
 * Turns the forge item lists into catalogue rows. A ForgeList pairs a menu path with its items,
 * the kind of step and the closing words, and Append makes one row for each item that is a target.
 * The single fashion row stands between the two groups of lists.
 */
#include <span>
#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"
#include "common/CommandKey.h"
#include "menu/ItemLists.h"

namespace catalogue {

// The one-shot rows of 炼丹修改: what may be enhanced or recast, success rates, and forging
// without materials.
namespace {

namespace items = menu::items;

// Holds views only, so the item lists and texts it names must live as long as the table.
struct ForgeList {
  std::string_view menu;  // captions joined by " > "
  std::span<const menu::SwapItem> items;
  PatchKind kind;
  std::string_view doneWords;  // after the item's name in its done text
};

constexpr std::string_view kDone = "  修改成功 耗时：";

constexpr ForgeList kBefore[] = {
    {"炼丹修改 > 允许 > 允许强化", items::kAllowEnhance, PatchKind::PlainText, kDone},
    {"炼丹修改 > 允许 > 允许重铸", items::kAllowRecast, PatchKind::PlainText, kDone},
    {"炼丹修改 > 强化", items::kEnhanceRates, PatchKind::DoubleNumber, " 修改成功 耗时："},
};

// Kept apart from kBefore so that the 逆天 row can go between them and menu order holds.
constexpr ForgeList kAfter[] = {
    {"炼丹修改 > 打造 > 无需材料", items::kForgeWithoutMaterial, PatchKind::PlainText,
     "打造无需材料  修改成功 耗时："},
    {"炼丹修改 > 打造 > 加成", items::kForgeBonus, PatchKind::PlainText, kDone},
};

// Kinds other than DoubleNumber become plain text steps, so a list of hex bytes would need a
// branch of its own. Items that aren't targets give no row.
void Append(std::vector<PatchEntry>& out, std::span<const ForgeList> lists) {
  for (const ForgeList& list : lists) {
    for (const menu::SwapItem& item : list.items) {
      if (!item.IsTarget()) continue;
      PatchStep step = list.kind == PatchKind::DoubleNumber ? DoubleStep(item.from, item.code)
                                                            : PlainStep(item.from, item.code);
      // A note replaces the whole done text, name and closing words included. As the row always
      // shows seconds, the note has to read well with a time after it.
      const std::string done = item.note.empty()
                                   ? std::string(item.NameInTexts()) + std::string(list.doneWords)
                                   : std::string(item.note);
      out.push_back(OneShotEntry(family::kForge,
                                 std::string(list.menu) + std::string(common::kPathSeparator) +
                                     std::string(item.caption),
                                 {step}, done, Seconds::Yes));
    }
  }
}

}  // namespace

void AppendForgeEntries(std::vector<PatchEntry>& out) {
  Append(out, kBefore);
  // 炼丹修改 › 逆天
  out.push_back(
      OneShotEntry(family::kForge, MenuPath({"炼丹修改", "逆天", "时装永久[改完保存刷新]"}),
                   {PlainStep("zbsz", "zbwp")}, "时装8000天  修改成功 耗时：", Seconds::Yes));
  Append(out, kAfter);
}

}  // namespace catalogue
