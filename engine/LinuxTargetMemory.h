#pragma once
#include "engine/TargetMemory.h"

namespace engine {

// TargetMemory over another Linux process: /proc/PID/maps answers the queries (see
// DescribeAddress) and process_vm_readv / process_vm_writev move the bytes. The handle is the
// process id; a process that has ended answers no query and no read.
class LinuxTargetMemory final : public TargetMemory {
 public:
  ProcessHandle OpenProcess(std::uint32_t processId) override;
  bool VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) override;
  bool ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination,
                         std::size_t count) override;
  bool WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source,
                          std::size_t count) override;
  void CloseHandle(ProcessHandle handle) override;
  std::uint32_t GetCurrentProcessId() override;
  // Linux has no debug privilege to raise: true when the process is there.
  bool EnableDebugPrivilege(std::uint32_t processId) override;
  int AddressBits() const override { return static_cast<int>(sizeof(void*) * 8); }
  // The kernel calls behind the reads keep no state of ours.
  bool ConcurrentReads() const override { return true; }

 protected:
  // SIGSTOP / SIGCONT.
  bool SuspendProcess(std::uint32_t processId, bool suspend) override;
};

}  // namespace engine
