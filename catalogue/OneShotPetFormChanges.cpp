#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// A pet's form is part of its code; one pass turns one form code into another.
namespace {

struct FormChange {
  std::string_view pet;  // sub-menu
  std::string_view caption;
  PatchKind kind;
  std::string_view search;
  std::string_view replace;
};

constexpr FormChange kFormChanges[] = {
    {"龙仔", "龙仔第一形态变第四形态", PatchKind::PlainText, "dragon1", "dragon4"},
    {"龙仔", "龙仔第二形态变第四形态", PatchKind::PlainText, "dragon2", "dragon4"},
    {"龙仔", "龙仔第三形态变第四形态", PatchKind::PlainText, "dragon3", "dragon4"},
    {"龙仔", "龙仔第四形态变第一形态", PatchKind::PlainText, "dragon4", "dragon1"},
    {"龟布", "龟布第一形态变第四形态", PatchKind::PlainText, "turtle1", "turtle4"},
    {"龟布", "龟布第二形态变第四形态", PatchKind::PlainText, "turtle2", "turtle4"},
    {"龟布", "龟布第三形态变第四形态", PatchKind::PlainText, "turtle3", "turtle4"},
    {"龟布", "龟布第四形态变第一形态", PatchKind::PlainText, "turtle4", "turtle1"},
    {"雀蛋", "雀蛋第一形态变第四形态", PatchKind::PlainText, "phoenix1", "phoenix4"},
    {"雀蛋", "雀蛋第二形态变第四形态", PatchKind::PlainText, "phoenix2", "phoenix4"},
    {"雀蛋", "雀蛋第三形态变第四形态", PatchKind::PlainText, "phoenix3", "phoenix4"},
    {"雀蛋", "雀蛋第四形态变第一形态", PatchKind::PlainText, "phoenix4", "phoenix1"},
    {"虎丸", "虎丸第一形态变第四形态", PatchKind::PlainText, "tigress1", "tigress4"},
    {"虎丸", "虎丸第二形态变第四形态", PatchKind::PlainText, "tigress2", "tigress4"},
    {"虎丸", "虎丸第三形态变第四形态", PatchKind::PlainText, "tigress3", "tigress4"},
    {"虎丸", "虎丸第四形态变第一形态", PatchKind::PlainText, "tigress4", "tigress1"},
    {"雪球", "雪球第一形态变第四形态", PatchKind::PlainText, "horse1", "horse4"},
    {"雪球", "雪球第二形态变第四形态", PatchKind::PlainText, "horse2", "horse4"},
    {"雪球", "雪球第三形态变第四形态", PatchKind::PlainText, "horse3", "horse4"},
    {"雪球", "雪球第四形态变第一形态", PatchKind::PlainText, "horse4", "horse1"},
    {"月兔", "月兔第一形态变第四形态", PatchKind::PlainText, "rabbit1", "rabbit4"},
    {"月兔", "月兔第二形态变第四形态", PatchKind::PlainText, "rabbit2", "rabbit4"},
    {"月兔", "月兔第三形态变第四形态", PatchKind::PlainText, "rabbit3", "rabbit4"},
    {"月兔", "月兔第四形态变第一形态", PatchKind::PlainText, "rabbit4", "rabbit1"},
    {"小飞", "小飞第一形态变第三形态", PatchKind::PlainText, "ufo1", "ufo3"},
    {"小飞", "小飞第二形态变第三形态", PatchKind::PlainText, "ufo2", "ufo3"},
    {"小飞", "小飞第三形态变第一形态", PatchKind::PlainText, "ufo3", "ufo1"},
    {"年兽", "年兽第一形态改第二形态", PatchKind::PlainText, "nian_1", "nian_2"},
    {"年兽", "年兽第二形态改第一形态", PatchKind::PlainText, "nian_2", "nian_1"},
    {"子鼠", "子鼠第一形态改第二形态", PatchKind::PlainText, "mouse1", "mouse4"},
    {"子鼠", "子鼠第二形态改第一形态", PatchKind::PlainText, "mouse4", "mouse1"},
    {"丑牛", "丑牛第一形态改第二形态", PatchKind::PlainText, "neat1", "neat4"},
    {"丑牛", "丑牛第二形态改第一形态", PatchKind::PlainText, "neat4", "neat1"},
    {"寅虎元帅", "寅虎元帅第一形态改第二形态", PatchKind::HexBytes,
     "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 31 00",
     "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 34 00"},
    {"寅虎元帅", "寅虎元帅第二形态改第一形态", PatchKind::HexBytes,
     "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 34 00",
     "74 00 65 00 72 00 72 00 69 00 62 00 6C 00 65 00 74 00 69 00 67 00 65 00 72 00 31 00"},
};

// Captions that say 改 are reported with 变, except for the one pet whose text keeps 改.
std::string DoneText(const FormChange& change) {
  std::string text(change.caption);
  if (change.pet != "寅虎元帅") {
    const std::string said = "形态改";
    if (auto at = text.find(said); at != std::string::npos) text.replace(at, said.size(), "形态变");
  }
  return text + "  修改成功 耗时：";
}

}  // namespace

void AppendPetFormChanges(std::vector<PatchEntry>& out) {
  for (const FormChange& change : kFormChanges) {
    PatchStep step = change.kind == PatchKind::HexBytes ? HexStep(change.search, change.replace)
                                                        : PlainStep(change.search, change.replace);
    out.push_back(OneShotEntry(family::kPetFormChange,
                               MenuPath({"宠物修改", "形态", change.pet, change.caption}), {step},
                               DoneText(change), Seconds::Yes));
  }
}

}  // namespace catalogue
