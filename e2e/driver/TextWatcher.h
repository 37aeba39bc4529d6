#pragma once
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Records every text a window shows, from a thread of its own that always keeps one read
// waiting in the window's queue: a command that runs for a few milliseconds and pumps
// messages between its steps answers that read with the text it shows meanwhile.
namespace e2e {

class TextWatcher {
 public:
  explicit TextWatcher(HWND window);
  ~TextWatcher();
  TextWatcher(const TextWatcher&) = delete;
  TextWatcher& operator=(const TextWatcher&) = delete;

  // The distinct texts in the order they were shown, starting with the one at the start.
  std::vector<std::string> Seen() const;
  int Reads() const { return reads_; }
  bool HasSeen(const std::string& text) const;

 private:
  void Run();

  HWND window_;
  std::atomic<bool> stop_{false};
  std::atomic<int> reads_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> seen_;
  std::thread thread_;
};

}  // namespace e2e
