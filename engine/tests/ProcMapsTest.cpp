/*
 * Checks how lines in the format of Linux's /proc/<pid>/maps become the region records that the
 * passes filter on. Single lines go through ParseMapsLine, whole texts through ParseMaps, and
 * DescribeAddress then answers for one address from the parsed list. Everything works on literal
 * text, so no process is needed.
 */
#include <gtest/gtest.h>

#include "engine/MemoryConstants.h"
#include "engine/ProcMaps.h"

namespace engine {

namespace {

// The path runs to the end of the line, keeping its spaces but not the newline. The entry is
// reused on purpose: the last line has no path, so the "/dev/zero (deleted)" left from the line
// before must be cleared.
TEST(ProcMapsTest, ParsesMappingLines) {
  MapsEntry e;
  ASSERT_TRUE(ParseMapsLine("55d0c7a5e000-55d0c7a60000 r-xp 00002000 08:01 1234    /usr/bin/my prog\n", e));
  EXPECT_EQ(e.start, 0x55d0c7a5e000u);
  EXPECT_EQ(e.end, 0x55d0c7a60000u);
  EXPECT_TRUE(e.read && e.execute && !e.write && !e.shared);
  EXPECT_EQ(e.path, "/usr/bin/my prog");
  ASSERT_TRUE(ParseMapsLine("7f0000000000-7f0000001000 rw-s 00000000 00:01 99 /dev/zero (deleted)", e));
  EXPECT_TRUE(e.shared && e.write);
  ASSERT_TRUE(ParseMapsLine("7f0000000000-7f0000001000 rw-p 00000000 00:00 0 ", e));
  EXPECT_EQ(e.path, "");
}

TEST(ProcMapsTest, RejectsMalformedLines) {
  // Besides missing fields, these cover reversed and empty ranges, a missing space before the
  // permissions, and addresses of 17 hex digits, which do not fit in 64 bits.
  const char* bad[] = {
      "", "\n", "zzzz", "1000", "1000-", "1000-2000", "1000-2000 rw", "2000-1000 rw-p 0 00:00 0",
      "1000-1000 rw-p 0 00:00 0", "1000-2000 rw-p", "1000-2000 rw-p 0 00:00",
      "11112222333344445-11112222333344446 rw-p 0 00:00 0", "1000-2000rw-p 0 00:00 0",
  };
  for (const char* line : bad) {
    MapsEntry e;
    EXPECT_FALSE(ParseMapsLine(line, e)) << '"' << line << '"';
  }
  // Malformed and overlapping lines are dropped from a whole text.
  const auto maps = ParseMaps("1000-2000 rw-p 0 00:00 0\ngarbage\n1800-3000 r--p 0 00:00 0\n4000-5000 r--p 0 00:00 0");
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[1].start, 0x4000u);
}

struct DescribeCase {
  const char* line;
  std::uint32_t protect;
  std::uint32_t type;
  std::uint32_t state;
};

// Writable private memory becomes WriteCopy when a file backs it and ReadWrite when none does.
// [heap] and [stack] count as private although they have a name, while [vsyscall] counts as an
// image.
TEST(ProcMapsTest, MapsPermissionsAndSharingOntoRegionRecords) {
  const DescribeCase cases[] = {
      {"1000-3000 rw-p 0 00:00 0", Protect::ReadWrite, RegionType::Private, RegionState::Commit},
      {"1000-3000 rw-p 0 00:00 0 [heap]", Protect::ReadWrite, RegionType::Private, RegionState::Commit},
      {"1000-3000 rw-p 0 00:00 0 [stack]", Protect::ReadWrite, RegionType::Private, RegionState::Commit},
      {"1000-3000 rwxp 0 00:00 0", Protect::ExecuteReadWrite, RegionType::Private, RegionState::Commit},
      {"1000-3000 r--p 0 08:01 5 /lib/libc.so", Protect::ReadOnly, RegionType::Image, RegionState::Commit},
      {"1000-3000 r-xp 0 08:01 5 /lib/libc.so", Protect::ExecuteRead, RegionType::Image, RegionState::Commit},
      {"1000-3000 rw-p 0 08:01 5 /lib/libc.so", Protect::WriteCopy, RegionType::Image, RegionState::Commit},
      {"1000-3000 rwxp 0 08:01 5 /lib/libc.so", Protect::ExecuteWriteCopy, RegionType::Image, RegionState::Commit},
      {"1000-3000 rw-s 0 00:01 9 /dev/zero (deleted)", Protect::ReadWrite, RegionType::Mapped, RegionState::Commit},
      {"1000-3000 --xp 0 00:00 0 [vsyscall]", Protect::Execute, RegionType::Image, RegionState::Commit},
      {"1000-3000 ---p 0 00:00 0", Protect::None, RegionType::Private, RegionState::Reserve},
  };
  for (const DescribeCase& c : cases) {
    const auto maps = ParseMaps(c.line);
    RegionRecord r;
    ASSERT_TRUE(DescribeAddress(maps, 0x2000, r)) << c.line;
    // The query falls in the middle of 1000-3000: the record starts at the address asked for,
    // AllocationBase keeps the mapping's start, and the size is what remains, 0x3000 - 0x2000.
    EXPECT_EQ(r.BaseAddress, 0x2000u);
    EXPECT_EQ(r.AllocationBase, 0x1000u);
    EXPECT_EQ(r.RegionSize, 0x1000u);
    EXPECT_EQ(r.Protect, c.protect) << c.line;
    EXPECT_EQ(r.Type, c.type) << c.line;
    EXPECT_EQ(r.State, c.state) << c.line;
  }
}

// A gap reaches to the next mapping: from 0x2000 to 0x5000 is 0x3000 bytes. End addresses are
// exclusive, so 0x6000 is already above the last mapping and gives false, which tells a caller
// walking upwards to stop. With no mappings even address 0 gives false.
TEST(ProcMapsTest, DescribesGapsAsFreeAndNothingAboveTheLastMapping) {
  const auto maps = ParseMaps("1000-2000 rw-p 0 00:00 0\n5000-6000 rw-p 0 00:00 0\n");
  RegionRecord r;
  ASSERT_TRUE(DescribeAddress(maps, 0, r));
  EXPECT_EQ(r.RegionSize, 0x1000u);
  EXPECT_EQ(r.State, RegionState::Free);
  EXPECT_EQ(r.Protect, Protect::NoAccess);
  ASSERT_TRUE(DescribeAddress(maps, 0x2000, r));
  EXPECT_EQ(r.RegionSize, 0x3000u);
  EXPECT_FALSE(DescribeAddress(maps, 0x6000, r));
  EXPECT_FALSE(DescribeAddress({}, 0, r));
}

}  // namespace

}  // namespace engine
