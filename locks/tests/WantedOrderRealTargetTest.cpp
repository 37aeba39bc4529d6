// The wanted-order worker against a real child process through the platform's target memory.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/testing/PlantedChild.h"
#include "engine/Encodings.h"
#include "engine/Game.h"
#include "engine/Passes.h"
#include "engine/SystemTarget.h"
#include "locks/WantedOrderLock.h"

namespace {

using engine::Hex;

// The child plants argument i at offset 4096 * (i + 1) of its private block.
TEST(WantedOrderRealTarget, TheWorkerHoldsTheFieldsAgainstTheGameUntilStopped) {
  engine::PlantedChild child(engine::ProgramBesideTests("locks_target_child"),
                             {locks::WantedOrderPattern(500), locks::WantedOrderPattern(501)});
  ASSERT_TRUE(child.Ready());
  const engine::TargetAddress block = child.block();
  const engine::TargetAddress records[] = {block + 4096, block + 8192};
  auto peek = [&](engine::TargetAddress address, std::size_t count) { return child.PeekHex(address, count); };
  // Polls the child until both records read `fields` (the two held words), within a bound.
  auto becomes = [&](const std::string& fields) {
    for (int i = 0; i < 500; ++i) {
      if (peek(records[0] + 4, 8) == fields && peek(records[1] + 4, 8) == fields) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  const std::string held = Hex(engine::Int32Bytes(1)) + Hex(engine::Int32Bytes(0));

  engine::TargetMemory& memory = engine::SystemTargetMemory();
  locks::WantedOrderLock lock(memory);
  lock.StartWantedOrderLock(engine::ProgramGames().BeginHost(child.Id()));
  EXPECT_EQ(lock.LockAddresses(), (engine::HitList{records[0] + 12, records[1] + 12}));
  ASSERT_TRUE(lock.Running());
  EXPECT_TRUE(becomes(held));

  // The game takes the order back; the worker writes the fields again.
  for (engine::TargetAddress record : records)
    ASSERT_TRUE(engine::WriteBytes(memory, std::optional<std::uint32_t>(child.Id()), record + 4, engine::Int32Bytes(0)));
  EXPECT_TRUE(becomes(held));

  lock.StopWantedOrderLock();
  EXPECT_FALSE(lock.Running());
  EXPECT_EQ(peek(records[0], 13), Hex(locks::WantedOrderPattern(500)));
  EXPECT_EQ(peek(records[1], 13), Hex(locks::WantedOrderPattern(501)));
}

}  // namespace
