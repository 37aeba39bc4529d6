#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/win/Owned.h"
#include "engine/testing/ChildProcess.h"
#include "launcher/HostFile_win.h"
#include "launcher/HostFolder.h"
#include "launcher/HostImage.h"

namespace launcher {

namespace {

using engine::TestsDirectory;

std::string ReadAll(const std::wstring& path) {
  // Shares reading only, so this open fails while another handle has write access. Reading a held
  // file therefore also shows that its holder does not keep such access.
  const win::Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return {};
  std::string bytes(GetFileSize(file.Get(), nullptr), '\0');
  DWORD read = 0;
  ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  return bytes;
}

// Replaces an existing file. The handle closes on return, so the file can be opened or deleted
// straight afterwards.
bool WriteFileText(const std::wstring& path, const std::string& text) {
  const win::Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!file) return false;
  DWORD written = 0;
  WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  return written == text.size();
}

std::wstring TempPath(const wchar_t* name) {
  wchar_t dir[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + name;
}

// The closing backslash is needed because the path is formed by plain joining of folder and name.
std::wstring TempFolder(const wchar_t* name) { return TempPath(name) + L"\\"; }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST(HostFile, CarriesTheBuiltHostByteForByte) {
  const std::string built = ReadAll(TestsDirectory() + L"..\\host\\program\\test-hooks\\岚澈_内嵌窗口.exe");
  // A missing program reads as an empty string; the size check stops the test there with a clear
  // cause.
  ASSERT_GT(built.size(), 1000u);
  EXPECT_EQ(CarriedHostImage(), built);
}

// Written into a folder of its own, checked, and held: nobody can write, replace or delete
// the file while the run holds it; the folder goes with Remove.
TEST(HostFile, IsWrittenNewCheckedAndHeldUntilRemoved) {
  const std::wstring folder = TempFolder(L"lanche-host-file-test");
  // 70,002 bytes, more than 64 KiB, so the comparison below also covers an image beyond that size.
  const std::string image = "MZ" + std::string(70000, 'h');
  HostFile file;
  ASSERT_TRUE(file.Write(folder, L"岚澈_内嵌窗口.exe", image));
  EXPECT_EQ(file.Path(), folder + L"岚澈_内嵌窗口.exe");
  EXPECT_EQ(ReadAll(file.Path()), image);
  // This call shares everything, so the refusal comes from the sharing mode of the handle that
  // HostFile holds.
  EXPECT_EQ(CreateFileW(file.Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  // Deleting and renaming both need delete access, which the holder does not share.
  EXPECT_FALSE(DeleteFileW(file.Path().c_str()));
  EXPECT_FALSE(MoveFileW(file.Path().c_str(), (folder + L"other.exe").c_str()));
  EXPECT_TRUE(file.IsThisFile(file.Path()));

  // The same bytes in another file are not this file.
  const std::wstring copy = TempPath(L"lanche-host-file-copy.exe");
  ASSERT_TRUE(WriteFileText(copy, image));
  EXPECT_FALSE(file.IsThisFile(copy));
  DeleteFileW(copy.c_str());

  // The folder is new and the image is not empty, so what remains to refuse the call is the file
  // already held. Remove below still takes away the first one.
  EXPECT_FALSE(file.Write(TempFolder(L"lanche-host-file-second"), L"x.exe", image)) << "written once";
  EXPECT_TRUE(file.Remove());
  EXPECT_FALSE(Exists(folder));
  EXPECT_FALSE(file.Written());
}

// A folder (or anything) already under the name is never used, whatever it holds.
TEST(HostFile, NeverUsesAFolderThatIsThereAlready) {
  const std::wstring folder = TempFolder(L"lanche-host-file-taken");
  // The result is not checked, as a folder left from before serves just as well; the planted file
  // below proves it usable.
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring planted = folder + L"岚澈_内嵌窗口.exe";
  ASSERT_TRUE(WriteFileText(planted, "someone else's program"));
  HostFile file;
  EXPECT_FALSE(file.Write(folder, L"岚澈_内嵌窗口.exe", "MZ the host"));
  EXPECT_FALSE(file.Written());
  EXPECT_EQ(ReadAll(planted), "someone else's program");
  DeleteFileW(planted.c_str());
  RemoveDirectoryW(folder.c_str());

  // The parent folder is missing too, and Write does not create it.
  EXPECT_FALSE(file.Write(TempFolder(L"no-such-folder\\lanche"), L"host.exe", "MZ the host"));
  EXPECT_FALSE(file.Write(TempFolder(L"lanche-host-file-empty"), L"host.exe", ""));
  // Refusing an empty image must not leave an empty folder behind.
  EXPECT_FALSE(Exists(TempFolder(L"lanche-host-file-empty")));
}

// At start the folders a crashed run left go; a run still going, a process started from a
// folder, a folder of another naming or holding more than the host file stay.
TEST(HostFile, AtStartOnlyTheFoldersOfCrashedRunsGo) {
  const std::wstring temp = TempPath(L"");
  const std::wstring name = L"岚澈_内嵌窗口.exe";
  const std::string image = "MZ" + std::string(5000, 'h');
  const auto folderOf = [&](std::uint64_t bits) { return temp + RunFolderName(bits) + L"\\"; };
  const std::wstring crashed = folderOf(0x7e57000000000001ull), live = folderOf(0x7e57000000000002ull),
                     extra = folderOf(0x7e57000000000003ull), running = folderOf(0x7e57000000000004ull),
                     empty = folderOf(0x7e57000000000005ull), foreign = TempFolder(L"lanche-7e57-foreign");
  // A run that ended without removing its folder: the file is no longer held.
  for (const std::wstring& folder : {crashed, extra, foreign}) HostFile().Write(folder, name, image);
  ASSERT_TRUE(Exists(crashed + name));
  ASSERT_TRUE(WriteFileText(extra + L"notes.txt", "kept"));
  ASSERT_TRUE(CreateDirectoryW(empty.c_str(), nullptr));
  HostFile stillRunning;
  ASSERT_TRUE(stillRunning.Write(live, name, image));
  // The real host program, started from a folder of its own.
  const std::string host = ReadAll(TestsDirectory() + L"..\\host\\program\\test-hooks\\岚澈_内嵌窗口.exe");
  ASSERT_TRUE(CreateDirectoryW(running.c_str(), nullptr));
  ASSERT_TRUE(WriteFileText(running + name, host));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::wstring commandLine = L"\"" + running + name + L"\"";
  ASSERT_TRUE(CreateProcessW((running + name).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             running.c_str(), &startup, &started));
  const win::Handle process(started.hProcess), thread(started.hThread);

  // A folder made since the cutoff (a run started after this one) is never touched.
  RemoveStaleRunFolders(temp, name, 0);
  EXPECT_TRUE(Exists(crashed + name));
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const std::uint64_t cutoff =
      (static_cast<std::uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime) + 10'000'000ull;  // now + 1 s

  RemoveStaleRunFolders(temp, name, cutoff);
  EXPECT_FALSE(Exists(crashed));
  EXPECT_FALSE(Exists(empty));
  EXPECT_TRUE(Exists(live + name));
  EXPECT_TRUE(Exists(extra + name));
  EXPECT_TRUE(Exists(foreign + name));
  EXPECT_TRUE(Exists(running + name));

  TerminateProcess(process.Get(), 0);
  WaitForSingleObject(process.Get(), 10000);
  RemoveStaleRunFolders(temp, name, cutoff);
  EXPECT_FALSE(Exists(running)) << "its process has ended";
  EXPECT_TRUE(Exists(live + name));
  EXPECT_TRUE(stillRunning.Remove());
  for (const std::wstring& folder : {extra, foreign}) {
    DeleteFileW((folder + name).c_str());
    DeleteFileW((folder + L"notes.txt").c_str());
    RemoveDirectoryW(folder.c_str());
  }
}

}  // namespace launcher
