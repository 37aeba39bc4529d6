#include "ui/SystemClipboard_win.h"

#include <cstring>
#include <string>

#include "common/win/Owned.h"
#include "common/win/WideText.h"
#include "engine/Gbk.h"

namespace ui {
namespace {

constexpr DWORD kRetryMs = 10;
constexpr int kPutTries = 10;

// Hands a copy of the bytes to the clipboard, which owns the memory once it takes it.
bool Place(UINT format, const void* data, SIZE_T size) {
  win::GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return false;
  {
    const GlobalLockScope lock(memory.Get());
    if (!lock.bytes()) return false;
    std::memcpy(lock.bytes(), data, size);
  }
  if (!SetClipboardData(format, memory.Get())) return false;
  memory.Release();
  return true;
}

}  // namespace

OpenClipboardScope::OpenClipboardScope(HWND owner, int tries) {
  for (int attempt = 0; attempt < tries && !open_; ++attempt) {
    if (attempt > 0) Sleep(kRetryMs);
    open_ = OpenClipboard(owner) != FALSE;
  }
}

OpenClipboardScope::~OpenClipboardScope() {
  if (open_) CloseClipboard();
}

// The UTF-16 text reads right on any Windows; the GBK bytes beside it serve programs that
// only take ANSI text (Windows would otherwise make that from the UTF-16 text with the
// system's own code page, which garbles Chinese outside a Chinese Windows). The clipboard is
// opened for the window: without an owner, EmptyClipboard gives it to no one and
// SetClipboardData may fail.
bool PutClipboardText(HWND owner, std::string_view text) {
  const std::wstring wide = win::Widen(text);
  engine::ByteString gbk = engine::GbkText(text);
  gbk.push_back(0);
  const OpenClipboardScope clipboard(owner, kPutTries);
  return clipboard && EmptyClipboard() &&
         Place(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)) &&
         Place(CF_TEXT, gbk.data(), gbk.size());
}

}  // namespace ui
