#pragma once
#include <cstdint>
#include <functional>
#include <mutex>

#include "common/Trace.h"

// Work asked for again and again of which only the newest asking counts (the embedding of
// the game's window): one run at a time, each asking numbered in turn. A run that is no
// longer the newest gives way at its next step (it asks IsNewest), and of the askings made
// while it ran only the newest runs after it.
namespace common {

class NewestRun {
 public:
  // `start` puts a runner on a thread of an owner (false: it could not); `run` is one run,
  // given its number.
  NewestRun(std::function<bool(std::function<void()>)> start, std::function<void(std::uint64_t)> run)
      : start_(std::move(start)), run_(std::move(run)) {}
  NewestRun(const NewestRun&) = delete;
  NewestRun& operator=(const NewestRun&) = delete;

  // Asks for a run and gives its number; `alongside` (if any) is done in one step with the
  // asking, so that no IfNewest of an older run comes between. Every asking starts a runner;
  // one that finds another at work leaves the newest run to it.
  std::uint64_t Ask(const std::function<void()>& alongside = {});
  // Takes the newest number for a step that undoes what the runs are for (the window taken
  // out again): every run asked before gives way as to a newer one, and none runs for this
  // number. `alongside` as for Ask.
  std::uint64_t Withdraw(const std::function<void()>& alongside = {});
  bool IsNewest(std::uint64_t run) const;
  // Does `step` only while `run` is the newest, in one step against every asking; whether it
  // did.
  bool IfNewest(std::uint64_t run, const std::function<void()>& step);

 private:
  // Runs until the newest asking has been taken, unless another runner is at work.
  void RunToTheNewest();

  std::function<bool(std::function<void()>)> start_;
  std::function<void(std::uint64_t)> run_;
  mutable std::mutex mutex_;
  std::uint64_t asked_ = 0;  // the newest asking's number
  std::uint64_t taken_ = 0;  // the newest number taken: by the run begun last, or withdrawn
  bool running_ = false;     // a runner is at work
};

inline std::uint64_t NewestRun::Ask(const std::function<void()>& alongside) {
  std::uint64_t number = 0;
  {
    const std::lock_guard lock(mutex_);
    number = ++asked_;
    if (alongside) alongside();
  }
  start_([this] { RunToTheNewest(); });
  return number;
}

inline std::uint64_t NewestRun::Withdraw(const std::function<void()>& alongside) {
  const std::lock_guard lock(mutex_);
  const std::uint64_t number = ++asked_;
  if (alongside) alongside();
  // A runner at work stops after its run; an asking not begun yet is dropped with it.
  taken_ = asked_;
  return number;
}

inline bool NewestRun::IsNewest(std::uint64_t run) const {
  const std::lock_guard lock(mutex_);
  return run == asked_;
}

inline bool NewestRun::IfNewest(std::uint64_t run, const std::function<void()>& step) {
  const std::lock_guard lock(mutex_);
  if (run != asked_) return false;
  step();
  return true;
}

inline void NewestRun::RunToTheNewest() {
  {
    const std::lock_guard lock(mutex_);
    if (running_) return;
    running_ = true;
  }
  for (;;) {
    std::uint64_t number = 0;
    {
      const std::lock_guard lock(mutex_);
      if (taken_ == asked_) {
        running_ = false;
        return;
      }
      number = taken_ = asked_;
    }
    try {
      run_(number);
    } catch (...) {
      // The runner goes on: a run that failed must not keep the next from running.
      trace::CurrentException("a run of the newest asking");
    }
  }
}

}  // namespace common
