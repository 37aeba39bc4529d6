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

}  // namespace

void Garden::Start(int mode) {
  if (!ValidMode(mode) || busy_) return;
  StopLock();
  Disarm();
  mode_ = mode;
  ClearLists();
  Arm(1);
  ui::ShowStatus(ui_, kArmedText);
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
  list1_ = engine::FindAllPrivate(runner_.memory, runner_.TargetId(), engine::Int32Bytes(22), runner_.PassYield());
  list2_ = engine::FindAllPrivate(runner_.memory, runner_.TargetId(), engine::Int32Bytes(14), runner_.PassYield());
  Disarm();
  Arm(2);
  ui::ShowStatus(ui_, kHarvestText);
}

void Garden::Stage2() {
  if (!catalogue::RequireTarget(runner_)) return;
  ui::ShowStatus(ui_, "修改中..");
  list3_ = engine::NarrowList(runner_.memory, runner_.TargetId(), list1_, engine::Int32Bytes(38));
  runner_.Wait(kHarvestSettleMs);
  engine::WriteValueToAll(runner_.memory, runner_.TargetId(), list3_, "14");
  Disarm();
  Arm(3);
  ui::ShowStatus(ui_, kReplantText);
}

void Garden::Stage3() {
  if (!catalogue::RequireTarget(runner_)) return;
  ui::ShowStatus(ui_, "修改中...");
  list4_ = engine::NarrowList(runner_.memory, runner_.TargetId(), list2_, engine::Int32Bytes(22));
  Disarm();
  Arm(4);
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

void Garden::Arm(int stage) {
  hotKey_ = ui_.RegisterHotKey(ui::kMainWindow, ui::main::土地, 0, kF8);
  stage_ = hotKey_ != 0 ? stage : 0;
}

void Garden::Disarm() {
  if (hotKey_ != 0) ui_.UnregisterHotKey(hotKey_);
  hotKey_ = 0;
  stage_ = 0;
}

void Garden::ClearLists() {
  list1_.clear();
  list2_.clear();
  list3_.clear();
  list4_.clear();
}

void Garden::StartLock() {
  StopLock();
  {
    std::lock_guard lock(lockMutex_);
    lockStop_ = false;
  }
  const std::string value3 = std::to_string(kModeValues[mode_ - 1]);
  const std::string value4 = std::to_string(kList4Value);
  // The lists are copied: the window thread may empty its own while the lock runs.
  lock_ = std::thread([this, list3 = list3_, list4 = list4_, value3, value4] {
    auto stopped = [this] {
      std::lock_guard lock(lockMutex_);
      return lockStop_;
    };
    try {
      for (;;) {
        if (stopped()) break;
        engine::WriteValueToAll(runner_.memory, runner_.TargetId(), list3, value3);
        if (stopped()) break;
        engine::WriteValueToAll(runner_.memory, runner_.TargetId(), list4, value4);
        if (lockWait) {
          if (!lockWait()) break;
        } else {
          std::unique_lock lock(lockMutex_);
          if (lockWake_.wait_for(lock, std::chrono::milliseconds(kLockPeriodMs), [this] { return lockStop_; })) break;
        }
      }
    } catch (...) {
      // nothing crosses the thread's edge
    }
  });
}

void Garden::StopLock() {
  {
    std::lock_guard lock(lockMutex_);
    lockStop_ = true;
  }
  lockWake_.notify_all();
  if (lock_.joinable()) lock_.join();
}

}  // namespace flows
