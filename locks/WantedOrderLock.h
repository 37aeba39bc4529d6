#pragma once
#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>

#include "engine/ByteString.h"
#include "engine/TargetMemory.h"
#include "engine/WalkRegions.h"

// The wanted-order lock: finds the game's wanted-order records and holds two fields of each
// (1 and 0) from a worker thread until it is stopped, so the player can take the reward again
// and again.
namespace locks {

// 32-bit `kind`, two 32-bit zeros, byte 01: 13 bytes. The records are of kinds 500 and 501.
engine::ByteString WantedOrderPattern(std::int32_t kind);
inline constexpr std::int32_t kFirstWantedOrderKind = 500;
inline constexpr std::int32_t kSecondWantedOrderKind = 501;
// The lock address is the record's final byte; the held fields lie 8 and 4 bytes before it.
inline constexpr engine::TargetAddress kLockOffset = 12;
inline constexpr engine::TargetAddress kHeldOneDistance = 8;
inline constexpr engine::TargetAddress kHeldZeroDistance = 4;
inline constexpr int kWantedOrderPassPauseMs = 1;

class WantedOrderLock {
 public:
  // The wait between two passes of the worker; it returns early once a stop is requested.
  using Pause = std::function<void(std::stop_token, int milliseconds)>;

  // `pause` empty: a real wait of that many milliseconds.
  explicit WantedOrderLock(engine::TargetMemory& memory, Pause pause = {});
  // Stops the worker and waits for it; writes nothing.
  ~WantedOrderLock();
  WantedOrderLock(const WantedOrderLock&) = delete;
  WantedOrderLock& operator=(const WantedOrderLock&) = delete;

  // Stops a running lock (with its zeros), searches the host's private
  // memory for both record kinds, then starts a worker holding the fields of what was found.
  // Nothing found starts no worker.
  void StartWantedOrderLock(std::uint32_t targetId, const engine::YieldFn& yield = {});
  // Ends the worker, then writes 0 into both fields of every record found
  // by the last start. The addresses stay, so a second stop writes the same zeros again.
  void StopWantedOrderLock();

  bool Running() const { return worker_.joinable(); }
  const engine::HitList& LockAddresses() const { return lockAddresses_; }

 private:
  void EndWorker();

  engine::TargetMemory& memory_;
  Pause pause_;
  std::uint32_t target_ = 0;  // the host the records were found in
  engine::HitList lockAddresses_;  // L: every record's final byte, first kind then second
  std::jthread worker_;       // last: stopped and joined before the rest goes
};

}  // namespace locks
