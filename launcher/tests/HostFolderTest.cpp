/*
 * Checks, with fixed inputs, which reported temporary folders are accepted and that a run's folder
 * name spells its 64-bit number as sixteen hex digits.
 */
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

TEST(HostFolderTest, TheRunFolderNameCarriesAllItsRandomBits) {
  EXPECT_EQ(RunFolderName(0x0123456789abcdefull), L"lanche-0123456789abcdef");
  EXPECT_EQ(RunFolderName(0), L"lanche-0000000000000000");
  EXPECT_NE(RunFolderName(1ull << 63), RunFolderName(1));
}

}  // namespace

}  // namespace launcher
