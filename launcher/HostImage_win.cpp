/*
 * Finds the host image among the running executable's resources and returns a view straight into
 * the loaded module. Nothing is copied, so there is nothing to free.
 */
#include "launcher/HostImage.h"

#include <windows.h>

#include "launcher/HostImageResource.h"

namespace launcher {

std::string_view CarriedHostImage() {
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(LANCHE_HOST_IMAGE_RESOURCE), RT_RCDATA);
  if (!found) return {};
  const DWORD size = SizeofResource(self, found);
  HGLOBAL loaded = LoadResource(self, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return std::string_view(static_cast<const char*>(bytes), size);
}

}  // namespace launcher
