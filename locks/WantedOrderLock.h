#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "common/Worker.h"
#include "engine/ByteString.h"
#include "engine/Game.h"
#include "engine/TargetMemory.h"
#include "engine/WalkRegions.h"

// The wanted-order lock: finds the game's wanted-order records and holds two fields of each
// (1 and 0) from a worker thread until it is stopped, so the player can take the reward again
// and again. The records belong to the page they were found in: once that game has ended
// the worker stops by itself and writes nothing more.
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
// How the lock is named where the player is told what stopped with its game.
inline constexpr std::string_view kWantedOrderLockName = "无限通缉令";

class WantedOrderLock {
 public:
  static inline const engine::GameSource kProgramGames{};

  // The wait between two passes of the worker; false ends the worker (a stop was asked).
  using Pause = std::function<bool(common::Worker&, int milliseconds)>;

  // `pause` empty: the worker's own sleep. `games` (kept by reference: the runner's, which
  // tests set after this lock is made) empty: the program's current game.
  explicit WantedOrderLock(engine::TargetMemory& memory, Pause pause = {},
                           const engine::GameSource& games = kProgramGames);
  // Stops the worker and waits for it; writes nothing.
  ~WantedOrderLock();
  WantedOrderLock(const WantedOrderLock&) = delete;
  WantedOrderLock& operator=(const WantedOrderLock&) = delete;

  // Stops a running lock (with its zeros), searches the game's private memory for both
  // record kinds, then starts a worker holding the fields of what was found. Nothing found
  // starts no worker.
  void StartWantedOrderLock(const engine::Game& game, const engine::YieldFn& yield = {});
  // Ends the worker, then writes 0 into both fields of every record found by the last
  // start, while their game is still the current one. The addresses stay, so a second stop
  // writes the same zeros again.
  void StopWantedOrderLock();
  // The game has ended: the worker stops, nothing is written, the addresses are dropped.
  // Says what stopped (empty when nothing was running).
  std::string StopForEndedGame();
  // Stops the worker and waits for it; writes nothing and keeps the addresses.
  void StopWorker() { EndWorker(); }

  bool Running() const { return worker_.Running(); }
  const engine::HitList& LockAddresses() const { return lockAddresses_; }

 private:
  void EndWorker();
  void Hold();

  engine::TargetMemory& memory_;
  Pause pause_;
  const engine::GameSource& games_;
  engine::Game game_;              // the game the records were found in
  engine::HitList lockAddresses_;  // L: every record's final byte, first kind then second
  bool holding_ = false;           // started and not stopped since (window thread)
  common::Worker worker_{"wanted-order lock"};  // last: stopped and joined before the rest goes
};

}  // namespace locks
