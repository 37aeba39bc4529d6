#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

// The one owner of one-shot work off the window thread: each job runs once on a thread of
// its own, all of an owner's jobs share one stop state that they test between their steps
// and that cuts their sleeps short, nothing thrown leaves a job (it goes to the trace with the
// owner's name), and every thread is joined, none left to itself.
namespace common {

class Jobs {
 public:
  static constexpr int kNoBound = -1;

  explicit Jobs(std::string name) : name_(std::move(name)) {}
  // Asks the stop and joins, serving no messages: a job that may wait for the window thread
  // is stopped with JoinPumping first.
  ~Jobs();
  Jobs(const Jobs&) = delete;
  Jobs& operator=(const Jobs&) = delete;

  // Runs `job` once on a new thread. False, and it does not run, once the stop was asked or
  // when no thread could be started (traced). The jobs that have ended are joined here.
  bool Start(std::function<void()> job);

  // Once asked, the stop stays: nothing starts any more.
  void RequestStop();
  bool StopRequested() const { return stop_.load(); }
  const std::atomic<bool>& StopFlag() const { return stop_; }
  // Waits; false when the stop was asked (before or during the wait).
  bool Sleep(int milliseconds);

  // Waits until every job started so far (but the caller's own) has ended, calling `pump`
  // meanwhile: a job that calls into the windows may be waiting for this very thread. At most
  // `milliseconds` (kNoBound: as long as it takes); false when one still runs then.
  bool JoinPumping(const std::function<void()>& pump, int milliseconds = kNoBound);
  bool Join(int milliseconds = kNoBound) { return JoinPumping({}, milliseconds); }
  // The jobs that have not ended yet.
  std::size_t Running() const;

 private:
  struct Job {
    std::thread thread;
    bool done = false;
  };
  bool AllEndedLocked() const;
  // Takes the threads of the jobs that have ended out of the list, to be joined unlocked.
  std::list<Job> TakeEndedLocked();

  std::string name_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;  // a job ended, or the stop was asked
  std::list<Job> jobs_;              // a node stays until its thread is joined
  std::atomic<bool> stop_{false};
};

}  // namespace common
