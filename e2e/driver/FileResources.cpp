/*
 * Reads version strings and the icon count out of a program file's resources through Win32 calls,
 * without running it. A missing version block, translation or string comes back as empty text.
 */
#include "e2e/driver/FileResources.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <vector>

#include "e2e/driver/Text.h"

namespace e2e {

std::string VersionString(const std::wstring& file, const std::wstring& name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<unsigned char> data(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return {};
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                      &length) ||
      length < sizeof(Translation))
    return {};
  wchar_t path[96];
  // String tables are keyed by language and code page as eight hex digits: language 0x0804 with
  // code page 1200 and the name ProductVersion gives \StringFileInfo\080404b0\ProductVersion.
  std::swprintf(path, 96, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language, translations[0].codePage,
                name.c_str());
  wchar_t* value = nullptr;
  if (!VerQueryValueW(data.data(), path, reinterpret_cast<void**>(&value), &length) || length == 0) return {};
  // `value` points into `data`, so the text is copied out before the buffer goes.
  return Narrow(std::wstring_view(value, wcsnlen(value, length)));
}

int IconCount(const std::wstring& file) {
  return static_cast<int>(ExtractIconExW(file.c_str(), -1, nullptr, nullptr, 0));
}

}  // namespace e2e
