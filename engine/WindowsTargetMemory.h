#pragma once
#include <cstdint>
#include <optional>

#include "engine/TargetIdentity.h"
#include "engine/TargetMemory.h"

namespace engine {

// What an open process (a HANDLE) says of itself: start time and image name.
std::optional<ProcessIdentity> IdentityOfProcess(void* process, std::uint32_t id);

// TargetMemory over the Windows process calls (kernel32, advapi32, ntdll looked up by name).
// Each open asks for what memory work needs (query, read, write, operation), never all
// access, and refuses a process that only reuses the pinned host's id.
class WindowsTargetMemory : public TargetMemory {
 public:
  ProcessHandle OpenProcess(std::uint32_t processId) override;
  bool VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) override;
  bool ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination,
                         std::size_t count) override;
  bool WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source,
                          std::size_t count) override;
  void CloseHandle(ProcessHandle handle) override;
  std::uint32_t GetCurrentProcessId() override;
  // Enables no privilege in any token (none is needed for a host of the same user); true
  // when the pinned host (or any process, with none pinned) runs under that id.
  bool EnableDebugPrivilege(std::uint32_t processId) override;
  int AddressBits() const override { return static_cast<int>(sizeof(void*) * 8); }
  // The kernel calls behind the reads keep no state of ours, so a walk reads on several
  // threads; except under Wine, where every read of another process goes through the one
  // Wine server: there more threads made a walk slower (measured: 1.27x the one-thread walk).
  bool ConcurrentReads() const override;

 protected:
  // ZwSuspendProcess / ZwResumeProcess of NTDLL.DLL, looked up at each call.
  bool SuspendProcess(std::uint32_t processId, bool suspend) override;
};

}  // namespace engine
