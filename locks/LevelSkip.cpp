#include "locks/LevelSkip.h"

#include <optional>
#include <string>

#include "engine/Encodings.h"
#include "engine/Passes.h"
#include "ui/Definitions.h"
#include "ui/controls/MainControls.h"

namespace locks {

namespace main = ui::main;
using ui::kMainWindow;

std::string SearchCountText(std::size_t count) { return "当前搜索到：" + std::to_string(count) + "个地址"; }

void LevelSkip::DungeonSearch() {
  ui::Ui& ui = context_.ui;
  // An empty or non-numeric count reads as 0.
  const engine::ByteString value = engine::Int32(ui.Text(kMainWindow, main::编辑框_怪物数量));
  if (ui.Text(kMainWindow, main::按钮_搜索) == kFirstSearchCaption) {
    const unsigned restarts = restarts_;
    const std::uint32_t target = context_.TargetId();
    engine::HitList found = engine::FindAll(context_.memory, target, value, context_.PassYield());
    if (restarts != restarts_) return;
    target_ = target;
    candidates_ = std::move(found);
    ui.SetText(kMainWindow, main::按钮_搜索, kNextSearchCaption);
  } else {
    candidates_ = engine::NarrowList(context_.memory, std::optional<std::uint32_t>(target_), candidates_, value);
  }
  ui.SetText(kMainWindow, main::标签_搜到地址, SearchCountText(candidates_.size()));
}

void LevelSkip::ToggleDungeonLock() {
  ui::Ui& ui = context_.ui;
  const bool start = ui.Text(kMainWindow, main::按钮_启动锁定) == kStartLockCaption;
  ui.SetTimerPeriod(kMainWindow, main::时钟_跳关时钟, start ? kLevelSkipLockPeriodMs : 0);
  ui.SetText(kMainWindow, main::按钮_启动锁定, start ? kStopLockCaption : kStartLockCaption);
}

void LevelSkip::DungeonLockTick() {
  if (candidates_.empty()) return;
  engine::TargetMemory& memory = context_.memory;
  const engine::ScopedProcessHandle process(memory, target_);
  if (!process) return;
  // The counter's lowest byte only; the upper three are left as the game keeps them.
  const std::uint8_t zero = 0;
  for (engine::TargetAddress address : candidates_) memory.WriteProcessMemory(process.get(), address, &zero, 1);
}

void LevelSkip::Restart() {
  ui::Ui& ui = context_.ui;
  ++restarts_;
  ui.SetTimerPeriod(kMainWindow, main::时钟_跳关时钟, 0);
  candidates_.clear();
  target_ = 0;
  ui.SetText(kMainWindow, main::按钮_搜索, kFirstSearchCaption);
  ui.SetText(kMainWindow, main::标签_搜到地址, kSearchNotStartedText);
}

void LevelSkip::Leave() {
  Restart();
  for (std::string_view box : {main::分组框_跳关提示, main::分组框_跳关分组框, main::分组框_启动锁定, main::分组框_跳关返回})
    context_.ui.SetVisible(kMainWindow, box, false);
}

}  // namespace locks
