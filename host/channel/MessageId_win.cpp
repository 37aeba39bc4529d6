/*
 * Turns a UTF-8 command name into a registered window message id, mapping empty, oversized or
 * unconvertible names to 0 before the system is asked.
 */
#include "host/channel/MessageId_win.h"

#include <windows.h>

#include <string>

#include "common/win/WideText.h"

namespace host {

std::uint32_t CommandMessageId(std::string_view name) {
  if (name.empty() || name.size() > 1024) return 0;
  const std::optional<std::wstring> wide = win::WidenStrict(name);
  if (!wide || wide->empty()) return 0;
  return RegisterWindowMessageW(wide->c_str());
}

}  // namespace host
