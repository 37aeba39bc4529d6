/*
 * Compares what WriteHostImage puts on disk with the built host program, and checks that it
 * reports failure when the target cannot be opened. The expected bytes come from a path relative
 * to the test program, so the build layout matters and the working directory does not.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "launcher/HostImage.h"

namespace launcher {

namespace {

std::wstring ExeDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path);
  // Keeps the last separator. Without one, npos + 1 wraps to 0 and the result is empty.
  return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

std::vector<char> ReadAll(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::vector<char> bytes(GetFileSize(file, nullptr));
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

std::wstring TempFile(const wchar_t* name) {
  wchar_t dir[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + name;
}

}  // namespace

TEST(WriteHostImage, WritesTheBuiltHostByteForByteOverAnyOldFile) {
  const std::vector<char> built = ReadAll(ExeDirectory() + L"..\\host\\program\\岚澈_内嵌窗口.exe");
  ASSERT_GT(built.size(), 1000u);

  const std::wstring path = TempFile(L"lanche_host_image_test.exe");
  {
    // An older, longer file: it must be replaced, not overwritten in part.
    HANDLE old = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(old, INVALID_HANDLE_VALUE);
    // 4096 bytes longer than the image, so a write that did not cut the old file short would leave
    // a tail of 'x' and fail the comparison.
    const std::string junk(built.size() + 4096, 'x');
    DWORD written = 0;
    WriteFile(old, junk.data(), static_cast<DWORD>(junk.size()), &written, nullptr);
    // Opened without sharing, so it must be closed before WriteHostImage can open the path.
    CloseHandle(old);
  }
  ASSERT_TRUE(WriteHostImage(path));
  EXPECT_EQ(ReadAll(path), built);
  DeleteFileW(path.c_str());
}

TEST(WriteHostImage, FailsWhereNoFileCanBeWritten) {
  EXPECT_FALSE(WriteHostImage(TempFile(L"no-such-folder\\lanche\\host.exe")));
  // Open without sharing, as a running host keeps its file.
  const std::wstring path = TempFile(L"lanche_host_image_busy.exe");
  HANDLE busy = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(busy, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteHostImage(path));
  // Kept open until after the check, since the open handle is what makes the write fail; closed
  // before the deletion, which it would block as well.
  CloseHandle(busy);
  DeleteFileW(path.c_str());
}

}  // namespace launcher
