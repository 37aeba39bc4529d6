/*
 * Connects menu commands, catalogue paths and window events to the guided flows by storing small
 * callbacks. Each callback keeps a plain pointer to the flows object and does its work only when
 * it is invoked. Catalogue rows are keyed by their joined captions, so a caption changed here
 * alone would no longer lead to its flow.
 */
#include "flows/Flows.h"

#include <string>
#include <vector>

#include "flows/GuidedFlows.h"
#include "menu/CommandRegistry.h"
#include "ui/Event.h"

namespace flows {
namespace {

// Puts the separator between captions only: the path is still empty at the first one, so two
// captions give one separator. No captions give an empty path.
std::string Path(std::initializer_list<std::string_view> captions) {
  std::string path;
  for (std::string_view caption : captions) {
    if (!path.empty()) path += common::kPathSeparator;
    path += caption;
  }
  return path;
}

struct GardenCommand {
  menu::CommandId id;
  int mode;
};
constexpr GardenCommand kGardenCommands[] = {{menu::CommandId::GardenUpgradeTemple, 1},
                                             {menu::CommandId::GardenPotentialHerb, 2},
                                             {menu::CommandId::GardenExperienceHerb, 3},
                                             {menu::CommandId::GardenWishHerb, 4}};

// The path only refers to an array that lives as long as the local table, so it is joined into a
// string during registration and never captured.
struct NumberRow {
  std::initializer_list<std::string_view> path;
  ui::NumberRequest request;
};

}  // namespace

void RegisterFlows(menu::CommandRegistry& commands, ui::HandlerRegistry& handlers, GuidedFlows& flows,
                   catalogue::RunnerContext& runner) {
  GuidedFlows* f = &flows;
  for (const GardenCommand& command : kGardenCommands) {
    // Captured by value: the GardenWishHerb row, for example, stores a callback that calls
    // Start(4).
    const int mode = command.mode;
    commands.Register(command.id, [f, mode] { f->garden().Start(mode); });
  }
  commands.Register(menu::CommandId::BonusVanish, [f] { f->BuffVanish(); });
  commands.Register(menu::CommandId::HighMapAtLevelOne, [f] { f->HighMap(); });
  commands.Register(menu::CommandId::OtherworldTitle, [f] { f->Title(); });
  commands.Register(menu::CommandId::OtherworldItem, [f] { f->Items(); });

  const NumberRow numbers[] = {
      {{"综合修改", "战力疯狂提升"}, {"请输入你想要提升的数值[不要太高]", "战斗力修改", "233"}},
      {{"炼丹修改", "逆天", "重铸增长值"}, {"请输入您想要增长变幅的大小[不要太大]", "重铸增长值", "10086"}},
  };
  for (const NumberRow& row : numbers) {
    // Copied into the callback, which outlives the table row.
    const ui::NumberRequest request = row.request;
    runner.guidedFlows[Path(row.path)] = [f, request](const catalogue::PatchEntry& entry) { f->RunTypedNumber(entry, request); };
  }
  const std::string checked[] = {
      Path({"综合修改", "逆天", "废存档[慎用]"}),
      Path({"宠物修改", "综合", "宠物速满级", "点此开启宠物满级之旅"}),
      Path({"人物修改", "成长", "人物等级", "1.获取风灵珠碎片"}),
      Path({"人物修改", "成长", "人物等级", "2.合成大经验药水"}),
      Path({"人物修改", "转职", "开始转职"}),
  };
  for (const std::string& path : checked)
    runner.guidedFlows[path] = [f](const catalogue::PatchEntry& entry) { f->RunChecked(entry); };

  // The item carries the hot key id, which the garden compares with the one it has armed.
  handlers.Register(ui::Action::PlantingHotKey, [f](ui::EventArgs& args) { f->garden().HotKey(args.item); });
  handlers.Register(ui::Action::StopGuidedFlows, [f](ui::EventArgs&) { f->Shutdown(); });
}

}  // namespace flows
