#pragma once
#include <cstdint>
#include <string_view>

namespace host {

// The system-wide message id registered under a command name given as UTF-8; 0 on failure.
// The wide call gives the same id as the ANSI call with the name's GBK bytes on a Chinese
// system, and stays right where the ANSI code page is another.
std::uint32_t CommandMessageId(std::string_view name);

}  // namespace host
