#include "host/channel/MessageId_win.h"

#include <windows.h>

#include <string>

std::uint32_t CommandMessageId(std::string_view name) {
  if (name.empty() || name.size() > 1024) return 0;
  const int size = static_cast<int>(name.size());
  const int wideSize = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
  if (wideSize <= 0) return 0;
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, wide.data(), wideSize);
  return RegisterWindowMessageW(wide.c_str());
}
