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

namespace {

constexpr std::string_view kSearchFailed = "搜索失败";
// Zero, the value of an empty box, is everywhere: the player is to type the monsters left.
constexpr std::string_view kTooManyCandidatesReason = "[找到的地址过多，请填写当前的怪物数量后再搜索]";
constexpr std::string_view kTooManyToLockText = "跳关锁定失败[当前有";

}  // namespace

void LevelSkip::DungeonSearch() {
  ui::Ui& ui = context_.ui;
  // An empty or non-numeric count reads as 0.
  const engine::ByteString value = engine::Int32(ui.Text(kMainWindow, main::编辑框_怪物数量));
  if (ui.Text(kMainWindow, main::按钮_搜索) == kFirstSearchCaption) {
    const unsigned restarts = restarts_;
    const catalogue::RunnerContext::GamePin pin = context_.PinGame();
    engine::GameMemory target = context_.Target();
    engine::PassStop stop = engine::PassStop::None;
    engine::HitList found = engine::FindAll(target, target.game().process, value, context_.PassYield(), &stop);
    // A restart while the search let messages through drops it.
    if (restarts != restarts_) return;
    // No host, a game that ended meanwhile, far too many candidates: no search was done.
    if (stop != engine::PassStop::None || !target.Current()) {
      catalogue::ShowFailure(context_, std::string(kSearchFailed) +
                                           std::string(stop == engine::PassStop::TooManyHits
                                                           ? kTooManyCandidatesReason
                                                           : catalogue::NothingDoneReason(context_, stop)));
      return;
    }
    game_ = target.game();
    candidates_ = std::move(found);
    ui.SetText(kMainWindow, main::按钮_搜索, kNextSearchCaption);
  } else {
    engine::GameMemory target(context_.memory, game_, context_.game);
    if (!target.Current()) {
      // The candidates belonged to that game: the search starts over, and says why.
      StopForEndedGame();
      catalogue::ShowFailure(context_, std::string(kSearchFailed) + std::string(catalogue::GameEndedReason(context_)));
      return;
    }
    candidates_ = engine::NarrowList(target, std::optional<std::uint32_t>(game_.process), candidates_, value);
  }
  ui.SetText(kMainWindow, main::标签_搜到地址, SearchCountText(candidates_.size()));
}

void LevelSkip::ToggleDungeonLock() {
  ui::Ui& ui = context_.ui;
  const bool start = ui.Text(kMainWindow, main::按钮_启动锁定) == kStartLockCaption;
  if (start && candidates_.size() > kLevelSkipLockMost) {
    RefuseTooManyToLock();
    return;
  }
  ui.SetTimerPeriod(kMainWindow, main::时钟_跳关时钟, start ? kLevelSkipLockPeriodMs : 0);
  ui.SetText(kMainWindow, main::按钮_启动锁定, start ? kStopLockCaption : kStartLockCaption);
  if (!start) EndLockPass();
}

void LevelSkip::RefuseTooManyToLock() {
  ui::Ui& ui = context_.ui;
  ui.SetTimerPeriod(kMainWindow, main::时钟_跳关时钟, 0);
  ui.SetText(kMainWindow, main::按钮_启动锁定, kStartLockCaption);
  EndLockPass();
  catalogue::ShowFailure(context_, std::string(kTooManyToLockText) + std::to_string(candidates_.size()) +
                                       "个地址，请再次搜索缩小到" +
                                       std::to_string(kLevelSkipLockMost) + "个以内后再启动锁定]");
}

void LevelSkip::DungeonLockTick() {
  if (candidates_.empty()) return;
  engine::GameMemory memory(context_.memory, game_, context_.game);
  // The counter's page has been reloaded or its host is gone: the lock ends, unwritten.
  if (!memory.Current()) {
    StopForEndedGame();
    return;
  }
  // A first search after the lock was started found more than it holds.
  if (candidates_.size() > kLevelSkipLockMost) {
    RefuseTooManyToLock();
    return;
  }
  if (lockPass_.Running()) return;
  lockPass_.Start([this, addresses = candidates_, game = game_](common::Worker& self) {
    if (beforeLockPass) beforeLockPass();
    engine::GameMemory target(context_.memory, game, context_.game);
    const engine::ScopedProcessHandle process(target, game.process);
    if (!process) return;
    // The counter's lowest byte only; the upper three are left as the game keeps them.
    const std::uint8_t zero = 0;
    for (engine::TargetAddress address : addresses) {
      if (self.StopRequested()) return;
      target.WriteProcessMemory(process.get(), address, &zero, 1);
    }
  });
}

void LevelSkip::Restart() {
  ui::Ui& ui = context_.ui;
  ++restarts_;
  ui.SetTimerPeriod(kMainWindow, main::时钟_跳关时钟, 0);
  EndLockPass();
  candidates_.clear();
  game_ = {};
  ui.SetText(kMainWindow, main::按钮_搜索, kFirstSearchCaption);
  ui.SetText(kMainWindow, main::标签_搜到地址, kSearchNotStartedText);
}

void LevelSkip::Leave() {
  Restart();
  for (std::string_view box : {main::分组框_跳关提示, main::分组框_跳关分组框, main::分组框_启动锁定, main::分组框_跳关返回})
    context_.ui.SetVisible(kMainWindow, box, false);
}

}  // namespace locks

namespace locks {

std::string LevelSkip::StopForEndedGame() {
  ui::Ui& ui = context_.ui;
  const bool locking = ui.Text(kMainWindow, main::按钮_启动锁定) == kStopLockCaption;
  if (!locking && candidates_.empty()) return {};
  // Its counter was found by the player's searches in that page; the next needs new ones.
  if (locking) catalogue::NoteCannotComeBack(context_, game_, std::string(kLevelSkipLockName));
  Restart();
  ui.SetText(kMainWindow, main::按钮_启动锁定, kStartLockCaption);
  return locking ? std::string(kLevelSkipLockName) : std::string();
}

}  // namespace locks
