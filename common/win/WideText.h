#pragma once
#include <optional>
#include <string>
#include <string_view>

// UTF-8 inside the program, UTF-16 at the W calls of the system.
namespace win {

// Invalid sequences become replacement characters.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
// Nothing when `utf8` is not valid UTF-8 (for names that must match exactly).
std::optional<std::wstring> WidenStrict(std::string_view utf8);

}  // namespace win
