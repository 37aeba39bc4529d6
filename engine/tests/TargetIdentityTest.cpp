/*
 * Checks the rule that compares a process with the pinned identity, using made-up identities and
 * no real process. While a host is pinned, its id passes only if id, start time and image are all
 * the same. The pin outlives each call, so the order of pinning and forgetting matters.
 */
#include <gtest/gtest.h>

#include "engine/TargetIdentity.h"

namespace engine {

namespace {

TEST(TargetIdentityTest, OnlyThePinnedIdIsCheckedAndOnlyTheSameProcessPasses) {
  const ProcessIdentity host{500, 1234, "岚澈_内嵌窗口.exe"};
  PinTargetIdentity(host);
  const struct {
    std::uint32_t id;
    std::optional<ProcessIdentity> now;
    bool passes;
  } cases[] = {
      {500, host, true},
      {500, ProcessIdentity{500, 1235, "岚澈_内嵌窗口.exe"}, false},  // id reused later
      {500, ProcessIdentity{500, 1234, "other.exe"}, false},        // another program
      {500, std::nullopt, false},                                   // cannot be asked
      {501, std::nullopt, true},                                    // not the host: not pinned
      {7, ProcessIdentity{7, 1, "helper.exe"}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesPinnedIdentity(c.id, c.now), c.passes) << c.id;
  ForgetTargetIdentity();
  // With the pin gone, the same question that was refused above passes.
  EXPECT_TRUE(MatchesPinnedIdentity(500, std::nullopt));
  PinTargetIdentity(0u);  // no host: nothing pinned
  EXPECT_TRUE(MatchesPinnedIdentity(500, ProcessIdentity{500, 9, "x"}));
}

}  // namespace

}  // namespace engine
