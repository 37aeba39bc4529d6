#include "menu/MenuActions.h"

#include <string>

#include "common/BuildSettings.h"
#include "ui/Definitions.h"
#include "ui/Panels.h"
#include "ui/Ui.h"

namespace menu {
namespace {

constexpr std::string_view kStatusBox = "编辑框_修改提示";

constexpr HelpItem kHelpItems[] = {
    {"物品修改 > 合成 > 枯叶灵 > 修改帮助",
     "准备枯叶弓、枯叶杖、枯叶衫，点击修改后放入合成就是你想要的东西了[注意：每次修改后必须还原一次]"},
    {"物品修改 > 合成 > 青云剑 > 修改帮助",
     "准备青云法袍、青云冰刀、青云手镯[神秘商店修改]，点击修改后放入合成就是你想要的东西了[注意：每次修改后必须还原一次]"},
    {"物品修改 > 合成 > 紫金铃铛 > 修改帮助",
     "准备紫金开山斧、紫金镔铁棍、紫金轻甲，点击修改后放入合成就是你想要的东西了"},
    {"物品修改 > 合成 > 牛魔\\转轮时装 > 使用帮助",
     "准备三个精良转轮王时装或三个牛魔王时装，点击修改后放入合成就是你想要的东西了"},
    {"物品修改 > 反串 > 三字节反串 > 使用帮助",
     "准备三个玄铁，点击修改后放入合成就是你想要的东西了"},
    {"物品修改 > 反串 > 四字节反串 > 使用帮助",
     "准备一个玄铁和两个风灵珠，点击修改后放入合成就是你想要的东西了"},
    {"炼丹修改 > 打造 > 无需材料 > 使用帮助",
     "修改完毕后放入制作书打造即可免打造所需物品[支持放入灵珠]"},
    {"宠物修改 > 装备 > 修改帮助",
     "修改完毕后去打罗宣即可[建议先修改爆率]"},
    {"宠物修改 > 精灵 > 修改帮助",
     "完成钢石精灵的任务需要之后再点修改  完成任务就可以了"},
    {"宠物修改 > 综合 > 宠物速满级 > 说明",
     "宠物必须11级以上，开启成功后进入天宫道打几只怪即可满级，满级后先还原再退出地图进行保存"},
    {"人物修改 > 转职 > 阅读说明",
     "在世界地图处点第一步即可[把玄铁放在道具栏最后一个，然后装备全脱掉]"},
};

constexpr TipItem kTipItems[] = {
    {"人物修改 > 成长 > 人物等级 > 3.错位大经验药水", "提示-错位大经验药水",
     "炼丹修改->放入合成->物品错位到时装 点击修改即可"},
    {"人物修改 > 成长 > 人物等级 > 4.使用错位点击", "提示-错位点击大经验药水",
     "辅助工具->错位点击"},
    {"人物修改 > 成长 > 人物等级 > 5.使用自动使用", "提示-自动使用大经验药水",
     "辅助工具->自动使用"},
    {"人物修改 > 成长 > 地图全开 > 修改攻击，打通全关", "提示-打通全关",
     "综合修改->攻击秒杀->点击修改并提示成功一直刷通关"},
    {"人物修改 > 成长 > 狂刷灵魂 > 1.商店买灵魂药水", "提示-神秘商店买灵魂药水",
     "物品修改->神秘商店->1-3格->道具->灵魂药水 点击修改即可"},
    {"人物修改 > 成长 > 狂刷灵魂 > 2.错位灵魂药水", "提示-错位灵魂药水",
     "炼丹修改->放入合成->物品错位到时装 点击修改即可"},
    {"人物修改 > 成长 > 狂刷灵魂 > 3.使用错位点击", "提示-错位点击灵魂药水",
     "辅助工具->错位点击"},
    {"人物修改 > 成长 > 狂刷灵魂 > 4.使用自动使用", "提示-自动使用灵魂药水",
     "辅助工具->自动使用"},
};

void Add(CommandRegistry& registry, std::string_view path, CommandHandler handler) {
  registry.Register(CommandKey{std::string(path)}, std::move(handler));
}

}  // namespace

std::span<const HelpItem> HelpItems() { return kHelpItems; }
std::span<const TipItem> TipItems() { return kTipItems; }

void RegisterMenuActions(CommandRegistry& registry, ui::Ui& ui) {
  for (const HelpItem& help : kHelpItems) {
    Add(registry, help.path, [&ui, text = help.text] { ui.SetText(ui::kMainWindow, kStatusBox, text); });
  }
  for (const TipItem& tip : kTipItems) {
    Add(registry, tip.path, [&ui, tip] {
      ui.ShowMessage(tip.text, tip.title, ui::Buttons::Ok, ui::Icon::None);
    });
  }

  Add(registry, "综合修改 > 逆天 > 人物锁定", [&ui] { ui::ShowCharacterPanel(ui); });
  Add(registry, "综合修改 > 逆天 > 单存档开双人", [&ui] { ui::ShowCharacterPanel(ui); });
  Add(registry, "综合修改 > 人物一键转职[图内修改]", [&ui] { ui::ShowClassChangePanel(ui); });
  Add(registry, "综合修改 > 逆天 > 副本一键跳关", [&ui] { ui::ShowLevelSkipBand(ui); });

  Add(registry, "辅助工具 > 极限计算器", [&ui] { ui.OpenWindow(ui::kCalculatorWindow); });
  Add(registry, "辅助工具 > 代码查询器", [&ui] { ui.OpenWindow(ui::kCodeLookupWindow); });
  Add(registry, "辅助工具 > 汉字unicode互转换", [&ui] { ui.OpenWindow(ui::kConverterWindow); });

  // Both contact items open the chat link; a build without one does nothing.
  for (std::string_view path : {"客服 > 岚澈", "客服 > 账号交易"}) {
    Add(registry, path, [&ui] {
      if (*settings::kChatUrl) ui.OpenUrl(settings::kChatUrl);
    });
  }
}

}  // namespace menu
