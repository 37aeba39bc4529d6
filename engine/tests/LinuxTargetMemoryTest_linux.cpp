/*
 * Checks the system's TargetMemory against real mappings that the test creates in its own process,
 * so expected addresses and contents are known exactly. Blocks made with mmap are queried for
 * their type, state and protection, and a deliberately half-readable one is searched with FindAll.
 * A last test passes ids that no process can have and expects each call to refuse them.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/MemoryConstants.h"
#include "engine/Passes.h"
#include "engine/SystemTarget.h"

namespace engine {

namespace {

// Owns one mapping for the length of a test. mmap reports failure as MAP_FAILED, not null, so the
// constructor turns it into null; tests must check data() before using the block.
class MappedBlock {
 public:
  MappedBlock(std::size_t size, int prot, int flags, int fd = -1) : size_(size) {
    void* p = mmap(nullptr, size, prot, flags, fd, 0);
    data_ = p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
  }
  ~MappedBlock() {
    if (data_) munmap(data_, size_);
  }
  std::uint8_t* data() const { return data_; }
  TargetAddress address() const { return reinterpret_cast<std::uintptr_t>(data_); }

 private:
  std::uint8_t* data_;
  std::size_t size_;
};

// Uses EXPECT_TRUE because the fatal ASSERT macros only work in functions returning void; after a
// failed query the caller gets whatever the record then holds.
RegionRecord Query(TargetAddress address) {
  TargetMemory& memory = SystemTargetMemory();
  ScopedProcessHandle self(memory, memory.GetCurrentProcessId());
  RegionRecord region;
  EXPECT_TRUE(memory.VirtualQueryEx(self.get(), address, region));
  return region;
}

TEST(LinuxTargetMemoryTest, RealMappingsGetTheRegionTypesTheFiltersExpect) {
  const long page = sysconf(_SC_PAGESIZE);
  MappedBlock anonymous(page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS);
  MappedBlock shared(page, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS);
  MappedBlock reserved(page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS);
  ASSERT_TRUE(anonymous.data() && shared.data() && reserved.data());

  // Sizes are not compared: the kernel may merge a mapping with a similar neighbour, so a region
  // can be longer than the page asked for.
  RegionRecord r = Query(anonymous.address());
  EXPECT_EQ(r.Type, RegionType::Private);
  EXPECT_EQ(r.Protect, Protect::ReadWrite);
  r = Query(shared.address());
  EXPECT_EQ(r.Type, RegionType::Mapped);
  r = Query(reserved.address());
  EXPECT_EQ(r.State, RegionState::Reserve);
  EXPECT_EQ(r.Protect, Protect::None);
  r = Query(reinterpret_cast<std::uintptr_t>(&Query));  // this program's code
  EXPECT_EQ(r.Type, RegionType::Image);
  EXPECT_EQ(r.Protect, Protect::ExecuteRead);
}

// A file mapping longer than its file: the pages past the end cannot be read, so the whole
// region counts as unreadable although its first page holds the pattern.
TEST(LinuxTargetMemoryTest, ARegionWithAnUnreadablePageContributesNothing) {
  const long page = sysconf(_SC_PAGESIZE);
  // A writable array, since mkstemp replaces the X characters in place.
  char path[] = "/tmp/engine-tests-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  // The file lives on without a name while the descriptor, and later the mapping, refers to it, so
  // nothing is left behind if an assertion ends the test.
  unlink(path);
  ASSERT_EQ(ftruncate(fd, page), 0);
  MappedBlock partly(3 * page, PROT_READ | PROT_WRITE, MAP_SHARED, fd);
  MappedBlock whole(page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS);
  close(fd);
  ASSERT_TRUE(partly.data() && whole.data());
  const std::uint8_t pattern[] = {0xC3, 0x5A, 0x11, 0xE7, 0x90, 0x02, 0x7D, 0x4B};
  std::memcpy(partly.data() + 16, pattern, sizeof pattern);
  std::memcpy(whole.data() + 16, pattern, sizeof pattern);

  TargetMemory& memory = SystemTargetMemory();
  {
    ScopedProcessHandle self(memory, static_cast<std::uint32_t>(getpid()));
    std::vector<std::uint8_t> buffer(3 * page);
    // The first page alone can be read, but a read reaching the pages past the file's end must
    // fail as a whole.
    EXPECT_TRUE(memory.ReadProcessMemory(self.get(), partly.address(), buffer.data(), page));
    EXPECT_FALSE(memory.ReadProcessMemory(self.get(), partly.address(), buffer.data(), 3 * page));
  }
  const HitList hits = FindAll(SystemTargetMemory(), static_cast<std::uint32_t>(getpid()),
                               ByteString(pattern, pattern + sizeof pattern));
  // The pattern also lies in this test's own array and possibly in other copies, so the checks
  // look for two particular addresses rather than a number of hits.
  EXPECT_NE(std::find(hits.begin(), hits.end(), whole.address() + 16), hits.end());
  EXPECT_EQ(std::find(hits.begin(), hits.end(), partly.address() + 16), hits.end());
}

TEST(LinuxTargetMemoryTest, IdsThatNameNoProcessAreRefused) {
  TargetMemory& memory = SystemTargetMemory();
  // Taken as a signed pid, 0xFFFFFFFF is -1 and 0x80000000 is negative. Calls such as kill read
  // zero and negative pids as groups of processes, so these ids must be refused, not passed on.
  // 0x7FFFFFFE is positive but above the kernel's highest pid.
  for (std::uint32_t id : {0u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFEu}) {
    EXPECT_EQ(memory.OpenProcess(id), 0u) << id;
    EXPECT_FALSE(memory.SetTargetSuspended(id, false)) << id;
    EXPECT_FALSE(memory.EnableDebugPrivilege(id)) << id;
  }
}

}  // namespace

}  // namespace engine
