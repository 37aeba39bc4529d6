#include "locks/WantedOrderLock.h"

#include <optional>
#include <utility>

#include "engine/Encodings.h"
#include "engine/Passes.h"

namespace locks {

namespace {

// Writes one value into the field `distance` bytes before every lock address, in order.
void WriteFields(engine::GameMemory& target, const engine::HitList& locks, engine::TargetAddress distance,
                 const engine::ByteString& value) {
  const engine::TargetAddress mask = target.AddressMask();
  const std::optional<std::uint32_t> id(target.game().process);
  for (engine::TargetAddress x : locks) engine::WriteBytes(target, id, (x - distance) & mask, value);
}

}  // namespace

engine::ByteString WantedOrderPattern(std::int32_t kind) {
  engine::ByteString pattern = engine::Int32Bytes(kind);
  pattern.resize(12, 0);
  pattern.push_back(0x01);
  return pattern;
}

WantedOrderLock::WantedOrderLock(engine::TargetMemory& memory, Pause pause, const engine::GameSource& games)
    : memory_(memory),
      pause_(pause ? std::move(pause) : Pause([](common::Worker& self, int ms) { return self.Sleep(ms); })),
      games_(games) {}

WantedOrderLock::~WantedOrderLock() { EndWorker(); }

void WantedOrderLock::EndWorker() { worker_.StopAndJoin(); }

void WantedOrderLock::StartWantedOrderLock(const engine::Game& game, const engine::YieldFn& yield) {
  // A held record no longer matches its pattern (its field reads 1): a running lock is stopped
  // with its zeros first, so the search finds its records again instead of dropping them
  // while they still hold the lock's values.
  if (Running()) StopWantedOrderLock();
  // Both searches handle window messages between regions, so a restore may stop the lock
  // or another start may run meanwhile; the addresses change only once both are done.
  engine::GameMemory target(memory_, game, games_);
  const std::optional<std::uint32_t> id(game.process);
  const engine::HitList first = engine::FindAllPrivate(target, id, WantedOrderPattern(kFirstWantedOrderKind), yield);
  const engine::HitList second = engine::FindAllPrivate(target, id, WantedOrderPattern(kSecondWantedOrderKind), yield);
  const engine::TargetAddress mask = memory_.AddressMask();
  engine::HitList locks;
  locks.reserve(first.size() + second.size());
  for (engine::TargetAddress a : first) locks.push_back((a + kLockOffset) & mask);
  for (engine::TargetAddress b : second) locks.push_back((b + kLockOffset) & mask);

  // A start nested in those searches has found the records first and holds them already;
  // what this search saw of them is older. A game that ended meanwhile holds nothing.
  if (Running() || !target.Current()) return;
  game_ = game;
  lockAddresses_ = std::move(locks);
  if (lockAddresses_.empty()) return;
  holding_ = true;
  worker_.Start([this](common::Worker& self) {
    engine::GameMemory held(memory_, game_, games_);
    const engine::HitList addresses = lockAddresses_;
    const engine::ByteString one = engine::Int32Bytes(1);
    const engine::ByteString zero = engine::Int32Bytes(0);
    // The game is checked before each pass: a reloaded page has other objects at these
    // addresses, and they are left alone from then on.
    while (!self.StopRequested() && held.Current()) {
      WriteFields(held, addresses, kHeldOneDistance, one);
      WriteFields(held, addresses, kHeldZeroDistance, zero);
      if (!pause_(self, kWantedOrderPassPauseMs)) return;
    }
  });
}

void WantedOrderLock::StopWantedOrderLock() {
  EndWorker();
  holding_ = false;
  engine::GameMemory target(memory_, game_, games_);
  WriteFields(target, lockAddresses_, kHeldOneDistance, engine::Int32Bytes(0));
  WriteFields(target, lockAddresses_, kHeldZeroDistance, engine::Int32Bytes(0));
}

std::string WantedOrderLock::StopForEndedGame() {
  // A worker that saw the end first has stopped by itself; it was still holding for the
  // player until now.
  const bool wasHolding = holding_;
  EndWorker();
  holding_ = false;
  lockAddresses_.clear();
  game_ = {};
  return wasHolding ? std::string(kWantedOrderLockName) : std::string();
}

}  // namespace locks
