#include <gtest/gtest.h>

#include "launcher/HostFolder.h"

namespace launcher {

namespace {

TEST(HostFolderTest, TheTemporaryFolderIsUsedButNeverADriveRootOrNothing) {
  // An empty `used` means refusal. Drive and share roots are refused with or without a closing
  // backslash; an accepted folder gains one if it lacks it.
  const struct {
    const wchar_t* reported;
    const wchar_t* used;
  } cases[] = {
      {L"C:\\Users\\p\\AppData\\Local\\Temp\\", L"C:\\Users\\p\\AppData\\Local\\Temp\\"},
      {L"C:\\Temp", L"C:\\Temp\\"},
      {L"\\\\server\\share\\temp\\", L"\\\\server\\share\\temp\\"},
      {L"", L""},
      {L"C:\\", L""},
      {L"C:", L""},
      {L"\\", L""},
      {L"\\\\server\\share\\", L""},
      {L"\\\\server\\share", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(UsableTempFolder(c.reported), c.used);
}

// Only folders of this program's own naming are ever taken for a crashed run's.
TEST(HostFolderTest, OnlyOurOwnFolderNamesAreRunFolders) {
  EXPECT_TRUE(IsRunFolderName(RunFolderName(0x0123456789abcdefull)));
  EXPECT_TRUE(IsRunFolderName(RunFolderName(0)));
  for (const wchar_t* other : {L"lanche-", L"lanche-0123456789abcde", L"lanche-0123456789abcdef0", L"lanche-0123456789ABCDEF",
                               L"lanche-0123456789abcdeg", L"Lanche-0123456789abcdef", L"xlanche-0123456789abcde",
                               L"lanche-host-file-test", L""})
    EXPECT_FALSE(IsRunFolderName(other)) << std::wstring(other).size();
}

TEST(HostFolderTest, TheRunFolderNameCarriesAllItsRandomBits) {
  EXPECT_EQ(RunFolderName(0x0123456789abcdefull), L"lanche-0123456789abcdef");
  EXPECT_EQ(RunFolderName(0), L"lanche-0000000000000000");
  EXPECT_NE(RunFolderName(1ull << 63), RunFolderName(1));
}

}  // namespace

}  // namespace launcher
