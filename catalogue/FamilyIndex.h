#pragma once
#include <array>
#include <string_view>

namespace catalogue {

// Every catalogue entry belongs to one family; a family fixes the kind of its steps, the
// search side, the record lists, the restore code and the text templates. These names are
// the `family` field of PatchEntry and the family column of the export.
namespace family {
inline constexpr std::string_view kSynthesisSwap = "synthesis swap";
inline constexpr std::string_view kShopSwap = "shop swap";
inline constexpr std::string_view kBossDropSwap = "boss-drop swap";
inline constexpr std::string_view kSpriteQuestSwap = "sprite-quest swap";
inline constexpr std::string_view kMisplacementSwap = "misplacement swap";
inline constexpr std::string_view kUnlimitedItemSwap = "unlimited-item swap";
inline constexpr std::string_view kPetSkillSwap = "pet-skill swap";
inline constexpr std::string_view kPetFormChange = "pet-form change";
inline constexpr std::string_view kPetSwap = "pet swap";
inline constexpr std::string_view kPetEquipmentSwap = "pet-equipment swap";
inline constexpr std::string_view kPetValue = "pet value";
inline constexpr std::string_view kSkillLevel = "skill level";
inline constexpr std::string_view kCrossClassWear = "cross-class wear";
inline constexpr std::string_view kCharacterEffect = "character effect";
inline constexpr std::string_view kDropRate = "drop rate";
inline constexpr std::string_view kDropRateBundle = "drop-rate bundle";
inline constexpr std::string_view kForge = "forge (炼丹修改)";
inline constexpr std::string_view kGeneral = "general (综合修改)";
inline constexpr std::string_view kGuidedStep = "guided step (人物修改 › 成长 and › 转职)";
}  // namespace family

struct FamilySize {
  std::string_view name;
  int entries;
};

// The families in index order with the number of entries each must hold.
inline constexpr std::array<FamilySize, 19> kFamilyIndex = {{
    {family::kSynthesisSwap, 425},
    {family::kShopSwap, 333},
    {family::kBossDropSwap, 22},
    {family::kSpriteQuestSwap, 8},
    {family::kMisplacementSwap, 6},
    {family::kUnlimitedItemSwap, 3},
    {family::kPetSkillSwap, 144},
    {family::kPetFormChange, 35},
    {family::kPetSwap, 16},
    {family::kPetEquipmentSwap, 8},
    {family::kPetValue, 7},
    {family::kSkillLevel, 39},
    {family::kCrossClassWear, 4},
    {family::kCharacterEffect, 6},
    {family::kDropRate, 54},
    {family::kDropRateBundle, 9},
    {family::kForge, 31},
    {family::kGeneral, 55},
    {family::kGuidedStep, 3},
}};

// Entries of the six swap families, all of kind RecordedText.
inline constexpr int kSwapEntries = 797;
inline constexpr int kCatalogueEntries = 1208;

}  // namespace catalogue
