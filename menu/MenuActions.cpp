/*
 * Connects menu commands to handlers that only work on the user interface: status texts, message
 * boxes, panels, windows and the chat link. Two constant tables hold the help and tip texts, and
 * registration loops over them, so a new row needs no further code here. The handlers run later,
 * when a command is dispatched, and reach the windows through the captured Ui reference. Greying
 * out the chat items is a separate step on the menu binding, which works by command key instead of
 * id.
 */
#include "menu/MenuActions.h"

#include <string>

#include "ui/Definitions.h"
#include "ui/Panels.h"
#include "ui/StatusBox.h"
#include "ui/Ui.h"

namespace menu {
namespace {

constexpr HelpItem kHelpItems[] = {
    {CommandId::HelpKuyeling,
     "准备枯叶弓、枯叶杖、枯叶衫，点击修改后放入合成就是你想要的东西了[注意：每次修改后必须还原一次]"},
    {CommandId::HelpQingyunSword,
     "准备青云法袍、青云冰刀、青云手镯[神秘商店修改]，点击修改后放入合成就是你想要的东西了[注意：每次修改后必须还原一次]"},
    {CommandId::HelpZijinBell,
     "准备紫金开山斧、紫金镔铁棍、紫金轻甲，点击修改后放入合成就是你想要的东西了"},
    {CommandId::HelpFashionSynthesis,
     "准备三个精良转轮王时装或三个牛魔王时装，点击修改后放入合成就是你想要的东西了"},
    {CommandId::HelpThreeByteSwap,
     "准备三个玄铁，点击修改后放入合成就是你想要的东西了"},
    {CommandId::HelpFourByteSwap,
     "准备一个玄铁和两个风灵珠，点击修改后放入合成就是你想要的东西了"},
    {CommandId::HelpForgeWithoutMaterial,
     "修改完毕后放入制作书打造即可免打造所需物品[支持放入灵珠]"},
    {CommandId::HelpPetEquipment,
     "修改完毕后去打罗宣即可[建议先修改爆率]"},
    {CommandId::HelpSprite,
     "完成钢石精灵的任务需要之后再点修改  完成任务就可以了"},
    {CommandId::HelpPetFullLevel,
     "宠物必须11级以上，开启成功后进入天宫道打几只怪即可满级，满级后先还原再退出地图进行保存"},
    {CommandId::HelpClassChange,
     "在世界地图处点第一步即可[把玄铁放在道具栏最后一个，然后装备全脱掉]"},
};

constexpr TipItem kTipItems[] = {
    {CommandId::TipMisplacedExperiencePotion, "提示-错位大经验药水",
     "炼丹修改->放入合成->物品错位到时装 点击修改即可"},
    {CommandId::TipMisplacedClickExperience, "提示-错位点击大经验药水",
     "辅助工具->错位点击"},
    {CommandId::TipAutoUseExperience, "提示-自动使用大经验药水",
     "辅助工具->自动使用"},
    {CommandId::TipClearAllStages, "提示-打通全关",
     "综合修改->攻击秒杀->点击修改并提示成功一直刷通关"},
    {CommandId::TipBuySoulPotion, "提示-神秘商店买灵魂药水",
     "物品修改->神秘商店->1-3格->道具->灵魂药水 点击修改即可"},
    {CommandId::TipMisplacedSoulPotion, "提示-错位灵魂药水",
     "炼丹修改->放入合成->物品错位到时装 点击修改即可"},
    {CommandId::TipMisplacedClickSoul, "提示-错位点击灵魂药水",
     "辅助工具->错位点击"},
    {CommandId::TipAutoUseSoul, "提示-自动使用灵魂药水",
     "辅助工具->自动使用"},
};

}  // namespace

// The spans view arrays with static lifetime, so a caller may keep them.
std::span<const HelpItem> HelpItems() { return kHelpItems; }
std::span<const TipItem> TipItems() { return kTipItems; }

void RegisterMenuActions(CommandRegistry& registry, ui::Ui& ui, std::string chatUrl) {
  for (const HelpItem& help : kHelpItems) {
    // The captured text is a view of a string literal in the table, so it stays valid after the
    // loop; only the Ui is held by reference.
    registry.Register(help.id, [&ui, text = help.text] { ui::ShowStatus(ui, text); });
  }
  for (const TipItem& tip : kTipItems) {
    registry.Register(tip.id, [&ui, tip] {
      ui.ShowMessage(tip.text, tip.title, ui::Buttons::Ok, ui::Icon::None);
    });
  }

  registry.Register(CommandId::ShowCharacterLock, [&ui] { ui::ShowCharacterPanel(ui); });
  // Opens the same panel as the command above; only the id differs.
  registry.Register(CommandId::ShowSingleSaveTwoPlayers, [&ui] { ui::ShowCharacterPanel(ui); });
  registry.Register(CommandId::ShowClassChange, [&ui] { ui::ShowClassChangePanel(ui); });
  registry.Register(CommandId::ShowLevelSkip, [&ui] { ui::ShowLevelSkipBand(ui); });

  registry.Register(CommandId::OpenCalculator, [&ui] { ui.OpenWindow(ui::kCalculatorWindow); });
  registry.Register(CommandId::OpenCodeLookup, [&ui] { ui.OpenWindow(ui::kCodeLookupWindow); });
  registry.Register(CommandId::OpenConverter, [&ui] { ui.OpenWindow(ui::kConverterWindow); });

  // Both contact items open the chat link; a build without one greys them out.
  for (CommandId id : kChatLinkCommands) {
    // Each handler keeps its own copy of the address, because the parameter is gone once
    // registration returns. An empty address still gets a handler, which does nothing.
    registry.Register(id, [&ui, chatUrl] {
      if (!chatUrl.empty()) ui.OpenUrl(chatUrl);
    });
  }
}

void DisableDeadLinkCommands(MenuBinding& menu, std::string_view chatUrl) {
  // Works in both directions: an address that is not empty makes the items choosable again.
  for (CommandId id : kChatLinkCommands) menu.SetEnabled(KeyOf(id), !chatUrl.empty());
}

}  // namespace menu
