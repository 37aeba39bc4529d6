#pragma once
#include <condition_variable>
#include <mutex>

// Counts passes of a worker; the test waits for the next one.
class PassSignal {
 public:
  void Release() {
    {
      std::lock_guard lock(mutex_);
      ++count_;
    }
    changed_.notify_all();
  }
  void Acquire() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return count_ > 0; });
    --count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};
