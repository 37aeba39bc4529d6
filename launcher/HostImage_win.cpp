#include "launcher/HostImage.h"

#include <windows.h>

#include "common/win/Owned.h"
#include "launcher/HostImageResource.h"

namespace launcher {

bool WriteHostImage(const std::wstring& path) {
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(LANCHE_HOST_IMAGE_RESOURCE), RT_RCDATA);
  if (!found) return false;
  const DWORD size = SizeofResource(self, found);
  HGLOBAL loaded = LoadResource(self, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || size == 0) return false;

  win::Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.Get(), bytes, size, &written, nullptr) && written == size;
}

}  // namespace launcher
