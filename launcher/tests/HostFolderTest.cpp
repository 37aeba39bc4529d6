#include <gtest/gtest.h>

#include "launcher/HostFolder.h"

namespace launcher {

namespace {

TEST(HostFolderTest, TheTemporaryFolderIsUsedButNeverADriveRootOrNothing) {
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

TEST(HostFolderTest, ThePartialFileNameDiffersFromTheFinalOne) {
  EXPECT_EQ(PartialHostFileName(L"岚澈_内嵌窗口.exe", 42), L"岚澈_内嵌窗口.exe.42.part");
}

}  // namespace

}  // namespace launcher
