#include "tools/CustomModification.h"

#include <string>

#include "engine/Encodings.h"
#include "engine/Gbk.h"
#include "engine/Passes.h"
#include "engine/TargetProcess.h"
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
void FindThenWrite(TargetMemory& memory, std::uint32_t targetId, const ByteString& search, const ByteString& write,
                   const YieldFn& yield) {
  const HitList hits = FindAll(memory, targetId, search, yield);
  if (hits.empty() || write.empty()) return;
  ScopedProcessHandle process(memory, targetId);
  for (TargetAddress address : hits) memory.WriteProcessMemory(process.get(), address, write.data(), write.size());
}

}  // namespace

void RunCustomModification(ui::Ui& ui, TargetMemory& memory, std::uint32_t targetId) {
  ui::ShowStatus(ui, "正在修改中……");
  const std::string search = ui.Text(kWindow, 编辑框_搜索);
  const std::string write = ui.Text(kWindow, 编辑框_修改);
  if (search.empty() || write.empty()) {
    ui::ShowStatus(ui, "修改失败[搜索数据与修改数据未填写完整]");
    return;
  }
  const YieldFn yield = [&ui] { ui.PumpMessages(); };
  switch (ui.Selection(kWindow, 组合框_修改类型)) {
    case 0: ReplaceAll(memory, targetId, GbkText(search), GbkText(write), nullptr, yield); break;
    case 1: FindThenWrite(memory, targetId, Int16(search), Int16(write), yield); break;
    case 2: ReplaceAll(memory, targetId, Int32(search), Int32(write), nullptr, yield); break;
    case 3: FindThenWrite(memory, targetId, Int64(search), Int64(write), yield); break;
    case 4: ReplaceAll(memory, targetId, DecimalDouble(search), DecimalDouble(write), nullptr, yield); break;
    case 5: ReplaceAll(memory, targetId, HexByteText(search), HexByteText(write), nullptr, yield); break;
    default: break;  // no type chosen: no pass
  }
  ui::ShowStatus(ui, "修改完毕");
}

void RegisterCustomModification(ui::HandlerRegistry& handlers, TargetMemory& memory,
                                std::function<std::uint32_t()> targetId) {
  TargetMemory* target = &memory;
  handlers.Register("RunCustomModification", [target, targetId](ui::EventArgs& e) {
    RunCustomModification(e.ui, *target, targetId ? targetId() : TargetProcessId().load());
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
