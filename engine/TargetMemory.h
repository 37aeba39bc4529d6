#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/ByteString.h"

namespace engine {

// Opaque process handle; 0 means the open failed.
using ProcessHandle = std::uintptr_t;

// One answer of VirtualQueryEx. Addresses and sizes are target addresses, so a 32-bit
// target and a 64-bit one share the record; only RegionSize, Protect and Type are used
// by the walk.
struct RegionRecord {
  TargetAddress BaseAddress = 0;
  TargetAddress AllocationBase = 0;
  std::uint32_t AllocationProtect = 0;
  TargetAddress RegionSize = 0;
  std::uint32_t State = 0;
  std::uint32_t Protect = 0;
  std::uint32_t Type = 0;
};

// The process calls the engine runs on, named after the Windows calls they stand for.
// Implementations: the Windows one, a Linux one over /proc and process_vm_*, and an
// in-memory fake. Nothing here throws; failures are the return values below.
class TargetMemory {
 public:
  virtual ~TargetMemory() = default;

  // 0 when the process cannot be opened (id 0, finished, no rights).
  virtual ProcessHandle OpenProcess(std::uint32_t processId) = 0;
  // false ends a walk; otherwise `region` is filled for the region holding `address`.
  virtual bool VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) = 0;
  // true only when the whole count was read.
  virtual bool ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination,
                                 std::size_t count) = 0;
  virtual bool WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source,
                                  std::size_t count) = 0;
  virtual void CloseHandle(ProcessHandle handle) = 0;
  virtual std::uint32_t GetCurrentProcessId() = 0;
  // The step before a pass writes. No implementation raises a privilege: a host of the
  // same user needs none, and one raised would pass to every host started afterwards.
  // true when the process is there to be written.
  virtual bool EnableDebugPrivilege(std::uint32_t processId) = 0;
  // 32 or 64: how target addresses wrap and where a walk can end.
  virtual int AddressBits() const = 0;
  // true when a read may run on another thread while this one queries or reads: a long
  // search then reads its next chunk while it searches the current one.
  virtual bool ConcurrentReads() const { return false; }

  // No id means the application's own process; callers always pass the target id.
  bool SetTargetSuspended(std::optional<std::uint32_t> processId = std::nullopt, bool suspend = true) {
    return SuspendProcess(processId ? *processId : GetCurrentProcessId(), suspend);
  }

  // All address arithmetic of a walk is modulo 2^AddressBits.
  TargetAddress AddressMask() const {
    return AddressBits() >= 64 ? ~TargetAddress{0} : (TargetAddress{1} << AddressBits()) - 1;
  }

 protected:
  virtual bool SuspendProcess(std::uint32_t processId, bool suspend) = 0;
};

// Closes its handle when it goes out of scope; each operation opens and closes its own.
class ScopedProcessHandle {
 public:
  ScopedProcessHandle(TargetMemory& memory, std::uint32_t processId)
      : memory_(memory), handle_(memory.OpenProcess(processId)) {}
  ~ScopedProcessHandle() {
    if (handle_ != 0) memory_.CloseHandle(handle_);
  }
  ScopedProcessHandle(const ScopedProcessHandle&) = delete;
  ScopedProcessHandle& operator=(const ScopedProcessHandle&) = delete;

  ProcessHandle get() const { return handle_; }
  explicit operator bool() const { return handle_ != 0; }

 private:
  TargetMemory& memory_;
  ProcessHandle handle_;
};

}  // namespace engine
