#pragma once
#include <windows.h>

#include <cstdint>
#include <string_view>

namespace launcher {

// Process and window lookup by name (texts UTF-8).

// The first process in the snapshot (the oldest) whose executable name matches; 0 when none.
std::uint32_t FindProcessByName(std::string_view exeName, bool caseSensitive);
// True when the process was opened and terminated (exit code 0).
bool KillProcess(std::uint32_t processId);
// Terminates the oldest process running the host file.
bool KillHostByName();
// The first top-level window in z-order whose title contains `part` (case-sensitive);
// child windows, an embedded host among them, are not visited.
HWND FindWindowByTitlePart(std::string_view part);

}  // namespace launcher
