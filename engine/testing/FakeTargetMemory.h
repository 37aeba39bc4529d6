#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "engine/MemoryConstants.h"
#include "engine/TargetMemory.h"

namespace engine {

// A region of a fake process. Its size is the size of `bytes`.
struct FakeRegion {
  TargetAddress start = 0;
  ByteString bytes;
  std::uint32_t Protect = Protect::ReadWrite;
  std::uint32_t Type = RegionType::Private;
  std::uint32_t State = RegionState::Commit;
  bool readFails = false;         // any read touching it fails
  std::size_t unreadableAt = kNone;  // offset of one unreadable byte (a page inside that fails)
  bool writeFails = false;        // any write touching it fails
  bool vanishAfterQuery = false;  // freed right after a query has described it

  TargetAddress end() const { return start + bytes.size(); }
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
};

// One process of the fake: its regions (ascending, not overlapping) and where its address
// space stops being described.
struct FakeProcess {
  std::vector<FakeRegion> regions;
  TargetAddress queryLimit = 0;  // first address a query refuses to describe
  bool exited = false;           // every later call on its handles fails
  bool suspended = false;

  FakeRegion& AddRegion(TargetAddress start, ByteString bytes, std::uint32_t protect = Protect::ReadWrite,
                        std::uint32_t type = RegionType::Private);
  // The current bytes of a range (zeros where no region is), for checking writes.
  ByteString Peek(TargetAddress address, std::size_t count) const;
};

// Every call on the fake, in order, so tests can check what a pass did and when.
struct FakeCall {
  enum Kind { Open, Query, Read, Write, Close, DebugPrivilege, Suspend, Resume } kind;
  std::uint32_t processId = 0;
  TargetAddress address = 0;
  std::size_t count = 0;
  bool succeeded = false;
};

// An in-memory TargetMemory. Queries answer like VirtualQueryEx: inside a region, the rest of
// that region from the queried address; between regions, a free no-access region up to the
// next one or the query limit; at or beyond the limit, failure. A failed read copies the
// readable prefix and reports failure, as a partial copy does on Windows. Every call holds one
// lock, so a walk's workers may call it at once (with `concurrentReads` set, a walk uses them).
class FakeTargetMemory final : public TargetMemory {
 public:
  // A 32-bit fake describes addresses below 0x80000000, a 64-bit one below 2^47.
  explicit FakeTargetMemory(int addressBits = 64, std::uint32_t ownProcessId = 1);

  FakeProcess& AddProcess(std::uint32_t processId);
  FakeProcess& Process(std::uint32_t processId) { return processes_.at(processId); }

  std::vector<FakeCall> calls;
  bool debugPrivilegeResult = true;
  // Runs at every EnableDebugPrivilege, which a pass calls between its search and its writes
  // (a test reloads the game there).
  std::function<void()> onDebugPrivilege;
  bool concurrentReads = false;
  int OpenHandles() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(handles_.size());
  }
  std::size_t CountCalls(FakeCall::Kind kind) const;

  ProcessHandle OpenProcess(std::uint32_t processId) override;
  bool VirtualQueryEx(ProcessHandle handle, TargetAddress address, RegionRecord& region) override;
  bool ReadProcessMemory(ProcessHandle handle, TargetAddress address, void* destination,
                         std::size_t count) override;
  bool WriteProcessMemory(ProcessHandle handle, TargetAddress address, const void* source,
                          std::size_t count) override;
  void CloseHandle(ProcessHandle handle) override;
  std::uint32_t GetCurrentProcessId() override { return ownProcessId_; }
  bool EnableDebugPrivilege(std::uint32_t processId) override;
  int AddressBits() const override { return addressBits_; }
  bool ConcurrentReads() const override { return concurrentReads; }

 protected:
  bool SuspendProcess(std::uint32_t processId, bool suspend) override;

 private:
  FakeProcess* Live(ProcessHandle handle, std::uint32_t* processId = nullptr);

  int addressBits_;
  std::uint32_t ownProcessId_;
  std::map<std::uint32_t, FakeProcess> processes_;
  std::map<ProcessHandle, std::uint32_t> handles_;
  ProcessHandle nextHandle_ = 0x100;
  mutable std::mutex mutex_;
};

}  // namespace engine
