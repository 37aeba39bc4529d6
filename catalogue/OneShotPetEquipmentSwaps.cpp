#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// The code of 赤烟手套 is replaced by the chosen pet equipment's code.
namespace {

constexpr std::string_view kGloveCode = "p_cyst";
constexpr std::string_view kGloveCaption = "赤烟手套";
// The glove itself changes nothing but still takes its time, like the others.
constexpr int kGlovePauseMs = 2500;

struct Equipment {
  std::string_view caption;
  std::string_view code;
};

constexpr Equipment kEquipment[] = {
    {"赤烟战靴", "p_cyxz"}, {"赤烟铠甲", "p_cykj"}, {"赤烟头盔", "p_cytk"}, {"叱咤头盔", "p_cztk"},
    {"叱咤手套", "p_czst"}, {"叱咤铠甲", "p_czkj"}, {"叱咤战靴", "p_czzx"},
};

std::string DoneText(std::string_view caption) { return std::string(caption) + " 修改完毕 耗时："; }

}  // namespace

void AppendPetEquipmentSwaps(std::vector<PatchEntry>& out) {
  PatchEntry glove =
      OneShotEntry(family::kPetEquipmentSwap, MenuPath({"宠物修改", "装备", kGloveCaption}), {},
                   DoneText(kGloveCaption), Seconds::Yes);
  glove.pauseMs = kGlovePauseMs;
  out.push_back(std::move(glove));
  for (const Equipment& item : kEquipment) {
    out.push_back(
        OneShotEntry(family::kPetEquipmentSwap, MenuPath({"宠物修改", "装备", item.caption}),
                     {PlainStep(kGloveCode, item.code)}, DoneText(item.caption), Seconds::Yes));
  }
}

}  // namespace catalogue
