#include "tools/CustomModification.h"

#include <string>

#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"
#include "engine/Game.h"
#include "ui/Definitions.h"
#include "ui/Event.h"
#include "ui/StatusBox.h"
#include "ui/Ui.h"
#include "ui/controls/MainControls.h"

namespace tools {
namespace {

using namespace ui::main;
constexpr std::string_view kWindow = ui::kMainWindow;

// Searches the whole target first, then writes the value at every hit in order.
void FindThenWrite(engine::TargetMemory& memory, std::uint32_t targetId, const engine::ByteString& search, const engine::ByteString& write,
                   const engine::YieldFn& yield) {
  const engine::HitList hits = engine::FindAll(memory, targetId, search, yield);
  if (hits.empty() || write.empty()) return;
  engine::ScopedProcessHandle process(memory, targetId);
  for (engine::TargetAddress address : hits) memory.WriteProcessMemory(process.get(), address, write.data(), write.size());
}

}  // namespace

void RunCustomModification(ui::Ui& ui, engine::TargetMemory& memory, std::uint32_t targetId) {
  ui::ShowStatus(ui, "正在修改中……");
  const std::string search = ui.Text(kWindow, 编辑框_搜索);
  const std::string write = ui.Text(kWindow, 编辑框_修改);
  if (search.empty() || write.empty()) {
    ui::ShowStatus(ui, "修改失败[搜索数据与修改数据未填写完整]");
    return;
  }
  const engine::YieldFn yield = [&ui] { ui.PumpMessages(); };
  switch (ui.Selection(kWindow, 组合框_修改类型)) {
    case 0: engine::ReplaceAll(memory, targetId, engine::GbkText(search), engine::GbkText(write), nullptr, yield); break;
    case 1: FindThenWrite(memory, targetId, engine::Int16(search), engine::Int16(write), yield); break;
    case 2: engine::ReplaceAll(memory, targetId, engine::Int32(search), engine::Int32(write), nullptr, yield); break;
    case 3: FindThenWrite(memory, targetId, engine::Int64(search), engine::Int64(write), yield); break;
    case 4: engine::ReplaceAll(memory, targetId, engine::DecimalDouble(search), engine::DecimalDouble(write), nullptr, yield); break;
    case 5: engine::ReplaceAll(memory, targetId, engine::HexByteText(search), engine::HexByteText(write), nullptr, yield); break;
    default: break;  // no type chosen: no pass
  }
  ui::ShowStatus(ui, "修改完毕");
}

void RegisterCustomModification(ui::HandlerRegistry& handlers, engine::TargetMemory& memory, engine::GameSource game) {
  engine::TargetMemory* system = &memory;
  handlers.Register("RunCustomModification", [system, game](ui::EventArgs& e) {
    // The pass lets window messages through: a reload meanwhile must not receive its writes.
    engine::GameMemory target(*system, engine::CurrentGame(game), game);
    RunCustomModification(e.ui, target, target.game().process);
  });
  // 快速 and 极端 exclude each other; nothing else reads them.
  handlers.Register("CustomQuickTicked", [](ui::EventArgs& e) {
    if (e.ui.IsChecked(kWindow, 选择框_快速)) e.ui.SetChecked(kWindow, 选择框_极端, false);
  });
  handlers.Register("CustomExtremeTicked", [](ui::EventArgs& e) {
    if (e.ui.IsChecked(kWindow, 选择框_极端)) e.ui.SetChecked(kWindow, 选择框_快速, false);
  });
}

}  // namespace tools
