#include "launcher/HostFolder.h"

namespace launcher {

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\", "C:" and "\\server\share\" name a whole drive.
bool IsDriveRoot(std::wstring_view dir) {
  while (!dir.empty() && IsSeparator(dir.back())) dir.remove_suffix(1);
  if (dir.size() <= 2 && (dir.size() < 2 || dir[1] == L':')) return true;
  if (dir.size() > 2 && IsSeparator(dir[0]) && IsSeparator(dir[1])) {
    const std::wstring_view rest = dir.substr(2);
    const std::size_t server = rest.find_first_of(L"\\/");
    // "\\server\share" leaves "server\share" with one separator, a root; "\\server\share\tmp" has
    // a second and is not.
    return server == std::wstring_view::npos || rest.find_first_of(L"\\/", server + 1) == std::wstring_view::npos;
  }
  return false;
}

}  // namespace

std::wstring UsableTempFolder(std::wstring_view reported) {
  if (reported.empty() || IsDriveRoot(reported)) return {};
  std::wstring dir(reported);
  if (!IsSeparator(dir.back())) dir += L'\\';
  return dir;
}

std::wstring RunFolderName(std::uint64_t random) {
  std::wstring name = L"lanche-";
  // Sixteen digits, highest first, with leading zeros kept: 0x1f ends in "1f" after fourteen
  // zeros.
  for (int shift = 60; shift >= 0; shift -= 4) name += L"0123456789abcdef"[(random >> shift) & 0xF];
  return name;
}

bool IsRunFolderName(std::wstring_view name) {
  constexpr std::wstring_view kPrefix = L"lanche-";
  if (name.size() != kPrefix.size() + 16 || name.substr(0, kPrefix.size()) != kPrefix) return false;
  for (wchar_t c : name.substr(kPrefix.size()))
    if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) return false;
  return true;
}

}  // namespace launcher
