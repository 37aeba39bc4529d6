// The engine against a real child process through the platform's TargetMemory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/testing/ChildProcess.h"
#include "engine/testing/PlantedChild.h"
#include "TestBytes.h"
#include "engine/Passes.h"
#include "engine/SystemTarget.h"

namespace engine {

namespace {

struct Block {
  TargetAddress start = 0;
  TargetAddress size = 0;
  // Subtracting after the first comparison cannot wrap, whereas start + size could for a block at
  // the top of the address range.
  bool Holds(TargetAddress a) const { return a >= start && a - start < size; }
};

// Limits a whole-process result to one block, since the child may hold further copies of the
// pattern at addresses the test cannot predict. The order of the hits is kept.
HitList Inside(const HitList& hits, const Block& block) {
  HitList kept;
  std::copy_if(hits.begin(), hits.end(), std::back_inserter(kept), [&](TargetAddress a) { return block.Holds(a); });
  return kept;
}

// The child plants the pattern in a private block (offsets 0, 100, 4095 and the very end), a
// shared block (offset 8) and a block it then makes inaccessible (offset 0).
class RealTargetTest : public ::testing::Test {
 protected:
  const ByteString pattern = Bytes("Qz7#kW!p");
  // As long as the pattern, 8 bytes, so the copy at the very end of the private block can be
  // replaced without running off it.
  const ByteString replacement = Bytes("r3PLACED");
  TargetMemory& memory = SystemTargetMemory();
  std::unique_ptr<ChildProcess> child;
  Block privateBlock, sharedBlock, hiddenBlock;

  void SetUp() override {
    // The pattern travels as hex, so the argument text itself is not another match.
    child = std::make_unique<ChildProcess>(ProgramBesideTests("engine_target_child"),
                                           std::vector<std::string>{Hex(pattern)});
    ASSERT_TRUE(child->Started());
    // The child reports one line per block, in this order: name, start, size. A missing or
    // unreadable line leaves start at 0, which the assertion catches.
    for (Block* block : {&privateBlock, &sharedBlock, &hiddenBlock}) {
      std::istringstream line(child->ReadLine());
      std::string name;
      line >> name >> block->start >> block->size;
      ASSERT_NE(block->start, 0u) << name;
    }
  }

  // In ascending order, because tests compare it directly with hit lists. The copy at 4095 has one
  // byte before offset 4096 and seven after it, so in a page-aligned block with 4 KB pages the
  // match crosses a page boundary.
  HitList PlantedInPrivate() const {
    const TargetAddress s = privateBlock.start;
    return {s, s + 100, s + 4095, s + privateBlock.size - pattern.size()};
  }

  // The child's own view of its bytes.
  ByteString Peek(TargetAddress address, std::size_t count) {
    child->WriteLine("peek " + std::to_string(address) + " " + std::to_string(count));
    const std::string hex = child->ReadLine();
    ByteString bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
  }
};

TEST_F(RealTargetTest, ReplaceAllRewritesEveryReadableOccurrence) {
  VectorRecordList record;
  int yields = 0;
  ReplaceAll(memory, child->Id(), pattern, replacement, &record, [&] { ++yields; });
  const HitList hits = record.All();
  EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end()));
  EXPECT_EQ(Inside(hits, privateBlock), PlantedInPrivate());
  EXPECT_EQ(Inside(hits, sharedBlock), (HitList{sharedBlock.start + 8}));
  EXPECT_TRUE(Inside(hits, hiddenBlock).empty());
  EXPECT_GT(yields, 3);
  for (TargetAddress a : PlantedInPrivate()) {
    ByteString outside(replacement.size());
    // The temporary handle lives until the end of the full expression, so it is still open while
    // the read runs.
    ASSERT_TRUE(memory.ReadProcessMemory(ScopedProcessHandle(memory, child->Id()).get(), a, outside.data(), outside.size()));
    EXPECT_EQ(outside, replacement);
    // Read once from outside and once by the child itself, to show that the write reached the
    // memory the child really uses.
    EXPECT_EQ(Peek(a, replacement.size()), replacement);
  }
  EXPECT_EQ(Peek(sharedBlock.start + 8, replacement.size()), replacement);
  // Only the private block is checked, as copies elsewhere in the child are outside the test's
  // control.
  EXPECT_TRUE(Inside(FindAll(memory, child->Id(), pattern), privateBlock).empty());
}

// FindAll still finds the shared copy, which shows that the private filter left it out and not
// that it was missing.
TEST_F(RealTargetTest, FindAllPrivateLeavesSharedMemoryOut) {
  const HitList hits = FindAllPrivate(memory, child->Id(), pattern);
  EXPECT_EQ(Inside(hits, privateBlock), PlantedInPrivate());
  EXPECT_TRUE(Inside(hits, sharedBlock).empty());
  EXPECT_EQ(Inside(FindAll(memory, child->Id(), pattern), sharedBlock).size(), 1u);
}

TEST_F(RealTargetTest, NarrowAndWriteSingleAddresses) {
  const TargetAddress a = privateBlock.start + 100;
  // Eight bytes are given but the count is 4, so the second half of the pattern, "kW!p", survives.
  // The address then no longer holds the whole pattern and drops out of the narrowed list.
  ASSERT_TRUE(WriteBytes(memory, child->Id(), a, Bytes("ABCDEFGH"), 4));
  EXPECT_EQ(Peek(a, 8), Bytes("ABCDkW!p"));
  const HitList narrowed = NarrowList(memory, child->Id(), PlantedInPrivate(), pattern);
  EXPECT_EQ(narrowed, (HitList{privateBlock.start, privateBlock.start + 4095, PlantedInPrivate()[3]}));
  // Where the system refuses to read the inaccessible block (Wine lets another process read
  // and write no-access pages), it narrows as zeros and takes no writes.
  ByteString probe(pattern.size());
  if (!memory.ReadProcessMemory(ScopedProcessHandle(memory, child->Id()).get(), hiddenBlock.start, probe.data(),
                                probe.size())) {
    EXPECT_EQ(NarrowList(memory, child->Id(), HitList{hiddenBlock.start}, ByteString(4, 0)),
              (HitList{hiddenBlock.start}));
    EXPECT_FALSE(WriteBytes(memory, child->Id(), hiddenBlock.start, Bytes("x")));
  } else {
    EXPECT_EQ(probe, pattern);
  }
}

TEST_F(RealTargetTest, PrivilegeAndSuspendDoNotStopAPass) {
  // The results of the privilege and suspend calls are ignored: the system may refuse them, and
  // the pass has to work either way.
  memory.EnableDebugPrivilege(child->Id());
  memory.SetTargetSuspended(child->Id(), true);
  const HitList whileSuspended = FindAllPrivate(memory, child->Id(), pattern);
  // Resume before the Peek below, which needs the child to answer.
  memory.SetTargetSuspended(child->Id(), false);
  EXPECT_EQ(Inside(whileSuspended, privateBlock), PlantedInPrivate());
  EXPECT_EQ(Peek(privateBlock.start, pattern.size()), pattern);  // running again
}

TEST_F(RealTargetTest, ATargetThatExitsInTheMiddleOfAPassEndsItQuietly) {
  const std::uint32_t id = child->Id();
  int yields = 0;
  VectorRecordList record;
  ReplaceAll(memory, id, pattern, replacement, &record, [&] {
    // The kill comes after the second region or gap, and how many hits exist by then depends on
    // the child's layout. The record is therefore not checked, only that the pass returns and that
    // later calls on the id find and write nothing.
    if (++yields == 2) child->Kill();
  });
  EXPECT_TRUE(FindAll(memory, id, pattern).empty());
  EXPECT_FALSE(WriteBytes(memory, id, privateBlock.start, replacement));
}

TEST(RealOwnProcessTest, NoTargetMeansTheOwnProcess) {
  // Heap bytes that exist nowhere else in this process until they are planted.
  auto block = std::make_unique<std::uint8_t[]>(64);
  // Bytes 0xA0, 0xA7 and so on up to 0xD1, at offsets 16 to 23 of the block.
  for (int i = 0; i < 8; ++i) block[16 + i] = static_cast<std::uint8_t>(0xA0 + i * 7);
  // This copy holds the same bytes, so the search may report more than one hit; the check below
  // looks for the planted address only.
  ByteString pattern(block.get() + 16, block.get() + 24);
  const auto address = static_cast<TargetAddress>(reinterpret_cast<std::uintptr_t>(block.get() + 16));
  TargetMemory& memory = SystemTargetMemory();
  const HitList hits = FindAllPrivate(memory, std::nullopt, pattern);
  EXPECT_NE(std::find(hits.begin(), hits.end(), address), hits.end());
  ASSERT_TRUE(WriteBytes(memory, std::nullopt, address, Bytes("own!")));
  // Read directly through the pointer, which shows that the write without an id landed in this
  // process.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.get() + 16), 4), "own!");
}

}  // namespace

}  // namespace engine
