#include <string>
#include <string_view>

#include "catalogue/OneShotBuild.h"
#include "catalogue/OneShotFamilies.h"

namespace catalogue {

// A pet record names its pet in eight UTF-16LE characters, padded in front with blanks and
// ending in a bar. Each "火猿改…" command turns the 火猿 name into another pet's; the
// "打不开背包恢复" command right after it turns that name back.
namespace {

constexpr std::string_view kMonkeyName = "6D 00 6F 00 6E 00 6B 00 65 00 79 00 33 00 7C 00";

struct PetName {
  std::string_view pet;
  std::string_view name;  // UTF-16LE hex byte text
};

constexpr PetName kPets[] = {
    {"小飞", "20 00 20 00 20 00 75 00 66 00 6F 00 31 00 7C 00"},
    {"年兽", "20 00 20 00 6E 00 69 00 61 00 6E 00 31 00 7C 00"},
    {"子鼠", "20 00 6D 00 6F 00 75 00 73 00 65 00 31 00 7C 00"},
    {"丑牛", "20 00 20 00 6E 00 65 00 61 00 74 00 31 00 7C 00"},
    {"月兔", "72 00 61 00 62 00 62 00 69 00 74 00 31 00 7C 00"},
    {"龙仔", "64 00 72 00 61 00 67 00 6F 00 6E 00 31 00 7C 00"},
    {"龟布", "74 00 75 00 72 00 74 00 6C 00 65 00 31 00 7C 00"},
    {"大年兽", "20 00 20 00 6E 00 69 00 61 00 6E 00 35 00 7C 00"},
};

}  // namespace

void AppendPetSwaps(std::vector<PatchEntry>& out) {
  int occurrence = 0;  // the revert commands share one caption
  for (const PetName& pet : kPets) {
    const std::string swap = "火猿改" + std::string(pet.pet);
    out.push_back(OneShotEntry(family::kPetSwap, MenuPath({"宠物修改", "宠物", swap}),
                               {HexStep(kMonkeyName, pet.name)}, swap + " 修改成功 耗时：",
                               Seconds::Yes));
    // The first revert reports without the seconds; the others with them.
    const bool first = occurrence == 0;
    const std::string revertDone = swap + "[打不开背包恢复]  修改成功" + (first ? "" : " 耗时：");
    out.push_back(OneShotEntry(family::kPetSwap, MenuPath({"宠物修改", "宠物", "打不开背包恢复"}),
                               {HexStep(pet.name, kMonkeyName)}, revertDone,
                               first ? Seconds::No : Seconds::Yes, occurrence));
    ++occurrence;
  }
}

}  // namespace catalogue
