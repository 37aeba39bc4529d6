#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "common/Trace.h"

// The one worker thread of the program: a body (or a pass repeated every period) on a
// thread of its own, one stop state that the body tests and that cuts its sleeps short, and
// nothing thrown leaving the thread (it goes to the trace with the worker's name).
namespace common {

class Worker {
 public:
  explicit Worker(std::string name = "worker") : name_(std::move(name)) {}
  ~Worker() {
    RequestStop();
    Join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Starts the body on a new thread; a previous run is joined first.
  void Start(std::function<void(Worker&)> body) {
    Join();
    {
      std::lock_guard lock(mutex_);
      stop_ = false;
    }
    stopFlag_ = false;
    finished_ = false;
    thread_ = std::thread([this, body = std::move(body)] {
      try {
        body(*this);
      } catch (...) {
        trace::CurrentException(name_);
      }
      finished_ = true;
    });
  }

  // Runs `pass` at once and then once every `periodMs()` milliseconds, until the pass gives
  // false (its work has ended, e.g. its game) or a stop is asked.
  void StartPeriodic(std::function<bool()> pass, std::function<int()> periodMs) {
    Start([pass = std::move(pass), periodMs = std::move(periodMs)](Worker& self) {
      while (!self.StopRequested() && pass()) {
        if (!self.Sleep(periodMs())) return;
      }
    });
  }

  void RequestStop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    stopFlag_ = true;
    wake_.notify_all();
  }
  bool StopRequested() const { return stopFlag_.load(); }
  const std::atomic<bool>& StopFlag() const { return stopFlag_; }

  // Sleeps; false when a stop was asked (before or during the sleep). The wait goes in short
  // slices: a long timed wait now and then overslept its wake-up with the Windows
  // toolchain's thread library.
  bool Sleep(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock lock(mutex_);
    while (!stop_) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= until) return true;
      wake_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(until - now, kSlice));
    }
    return false;
  }

  bool Running() const { return thread_.joinable() && !finished_.load(); }
  bool Finished() const { return !thread_.joinable() || finished_.load(); }
  void Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  }
  // Waits for the end while `pump` serves the window thread's messages: a worker that calls
  // into the windows may be waiting for this very thread.
  void JoinPumping(const std::function<void()>& pump) {
    while (!Finished()) {
      if (pump) pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Join();
  }
  void StopAndJoin(const std::function<void()>& pump = {}) {
    RequestStop();
    JoinPumping(pump);
  }

 private:
  static constexpr std::chrono::milliseconds kSlice{20};

  std::string name_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> stopFlag_{false};
  std::atomic<bool> finished_{true};
};

}  // namespace common
