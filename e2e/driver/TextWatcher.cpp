/*
 * Polls a window's text on a background thread until told to stop or the window is gone, noting
 * each change under a lock.
 */
#include "e2e/driver/TextWatcher.h"

#include <algorithm>

#include "e2e/driver/WindowQuery.h"

namespace e2e {

TextWatcher::TextWatcher(HWND window) : window_(window), thread_([this] { Run(); }) {}

TextWatcher::~TextWatcher() {
  stop_ = true;
  thread_.join();
}

void TextWatcher::Run() {
  while (!stop_ && IsWindow(window_)) {
    std::string text = TextOf(window_);
    ++reads_;
    std::lock_guard lock(mutex_);
    // Compared with the last entry only: reads of A, A, B, A are kept as A, B, A.
    if (seen_.empty() || seen_.back() != text) seen_.push_back(std::move(text));
  }
}

std::vector<std::string> TextWatcher::Seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

bool TextWatcher::HasSeen(const std::string& text) const {
  std::lock_guard lock(mutex_);
  return std::find(seen_.begin(), seen_.end(), text) != seen_.end();
}

}  // namespace e2e
