/*
 * Answers name lookups from a Toolhelp snapshot of the running processes, comparing names as
 * UTF-16, and ends a process by its id. A snapshot that cannot be taken looks the same as no
 * match: 0 or an empty list.
 */
#include "launcher/HostLookup_win.h"

#include "common/win/WideText.h"

#include <tlhelp32.h>

#include <string>

#include "common/win/Owned.h"

namespace launcher {

namespace {

std::wstring Lower(std::wstring text) {
  if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

}  // namespace

std::uint32_t FindProcessByName(std::string_view exeName, bool caseSensitive) {
  win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return 0;
  const std::wstring wanted = caseSensitive ? win::Widen(exeName) : Lower(win::Widen(exeName));
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the structure's size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    // The name stops at its terminator; the rest of the fixed array must not take part in the
    // comparison.
    std::wstring name(entry.szExeFile, wcsnlen(entry.szExeFile, MAX_PATH));
    if (!caseSensitive) name = Lower(std::move(name));
    if (name == wanted) return entry.th32ProcessID;
  }
  return 0;
}

bool KillProcess(std::uint32_t processId) {
  win::Handle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
  // True means the termination was started; the process may still exist for a moment, as nothing
  // waits for it here.
  return process && TerminateProcess(process.Get(), 0) != FALSE;
}

std::vector<std::uint32_t> ProcessesByName(std::string_view exeName) {
  std::vector<std::uint32_t> ids;
  win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return ids;
  const std::wstring wanted = win::Widen(exeName);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    if (std::wstring_view(entry.szExeFile, wcsnlen(entry.szExeFile, MAX_PATH)) == wanted)
      ids.push_back(entry.th32ProcessID);
  }
  return ids;
}

}  // namespace launcher
