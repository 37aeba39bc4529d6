/*
 * Runs each job on a thread of its own and keeps that thread in a list until it is joined. A job
 * marks its node done under the mutex as it ends; Start and JoinPumping move the done nodes out
 * under the same mutex and join them after unlocking. RequestStop sets a state that stays: it
 * refuses later starts and wakes the sleepers.
 */
#include "common/Jobs.h"

#include <algorithm>
#include <chrono>

#include "common/Trace.h"

namespace common {
namespace {

using Clock = std::chrono::steady_clock;

// Timed waits go in short slices: a long one now and then overslept its wake-up with the
// Windows toolchain's thread library.
constexpr std::chrono::milliseconds kSlice{20};
// Between two calls of the pump: short, as a job may be waiting for what the pump serves.
constexpr std::chrono::milliseconds kPumpSlice{2};

}  // namespace

Jobs::~Jobs() {
  RequestStop();
  Join();
}

bool Jobs::Start(std::function<void()> job) {
  std::list<Job> ended;
  bool started = false;
  {
    const std::lock_guard lock(mutex_);
    ended = TakeEndedLocked();
    if (!stop_) {
      Job& slot = jobs_.emplace_back();
      try {
        // The thread refers to its own list node, which stays valid while other nodes come and go.
        // The mutex is still held here, so even a job that ends at once cannot be marked done
        // before slot.thread is assigned.
        slot.thread = std::thread([this, &slot, job = std::move(job)] {
          try {
            job();
          } catch (...) {
            trace::CurrentException(name_);
          }
          {
            const std::lock_guard done(mutex_);
            slot.done = true;
          }
          changed_.notify_all();
        });
        started = true;
      } catch (...) {
        jobs_.pop_back();
        trace::CurrentException("starting " + name_);
      }
    }
  }
  for (Job& j : ended) j.thread.join();
  return started;
}

void Jobs::RequestStop() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
}

bool Jobs::Sleep(int milliseconds) {
  const auto until = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  std::unique_lock lock(mutex_);
  while (!stop_) {
    const auto now = Clock::now();
    if (now >= until) return true;
    // Sleep(50) waits up to 20, 20 and then 10 ms, testing the stop after each slice.
    changed_.wait_for(lock, std::min<Clock::duration>(until - now, kSlice));
  }
  return false;
}

bool Jobs::AllEndedLocked() const {
  const std::thread::id self = std::this_thread::get_id();
  // The caller's own job counts as ended; otherwise a job that joins its owner would wait for
  // itself.
  return std::all_of(jobs_.begin(), jobs_.end(), [self](const Job& j) { return j.done || j.thread.get_id() == self; });
}

std::list<Jobs::Job> Jobs::TakeEndedLocked() {
  std::list<Job> ended;
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    // Taken before the splice, after which the node's successor is one in the other list.
    const auto next = std::next(it);
    if (it->done) ended.splice(ended.end(), jobs_, it);
    it = next;
  }
  return ended;
}

bool Jobs::JoinPumping(const std::function<void()>& pump, int milliseconds) {
  const bool bounded = milliseconds >= 0;
  const auto until = Clock::now() + std::chrono::milliseconds(bounded ? milliseconds : 0);
  bool all = false;
  std::list<Job> ended;
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      all = AllEndedLocked();
      // Tested before the pump, so a bound of 0 looks once and neither pumps nor waits.
      if (all || (bounded && Clock::now() >= until)) break;
      if (pump) {
        // A job needs the mutex to mark its end, so it is not held while the pump runs.
        lock.unlock();
        pump();
        lock.lock();
        changed_.wait_for(lock, kPumpSlice);
      } else {
        changed_.wait_for(lock, kSlice);
      }
    }
    ended = TakeEndedLocked();
  }
  // After a timeout too, the jobs that did end are joined; the others stay in the list.
  for (Job& j : ended) j.thread.join();
  return all;
}

std::size_t Jobs::Running() const {
  const std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.done; }));
}

}  // namespace common
