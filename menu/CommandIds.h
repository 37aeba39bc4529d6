#pragma once
#include <cstdint>

#include "common/CommandKey.h"

// The commands of the menus that are not catalogue entries, by name. The menu tables carry
// these ids; the modules register their actions by id, so a caption can change without
// anything else changing, and a misspelt command does not compile.
namespace menu {

enum class CommandId : std::uint16_t {
  None,
  // 辅助管理 (host)
  RefreshGame,
  ClearCache,
  ClearWhiteScreen,
  SoundOff,
  SoundOn,
  EmbedHost,
  DetachHost,
  RestartHost,
  ReacquireHost,
  // guided flows
  GardenUpgradeTemple,
  GardenPotentialHerb,
  GardenExperienceHerb,
  GardenWishHerb,
  BonusVanish,
  HighMapAtLevelOne,
  OtherworldTitle,
  OtherworldItem,
  // panels
  ShowCharacterLock,
  ShowSingleSaveTwoPlayers,
  ShowLevelSkip,
  ShowClassChange,
  // help texts in the status box
  HelpKuyeling,
  HelpQingyunSword,
  HelpZijinBell,
  HelpFashionSynthesis,
  HelpThreeByteSwap,
  HelpFourByteSwap,
  HelpForgeWithoutMaterial,
  HelpPetEquipment,
  HelpSprite,
  HelpPetFullLevel,
  HelpClassChange,
  // tip boxes
  TipMisplacedExperiencePotion,
  TipMisplacedClickExperience,
  TipAutoUseExperience,
  TipClearAllStages,
  TipBuySoulPotion,
  TipMisplacedSoulPotion,
  TipMisplacedClickSoul,
  TipAutoUseSoul,
  // clicker
  AutoClick,
  MisplacedClick,
  UseClick,
  SmartClick,
  // utility windows
  OpenCalculator,
  OpenCodeLookup,
  OpenConverter,
  // restore pop-up
  RestoreAll,
  // links
  ChatAuthor,
  ChatTrade,
  // pop-ups of 窗口_扫描器
  ScannerEditValue,
  ScannerBrowseMemory,
  ScannerDeleteAllSaved,
  ScannerDeleteSelectedResults,
  ScannerDeleteSelectedSaved,
  ScannerPullAllResults,
  // 增强功能 › 游戏速度: the speeds of the game host's clocks
  GameSpeedHalf,
  GameSpeedNormal,
  GameSpeedOneAndHalf,
  GameSpeedDouble,
  GameSpeedTriple,
  GameSpeedFivefold,
  HotKeySettings,
  // 增强功能: the last game's changes made again in this one
  ReapplyLastChanges,
};

// The key of the command that carries `id` in 窗口_主's menu or in the scanner's pop-ups
// (each id is on exactly one command); an empty key for None.
common::CommandKey KeyOf(CommandId id);

}  // namespace menu
