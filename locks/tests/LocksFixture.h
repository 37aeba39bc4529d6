#pragma once
// The value locks over the headless windows and a 32-bit fake host whose clock and waits the
// test steers, with one private region to plant values in.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "catalogue/Runner.h"
#include "catalogue/testing/FakeGameContext.h"
#include "engine/Encodings.h"
#include "engine/testing/FakeTargetMemory.h"
#include "locks/Locks.h"
#include "ui/Definitions.h"
#include "ui/testing/HeadlessUi.h"

// Lets the wanted-order worker run one pass at a time. The first pass starts at once; after
// each pass the worker waits until the test allows the next one (or the lock is stopped),
// so the test looks at the fake host only while the worker stands still.
class PassGate {
 public:
  locks::WantedOrderLock::Pause Pause() {
    return [this](common::Worker& self, int milliseconds) {
      std::unique_lock lock(mutex_);
      ++done_;
      pauses_.push_back(milliseconds);
      changed_.notify_all();
      // Polled, so that nothing here hangs on a stop callback.
      while (allowed_ <= done_ && !self.StopRequested()) changed_.wait_for(lock, std::chrono::milliseconds(1));
      return !self.StopRequested();
    };
  }
  // False when the worker has not finished that many passes within a generous bound.
  bool WaitForPasses(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return done_ >= count; });
  }
  void AllowOneMore() {
    std::lock_guard lock(mutex_);
    ++allowed_;
    changed_.notify_all();
  }
  std::vector<int> Pauses() {
    std::lock_guard lock(mutex_);
    return pauses_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int done_ = 0;
  int allowed_ = 1;
  std::vector<int> pauses_;
};

class LocksFixture : public ::testing::Test, protected catalogue::FakeGameContext {
 protected:
  static constexpr std::uint32_t kHost = kTarget;
  engine::FakeProcess& host = process;
  std::uint32_t& targetId = target;
  engine::FakeRegion& region = host.AddRegion(kBase, engine::ByteString(4096, 0xCC));
  std::uint64_t now = 1000;
  PassGate gate;
  locks::LockState state{context, gate.Pause()};

  LocksFixture() {
    pageLoad = 1;  // moved on by a test to reload the game's page
    // Every reading of the clock is 1.5 s after the one before.
    context.ticks = [this] { return now += 1500; };
    locks::RegisterLockHandlers(handlers, state, context);
  }

  void PutInt(engine::TargetAddress address, std::int32_t value) { Put(address, engine::Int32Bytes(value)); }
  void Put(engine::TargetAddress address, const engine::ByteString& bytes) {
    std::memcpy(region.bytes.data() + (address - kBase), bytes.data(), bytes.size());
  }
  std::int32_t IntAt(engine::TargetAddress address) const {
    std::int32_t value = 0;
    const engine::ByteString bytes = host.Peek(address, 4);
    std::memcpy(&value, bytes.data(), 4);
    return value;
  }
  std::size_t Writes() const { return memory.CountCalls(engine::FakeCall::Write); }

  std::string Status() const { return ui.Text(ui::kMainWindow, ui::kStatusBox); }
  std::string Text(std::string_view control) const { return ui.Text(ui::kMainWindow, control); }
  void Click(std::string_view control) { ui.Raise(ui::kMainWindow, control, ui::Event::Clicked); }
  int RestoreItemCount() const { return ui.ItemCount(ui::kMainWindow, ui::kRestoreList); }
};
