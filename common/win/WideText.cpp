/*
 * Converts between UTF-8 and UTF-16 in two API calls, the first measuring and the second filling a
 * string of that size.
 */
#include "common/win/WideText.h"

#include <windows.h>

#include <limits>

namespace win {
namespace {

std::optional<std::wstring> Convert(std::string_view utf8, DWORD flags) {
  // The API fails on length 0, so without this line an empty text would count as invalid in
  // WidenStrict.
  if (utf8.empty()) return std::wstring();
  // The API takes lengths as int.
  if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int size = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, out.data(), n);
  return out;
}

}  // namespace

std::wstring Widen(std::string_view utf8) { return Convert(utf8, 0).value_or(std::wstring()); }

// The flag makes the measuring call return 0 on malformed input, which becomes nullopt.
std::optional<std::wstring> WidenStrict(std::string_view utf8) { return Convert(utf8, MB_ERR_INVALID_CHARS); }

// Gives an empty string on failure too, so callers cannot tell the two apart.
std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty() || utf16.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  const int size = static_cast<int>(utf16.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace win
