#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "catalogue/Runner.h"
#include "common/Worker.h"
#include "engine/ByteString.h"

// The dungeon stage skip: the player narrows the candidates for the monster counter by
// searching its current value again and again, then a 200 ms timer keeps the counter at zero.
// The timer only starts each pass; its writes run on a worker, so the window never waits on
// them.
namespace locks {

inline constexpr std::string_view kFirstSearchCaption = "首次搜索";
inline constexpr std::string_view kNextSearchCaption = "再次搜索";
inline constexpr std::string_view kSearchNotStartedText = "当前搜索到： 未开始 个数据地址";
inline constexpr std::string_view kStartLockCaption = "启动锁定";
inline constexpr std::string_view kStopLockCaption = "取消锁定";
inline constexpr int kLevelSkipLockPeriodMs = 200;
inline constexpr std::string_view kLevelSkipLockName = "跳关锁定";
// The candidates a lock holds at most: the counter is one of a handful once narrowed, and a
// first search alone can give millions.
inline constexpr std::size_t kLevelSkipLockMost = 1000;

// The text of the count label after a search.
std::string SearchCountText(std::size_t count);

// Lives on the window thread: the handlers and the timer tick all run there; only the
// lock's writes run on a worker of their own.
class LevelSkip {
 public:
  explicit LevelSkip(const catalogue::RunnerContext& context) : context_(context) {}
  ~LevelSkip() { EndLockPass(); }
  LevelSkip(const LevelSkip&) = delete;
  LevelSkip& operator=(const LevelSkip&) = delete;

  // 按钮_搜索: a first search over every region, or the candidates narrowed to those that
  // hold the typed count now.
  void DungeonSearch();
  // 按钮_启动锁定: starts or stops the timer by the button's caption. More candidates than
  // the lock holds are refused with a word: the search is to be narrowed first.
  void ToggleDungeonLock();
  // 时钟_跳关时钟: a pass on the worker sets the lowest byte of every candidate to 00; a tick
  // while the last pass still writes starts none.
  void DungeonLockTick();
  // "重新搜索": timer stopped, candidates dropped, search back to its first state.
  void Restart();
  // "返回": the same, and the band hidden.
  void Leave();
  // The game has ended: the timer stops without a last write, the candidates go and the
  // band's buttons are back at their first state. Names the lock when it was running.
  std::string StopForEndedGame();

  const engine::HitList& Candidates() const { return candidates_; }
  // Waits until the pass a tick started has written (tests, and the program's end).
  void WaitForLockPass() { lockPass_.Join(); }
  // The program's end: a pass that is writing stops and is waited for.
  void EndLockPass() { lockPass_.StopAndJoin(); }

  // Runs on the worker before each pass writes (tests hold the pass there).
  std::function<void()> beforeLockPass;

 private:
  // The lock is off (timer and caption) and says why the candidates were too many for it.
  void RefuseTooManyToLock();

  const catalogue::RunnerContext& context_;
  engine::HitList candidates_;
  // The game the candidates were found in; no later page or host is written with them.
  engine::Game game_;
  // Counts restarts, so that a first search still running when the player restarts (the
  // search handles window messages between regions) drops its result.
  unsigned restarts_ = 0;
  // Never calls into the windows, so the window thread may join it without handling messages.
  common::Worker lockPass_{"level skip lock"};
};

}  // namespace locks
