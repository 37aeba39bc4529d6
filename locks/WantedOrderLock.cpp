#include "locks/WantedOrderLock.h"

#include <chrono>
#include <optional>
#include <utility>

#include "common/Trace.h"
#include "engine/Encodings.h"
#include "engine/Passes.h"

namespace locks {

namespace {

// Short steps rather than a wait woken through a stop callback: that wait now and then never
// returned with the Windows toolchain's thread library.
void PauseUnlessStopped(std::stop_token stop, int milliseconds) {
  for (int waited = 0; waited < milliseconds && !stop.stop_requested(); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Writes one value into the field `distance` bytes before every lock address, in order.
void WriteFields(engine::TargetMemory& memory, std::uint32_t target, const engine::HitList& locks, engine::TargetAddress distance,
                 const engine::ByteString& value) {
  const engine::TargetAddress mask = memory.AddressMask();
  const std::optional<std::uint32_t> id(target);
  for (engine::TargetAddress x : locks) engine::WriteBytes(memory, id, (x - distance) & mask, value);
}

void HoldFields(std::stop_token stop, engine::TargetMemory& memory, std::uint32_t target, engine::HitList locks,
                WantedOrderLock::Pause pause) {
  try {
    const engine::ByteString one = engine::Int32Bytes(1);
    const engine::ByteString zero = engine::Int32Bytes(0);
    while (!stop.stop_requested()) {
      WriteFields(memory, target, locks, kHeldOneDistance, one);
      WriteFields(memory, target, locks, kHeldZeroDistance, zero);
      pause(stop, kWantedOrderPassPauseMs);
    }
  } catch (...) {
    // Nothing leaves the worker; the lock just ends.
    trace::CurrentException("wanted-order lock worker");
  }
}

}  // namespace

engine::ByteString WantedOrderPattern(std::int32_t kind) {
  engine::ByteString pattern = engine::Int32Bytes(kind);
  pattern.resize(12, 0);
  pattern.push_back(0x01);
  return pattern;
}

WantedOrderLock::WantedOrderLock(engine::TargetMemory& memory, Pause pause)
    : memory_(memory), pause_(pause ? std::move(pause) : Pause(PauseUnlessStopped)) {}

WantedOrderLock::~WantedOrderLock() { EndWorker(); }

void WantedOrderLock::EndWorker() {
  if (!worker_.joinable()) return;
  worker_.request_stop();
  worker_.join();
}

void WantedOrderLock::StartWantedOrderLock(std::uint32_t targetId, const engine::YieldFn& yield) {
  // A held record no longer matches its pattern (its field reads 1): a running lock is stopped
  // with its zeros first, so the search finds its records again instead of dropping them
  // while they still hold the lock's values.
  if (Running()) StopWantedOrderLock();
  // Both searches handle window messages between regions, so a restore may stop the lock
  // or another start may run meanwhile; the addresses change only once both are done.
  const std::optional<std::uint32_t> id(targetId);
  const engine::HitList first = engine::FindAllPrivate(memory_, id, WantedOrderPattern(kFirstWantedOrderKind), yield);
  const engine::HitList second = engine::FindAllPrivate(memory_, id, WantedOrderPattern(kSecondWantedOrderKind), yield);
  const engine::TargetAddress mask = memory_.AddressMask();
  engine::HitList locks;
  locks.reserve(first.size() + second.size());
  for (engine::TargetAddress a : first) locks.push_back((a + kLockOffset) & mask);
  for (engine::TargetAddress b : second) locks.push_back((b + kLockOffset) & mask);

  // A start nested in those searches has found the records first and holds them already;
  // what this search saw of them is older.
  if (Running()) return;
  target_ = targetId;
  lockAddresses_ = std::move(locks);
  if (lockAddresses_.empty()) return;
  worker_ = std::jthread(HoldFields, std::ref(memory_), target_, lockAddresses_, pause_);
}

void WantedOrderLock::StopWantedOrderLock() {
  EndWorker();
  WriteFields(memory_, target_, lockAddresses_, kHeldOneDistance, engine::Int32Bytes(0));
  WriteFields(memory_, target_, lockAddresses_, kHeldZeroDistance, engine::Int32Bytes(0));
}

}  // namespace locks
