#pragma once
#include <windows.h>

#include <string_view>

// The system clipboard, opened and locked only for a scope.
namespace ui {

// The clipboard, open for `owner` (nullptr: for no window) while this lives. Another
// program (a clipboard viewer reading the last change) may hold it for a moment: `tries`
// short waits before it counts as taken.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner, int tries = 1);
  ~OpenClipboardScope();
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

// The bytes of movable global memory while this lives; nullptr when it cannot be locked.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), bytes_(memory ? GlobalLock(memory) : nullptr) {}
  ~GlobalLockScope() {
    if (bytes_) GlobalUnlock(memory_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;

  void* bytes() const { return bytes_; }

 private:
  HGLOBAL memory_;
  void* bytes_;
};

// Puts the text on the clipboard for `owner`, in UTF-16 and in GBK; false when the
// clipboard is taken or a step fails.
bool PutClipboardText(HWND owner, std::string_view text);

}  // namespace ui
