/*
 * Finds the parent id by walking a snapshot of the running processes until this process's own
 * entry turns up.
 */
#include "host/channel/ParentProcess_win.h"

#include <windows.h>
#include <tlhelp32.h>

#include "common/win/Owned.h"

namespace host {

std::uint32_t ParentProcessId() {
  win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  const DWORD self = GetCurrentProcessId();
  std::uint32_t parent = 0;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless dwSize is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    if (entry.th32ProcessID == self) {
      parent = entry.th32ParentProcessID;
      break;
    }
  }
  return parent;
}

}  // namespace host
