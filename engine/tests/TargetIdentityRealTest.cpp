// The pin against a real child process: the process pinned at discovery is opened, one that
// only carries its id (a forged start time stands in for a reused id) is never touched.
#include <gtest/gtest.h>

#include "engine/testing/ChildProcess.h"
#include "engine/Passes.h"
#include "engine/SystemTarget.h"
#include "engine/TargetIdentity.h"

namespace engine {

namespace {

TEST(TargetIdentityRealTest, AProcessThatOnlyReusesThePinnedIdIsNeverOpened) {
  TargetMemory& memory = SystemTargetMemory();
  ChildProcess child(ProgramBesideTests("engine_target_child"), {"41424344"});
  ASSERT_TRUE(child.Started());
  child.ReadLine();
  const std::optional<ProcessIdentity> identity = CurrentIdentity(child.Id());
  ASSERT_TRUE(identity.has_value());
  EXPECT_EQ(identity->id, child.Id());
  EXPECT_NE(identity->started, 0u);
  EXPECT_NE(identity->image.find("engine_target"), std::string::npos) << identity->image;

  PinTargetIdentity(child.Id());
  {
    ScopedProcessHandle process(memory, child.Id());
    EXPECT_TRUE(process);
  }
  ProcessIdentity forged = *identity;
  forged.started += 1;
  PinTargetIdentity(forged);
  {
    ScopedProcessHandle process(memory, child.Id());
    EXPECT_FALSE(process);
  }
  VectorRecordList record;
  EXPECT_FALSE(ReplaceAll(memory, child.Id(), ByteString{0x41, 0x42, 0x43, 0x44}, ByteString{0x45}, &record));
  EXPECT_TRUE(record.All().empty());
  EXPECT_FALSE(memory.SetTargetSuspended(child.Id(), true));
  // Other ids are not affected by the pin.
  ScopedProcessHandle self(memory, memory.GetCurrentProcessId());
  EXPECT_TRUE(self);
  ForgetTargetIdentity();
  ScopedProcessHandle again(memory, child.Id());
  EXPECT_TRUE(again);
}

}  // namespace

}  // namespace engine
