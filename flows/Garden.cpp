#include "flows/Garden.h"

#include <chrono>
#include <string>
#include <string_view>

#include "engine/Encodings.h"
#include "engine/Passes.h"
#include "ui/Definitions.h"
#include "ui/Ui.h"
#include "ui/controls/MainControls.h"

namespace flows {
namespace {

constexpr unsigned kF8 = 0x77;
constexpr int kLockPeriodMs = 10;
constexpr int kHarvestSettleMs = 1000;

constexpr std::string_view kArmedText = "现在请种一个1级经验草，完成请按F8";
constexpr std::string_view kHarvestText = "现在请收获这个草，完成请按F8";
constexpr std::string_view kReplantText = "现在在刚才收获过的土地上再种一个2级经验草，完成请按F8";
constexpr std::string_view kTempleLockText =
    "现在请无限种植，土地庙也会一直加经验（配合智能点击使用更加快捷），结束请按F8";
constexpr std::string_view kHarvestLockText = "现在请无限收获（配合智能点击使用更加快捷），结束请按F8";
constexpr std::string_view kEndTexts[] = {"无限—升级土地庙 已结束", "无限—潜力草 已结束", "无限—经验草 已结束",
                                          "无限—许愿草 已结束"};
// What the lock holds in list 3, by mode; list 4 always gets 46.
constexpr std::int32_t kModeValues[] = {14, 46, 22, 30};
constexpr std::int32_t kList4Value = 46;

bool ValidMode(int mode) { return mode >= 1 && mode <= 4; }

constexpr std::string_view kBusyText = "药园修改正在进行中，请等当前步骤完成后再选择";
constexpr std::string_view kNoHotKeyText = "药园修改失败[F8键已被其他程序占用，请关闭占用F8的程序后重新选择]";
constexpr std::string_view kFailedText = "药园修改失败";
// A stage that found nothing keeps its key: the player does what the stage asked and tries
// again. Without these places the lock would hold nothing.
constexpr std::string_view kNothingPlantedText = "药园修改失败[未找到刚种下的经验草，请种好1级经验草后再按F8]";
constexpr std::string_view kNothingHarvestedText = "药园修改失败[未找到收获后的经验草，请收获后再按F8]";

}  // namespace

void Garden::Start(int mode) {
  if (!ValidMode(mode)) return;
  if (busy_) {
    // A stage is searching (window messages go on meanwhile): it is not cut short.
    ui::ShowStatus(ui_, kBusyText);
    return;
  }
  StopLock();
  Disarm();
  mode_ = mode;
  ClearLists();
  if (Arm(1)) ui::ShowStatus(ui_, kArmedText);
}

void Garden::HotKey(int id) {
  if (mode_ == 0 || hotKey_ == 0 || id != hotKey_ || busy_) return;
  // A stage's searches let window messages through; a second F8 meanwhile waits its turn.
  busy_ = true;
  switch (stage_) {
    case 1: Stage1(); break;
    case 2: Stage2(); break;
    case 3: Stage3(); break;
    case 4: Stage4(); break;
  }
  busy_ = false;
}

void Garden::Stop() {
  StopLock();
  Disarm();
  ClearLists();
  mode_ = 0;
}

void Garden::Stage1() {
  if (!catalogue::RequireTarget(runner_)) return;
  ui::ShowStatus(ui_, "修改中...");
  engine::GameMemory target = runner_.Target();
  const std::optional<std::uint32_t> id(target.game().process);
  engine::PassStop first = engine::PassStop::None, second = engine::PassStop::None;
  engine::HitList found1 = engine::FindAllPrivate(target, id, engine::Int32Bytes(22), runner_.PassYield(), &first);
  engine::HitList found2 = engine::FindAllPrivate(target, id, engine::Int32Bytes(14), runner_.PassYield(), &second);
  if (Interrupted(target)) return;
  if (first == engine::PassStop::TooManyHits || second == engine::PassStop::TooManyHits) {
    // Keeps its key: the player may try again when the game holds fewer such values.
    catalogue::ShowFailure(runner_, std::string(kFailedText) + std::string(catalogue::kTooManyHitsReason));
    return;
  }
  if (found1.empty()) {
    catalogue::ShowFailure(runner_, kNothingPlantedText);
    return;
  }
  game_ = target.game();
  list1_ = std::move(found1);
  list2_ = std::move(found2);
  Disarm();
  if (Arm(2)) ui::ShowStatus(ui_, kHarvestText);
}

bool Garden::Interrupted(const engine::GameMemory& target) {
  // Stopped meanwhile (the game ended, the program ends): what stopped it has said so.
  if (mode_ == 0) return true;
  if (target.Current()) return false;
  Stop();
  catalogue::ShowFailure(runner_, std::string(kFailedText) + std::string(catalogue::GameEndedReason(runner_)));
  return true;
}

void Garden::Stage2() {
  if (!catalogue::RequireTarget(runner_)) return;
  ui::ShowStatus(ui_, "修改中..");
  engine::GameMemory target(runner_.memory, game_, runner_.game);
  const std::optional<std::uint32_t> id(game_.process);
  engine::HitList harvested = engine::NarrowList(target, id, list1_, engine::Int32Bytes(38));
  runner_.Wait(kHarvestSettleMs);
  if (Interrupted(target)) return;
  if (harvested.empty()) {
    catalogue::ShowFailure(runner_, kNothingHarvestedText);
    return;
  }
  list3_ = std::move(harvested);
  engine::WriteValueToAll(target, id, list3_, "14");
  Disarm();
  if (Arm(3)) ui::ShowStatus(ui_, kReplantText);
}

void Garden::Stage3() {
  if (!catalogue::RequireTarget(runner_)) return;
  ui::ShowStatus(ui_, "修改中...");
  engine::GameMemory target(runner_.memory, game_, runner_.game);
  list4_ = engine::NarrowList(target, std::optional<std::uint32_t>(game_.process), list2_, engine::Int32Bytes(22));
  Disarm();
  // Without the key that ends it, the lock would hold until the program ends: not started.
  if (!Arm(4)) return;
  StartLock();
  ui::ShowStatus(ui_, mode_ == 1 ? kTempleLockText : kHarvestLockText);
}

void Garden::Stage4() {
  StopLock();
  ClearLists();
  Disarm();
  ui::ShowStatus(ui_, kEndTexts[mode_ - 1]);
  mode_ = 0;
}

bool Garden::Arm(int stage) {
  hotKey_ = ui_.RegisterHotKey(ui::kMainWindow, ui::main::土地, 0, kF8);
  stage_ = hotKey_ != 0 ? stage : 0;
  if (hotKey_ != 0) return true;
  // No F8, no next stage: the run ends here and says why.
  ClearLists();
  mode_ = 0;
  ui::ShowStatus(ui_, kNoHotKeyText);
  return false;
}

void Garden::Disarm() {
  if (hotKey_ != 0) ui_.UnregisterHotKey(hotKey_);
  hotKey_ = 0;
  stage_ = 0;
}

void Garden::ClearLists() {
  game_ = {};
  list1_.clear();
  list2_.clear();
  list3_.clear();
  list4_.clear();
}

void Garden::StartLock() {
  StopLock();
  const std::string value3 = std::to_string(kModeValues[mode_ - 1]);
  const std::string value4 = std::to_string(kList4Value);
  locking_ = true;
  // The lists are copied: the window thread may empty its own while the lock runs.
  lock_.Start([this, list3 = list3_, list4 = list4_, value3, value4, game = game_](common::Worker& self) {
    engine::GameMemory target(runner_.memory, game, runner_.game);
    const std::optional<std::uint32_t> id(game.process);
    // Checked before every pass: in a reloaded page the same addresses hold other things.
    while (!self.StopRequested() && target.Current()) {
      engine::WriteValueToAll(target, id, list3, value3);
      if (self.StopRequested()) break;
      engine::WriteValueToAll(target, id, list4, value4);
      if (!(lockWait ? lockWait() : self.Sleep(kLockPeriodMs))) break;
    }
  });
}

void Garden::StopLock() {
  lock_.StopAndJoin();
  locking_ = false;
}

std::string Garden::StopForEndedGame() {
  if (mode_ == 0 && !locking_) return {};
  const bool locking = locking_;
  const std::string what = locking ? "药园锁定" : "药园修改";
  // Its lists came from the player's stages in that page: a new run needs them again.
  catalogue::NoteCannotComeBack(runner_, game_, what);
  Stop();
  return what;
}

}  // namespace flows
