#pragma once
#include <string>
#include <string_view>

// UTF-8 inside the driver, UTF-16 at the window calls.
namespace e2e {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
// Shows control characters, so a CR LF in a status text is visible in the log.
std::string Printable(std::string_view utf8);

}  // namespace e2e
