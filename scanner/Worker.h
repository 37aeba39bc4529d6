#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One worker thread of the scanner window: it runs its body until the body returns or a stop
// is asked, which the body tests at each step and which cuts its sleeps short. Nothing the
// body throws leaves the thread.
namespace scanner {

class Worker {
 public:
  Worker() = default;
  ~Worker() {
    RequestStop();
    Join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Starts the body on a new thread; a previous run must have been joined.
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
      }
      finished_ = true;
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
  // Sleeps; false when a stop was asked (before or during the sleep).
  bool Sleep(int milliseconds) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stop_; });
  }
  bool Running() const { return thread_.joinable() && !finished_.load(); }
  bool Finished() const { return !thread_.joinable() || finished_.load(); }
  void Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  }

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> stopFlag_{false};
  std::atomic<bool> finished_{true};
};

}  // namespace scanner
