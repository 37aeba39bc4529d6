#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/win/Owned.h"

// The processes of the road and the host's memory as an outside reader sees it. The
// reading is our own (a region walk and a plain search), independent of the engine it
// checks.
namespace e2e {

struct ProcessEntry {
  DWORD id = 0;
  DWORD parent = 0;
};

// Every running process whose executable name is exactly `name`, oldest first.
std::vector<ProcessEntry> ProcessesNamed(std::wstring_view name);
bool IsRunning(DWORD processId);
// The file the process was started from, as the system reports it; empty when unknown.
std::wstring ImagePath(DWORD processId);
bool Terminate(DWORD processId);

class ProcessReader {
 public:
  explicit ProcessReader(DWORD processId);
  ProcessReader(const ProcessReader&) = delete;
  ProcessReader& operator=(const ProcessReader&) = delete;

  bool ok() const { return static_cast<bool>(process_); }
  // Start addresses of every occurrence in the readable committed memory, ascending.
  std::vector<std::uint64_t> FindAll(std::string_view bytes) const;
  std::optional<std::string> Read(std::uint64_t address, std::size_t size) const;

 private:
  win::Handle process_;
};

}  // namespace e2e
