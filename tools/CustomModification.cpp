/*
 * Turns two texts and a type chosen in the main window into byte strings, then replaces one with
 * the other throughout the game's process. The registered handler binds the game current at the
 * time of the action to a guarded memory object, and the run checks its input, performs one pass
 * and shows one final status. Passes pump window messages while they work, so the game may be
 * reloaded midway; the outcome is therefore judged against the memory object's state as well as
 * the pass result.
 */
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
constexpr std::string_view kIncompleteText = "修改失败[搜索数据与修改数据未填写完整]";
constexpr std::string_view kNoTypeText = "修改失败[未选择修改类型]";
constexpr std::string_view kNothingFoundText = "修改失败[未搜索到数据，未作任何修改]";

// How a pass ended: the places written, or why nothing was.
struct PassResult {
  // Read together with `stop`: zero written and no stop reason means nothing matched, while too
  // many hits is reported as a failure whatever this count says.
  std::size_t written = 0;
  engine::PassStop stop = engine::PassStop::None;
};

PassResult Replace(engine::TargetMemory& memory, std::uint32_t targetId, const engine::ByteString& search,
                   const engine::ByteString& write, const engine::YieldFn& yield) {
  PassResult result;
  engine::ReplaceAll(memory, targetId, search, write, nullptr, yield, &result.stop, &result.written);
  return result;
}

// Searches the whole target first, then writes the value at every hit in order.
PassResult FindThenWrite(engine::TargetMemory& memory, std::uint32_t targetId, const engine::ByteString& search,
                         const engine::ByteString& write, const engine::YieldFn& yield) {
  PassResult result;
  const engine::HitList hits = engine::FindAll(memory, targetId, search, yield, &result.stop);
  // `stop` stays as the search left it, so the caller can still tell too many hits from no hits.
  if (hits.empty() || write.empty()) return result;
  // Opened only after the search, which lets messages through and may outlast the target.
  engine::ScopedProcessHandle process(memory, targetId);
  if (!process) {
    result.stop = engine::PassStop::NoTarget;
    return result;
  }
  // A refused write is skipped, not counted, and the rest still go ahead: three hits with one
  // refusal give `written` 2.
  for (engine::TargetAddress address : hits)
    if (memory.WriteProcessMemory(process.get(), address, write.data(), write.size())) ++result.written;
  return result;
}

// A probe only: the handle lives no longer than this call, and id 0 is turned down without trying
// to open anything.
bool TargetOpens(engine::TargetMemory& memory, std::uint32_t targetId) {
  if (targetId == 0) return false;
  const engine::ScopedProcessHandle process(memory, targetId);
  return static_cast<bool>(process);
}

}  // namespace

void RunCustomModification(ui::Ui& ui, engine::GameMemory& memory) {
  const std::uint32_t targetId = memory.game().process;
  ui::ShowStatus(ui, "正在修改中……");
  const std::string search = ui.Text(kWindow, 编辑框_搜索);
  const std::string write = ui.Text(kWindow, 编辑框_修改);
  if (search.empty() || write.empty()) {
    ui::ShowStatusFailure(ui, kIncompleteText);
    return;
  }
  const int type = ui.Selection(kWindow, 组合框_修改类型);
  // Without this check a type such as 6 would match no case below, leave `written` at 0 and be
  // reported as nothing found.
  if (type < 0 || type > 5) {
    ui::ShowStatusFailure(ui, kNoTypeText);
    return;
  }
  if (!TargetOpens(memory, targetId)) {
    ui::ShowStatusFailure(ui, ui::kPatchFailedText);
    return;
  }
  const engine::YieldFn yield = [&ui] { ui.PumpMessages(); };
  // Judged after the switch with stop reasons ahead of the count: three places written before a
  // reload still end in the reload message.
  PassResult result;
  switch (type) {
    case 0: result = Replace(memory, targetId, engine::GbkText(search), engine::GbkText(write), yield); break;
    case 1: result = FindThenWrite(memory, targetId, engine::Int16(search), engine::Int16(write), yield); break;
    case 2: result = Replace(memory, targetId, engine::Int32(search), engine::Int32(write), yield); break;
    case 3: result = FindThenWrite(memory, targetId, engine::Int64(search), engine::Int64(write), yield); break;
    case 4: result = Replace(memory, targetId, engine::DecimalDouble(search), engine::DecimalDouble(write), yield); break;
    case 5: result = Replace(memory, targetId, engine::HexByteText(search), engine::HexByteText(write), yield); break;
  }
  // "修改完毕" only when something was written.
  if (result.stop == engine::PassStop::TooManyHits) ui::ShowStatusFailure(ui, ui::kTooManyHitsText);
  // The page was loaded again while the pass let messages through: its writes were refused.
  else if (!memory.Current() && engine::CurrentGame(memory.source())) ui::ShowStatusFailure(ui, ui::kGameReloadedText);
  else if (result.stop == engine::PassStop::NoTarget || !memory.Current()) ui::ShowStatusFailure(ui, ui::kPatchFailedText);
  else if (result.written == 0) ui::ShowStatusFailure(ui, kNothingFoundText);
  else ui::ShowStatus(ui, "修改完毕");
}

void RegisterCustomModification(ui::HandlerRegistry& handlers, engine::TargetMemory& memory, engine::GameSource game) {
  engine::TargetMemory* system = &memory;
  // `system` is a plain pointer, so the target memory must outlive the registered handler.
  handlers.Register(ui::Action::RunCustomModification, [system, game](ui::EventArgs& e) {
    // The pass lets window messages through: a reload meanwhile must not receive its writes.
    engine::GameMemory target(*system, engine::CurrentGame(game), game);
    RunCustomModification(e.ui, target);
  });
  // 快速 and 极端 exclude each other; nothing else reads them.
  handlers.Register(ui::Action::CustomQuickTicked, [](ui::EventArgs& e) {
    // Only ticking clears the other box; unticking changes nothing, so both may be off.
    if (e.ui.IsChecked(kWindow, 选择框_快速)) e.ui.SetChecked(kWindow, 选择框_极端, false);
  });
  handlers.Register(ui::Action::CustomExtremeTicked, [](ui::EventArgs& e) {
    if (e.ui.IsChecked(kWindow, 选择框_极端)) e.ui.SetChecked(kWindow, 选择框_快速, false);
  });
}

}  // namespace tools
