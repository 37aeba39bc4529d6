#pragma once
#include "engine/TargetMemory.h"

// TargetMemory over the Windows process calls (kernel32, advapi32, ntdll looked up by name).
class WindowsTargetMemory final : public TargetMemory {
 public:
  ProcessHandle OpenProcess(std::uint32_t processId) override;
  bool VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) override;
  bool ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination,
                         std::size_t count) override;
  bool WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source,
                          std::size_t count) override;
  void CloseHandle(ProcessHandle handle) override;
  std::uint32_t GetCurrentProcessId() override;
  // Enables SeDebugPrivilege in the token of the process with that id.
  bool EnableDebugPrivilege(std::uint32_t processId) override;
  int AddressBits() const override { return static_cast<int>(sizeof(void*) * 8); }

 protected:
  // ZwSuspendProcess / ZwResumeProcess of NTDLL.DLL, looked up at each call.
  bool SuspendProcess(std::uint32_t processId, bool suspend) override;
};
