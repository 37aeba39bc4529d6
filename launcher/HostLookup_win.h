#pragma once
#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace launcher {

// Process and window lookup by name (texts UTF-8).

// The first process in the snapshot (the oldest) whose executable name matches; 0 when none.
std::uint32_t FindProcessByName(std::string_view exeName, bool caseSensitive);
// Every process whose executable name is exactly `exeName`, oldest first.
std::vector<std::uint32_t> ProcessesByName(std::string_view exeName);
// True when the process was opened and terminated (exit code 0).
bool KillProcess(std::uint32_t processId);

}  // namespace launcher
