#pragma once
#include <windows.h>

namespace common {

// Libraries load from system32 only: never a planted file of the same name beside the
// program or in the current folder (the host runs in the temporary folder). Called first
// thing in both programs, before anything could load a library.
inline bool HardenDllSearch() {
  const bool system32Only = SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
  const bool noCurrentFolder = SetDllDirectoryW(L"") != FALSE;
  return system32Only && noCurrentFolder;
}

}  // namespace common
