#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <new>
#include <thread>

#include "engine/testing/FakeTargetMemory.h"

// The fake target behind one lock, for tests where the scanner's threads reach it at once.
// Reads can be slowed down to give a test time to act during a search, or held: a read of
// more than `holdFromBytes` bytes waits (after setting `held`) until `release` says so. With
// `throwOnQuery` a walk of the regions throws, as running out of memory in a search would.
class LockedMemory final : public engine::TargetMemory {
 public:
  explicit LockedMemory(engine::FakeTargetMemory& inner) : inner_(inner) {}

  template <typename F>
  auto With(F f) {
    std::lock_guard lock(mutex_);
    return f(inner_);
  }
  std::atomic<int> readDelayMs{0};
  std::atomic<std::size_t> holdFromBytes{0};  // 0: no read is held
  std::atomic<bool> held{false};
  std::function<bool()> release;
  std::atomic<bool> throwOnQuery{false};

  engine::ProcessHandle OpenProcess(std::uint32_t processId) override {
    std::lock_guard lock(mutex_);
    return inner_.OpenProcess(processId);
  }
  bool VirtualQueryEx(engine::ProcessHandle handle, engine::TargetAddress address, engine::RegionRecord& region) override {
    if (throwOnQuery) throw std::bad_alloc();
    std::lock_guard lock(mutex_);
    return inner_.VirtualQueryEx(handle, address, region);
  }
  bool ReadProcessMemory(engine::ProcessHandle handle, engine::TargetAddress address, void* destination, std::size_t count) override {
    if (const int delay = readDelayMs.load()) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    if (const std::size_t from = holdFromBytes.load(); from > 0 && count > from) {
      held = true;
      while (!release()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard lock(mutex_);
    return inner_.ReadProcessMemory(handle, address, destination, count);
  }
  bool WriteProcessMemory(engine::ProcessHandle handle, engine::TargetAddress address, const void* source, std::size_t count) override {
    std::lock_guard lock(mutex_);
    return inner_.WriteProcessMemory(handle, address, source, count);
  }
  void CloseHandle(engine::ProcessHandle handle) override {
    std::lock_guard lock(mutex_);
    inner_.CloseHandle(handle);
  }
  std::uint32_t GetCurrentProcessId() override { return inner_.GetCurrentProcessId(); }
  bool EnableDebugPrivilege(std::uint32_t processId) override {
    std::lock_guard lock(mutex_);
    return inner_.EnableDebugPrivilege(processId);
  }
  int AddressBits() const override { return inner_.AddressBits(); }

 protected:
  bool SuspendProcess(std::uint32_t processId, bool suspend) override {
    std::lock_guard lock(mutex_);
    return inner_.SetTargetSuspended(processId, suspend);
  }

 private:
  engine::FakeTargetMemory& inner_;
  std::mutex mutex_;
};
