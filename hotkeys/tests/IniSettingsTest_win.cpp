/*
 * These tests run IniSettings against real files in a temporary folder. Most save a list of
 * bindings, then rewrite, lock or replace the file and check both what Load reports and which
 * bytes are left on disk. The fixture clears the folder before and after each test and creates
 * only its parent, so the first Save has to make the folder itself. The beforeRetry and
 * betweenReads hooks let a test act in the middle of a Load or Save without a second thread.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "common/win/Owned.h"
#include "common/win/WideText.h"
#include "hotkeys/IniSettings_win.h"

namespace hotkeys {
namespace {

// A folder of its own in the temporary folder, removed with everything in it.
class IniSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW returns a path ending in a backslash, so the name is appended directly. The
    // process id keeps test processes running at the same time apart.
    root_ = std::wstring(temp) + L"lanche-hotkeys-" + std::to_wstring(GetCurrentProcessId());
    folder_ = root_ + L"\\岚澈造梦西游辅助";
    RemoveAll();  // left by an earlier run that stopped half-way under the same process id
    CreateDirectoryW(root_.c_str(), nullptr);
  }
  void TearDown() override { RemoveAll(); }
  // Files go first because RemoveDirectoryW removes only empty folders. Results are ignored: on a
  // first run nothing is there to delete.
  void RemoveAll() const {
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      // The pattern also yields "." and "..", on which DeleteFileW simply fails. The body runs
      // before FindNextFileW because FindFirstFileW has already filled in the first entry.
      do DeleteFileW((folder_ + L"\\" + found.cFileName).c_str());
      while (FindNextFileW(find, &found));
      // Closed before the folder is removed, since an open search can keep the directory in use.
      FindClose(find);
    }
    RemoveDirectoryW(folder_.c_str());
    // One test puts a plain file at this path. RemoveDirectoryW fails on a file and DeleteFileW on
    // a folder, so both are tried.
    DeleteFileW(folder_.c_str());
    RemoveDirectoryW(root_.c_str());
  }
  // Returns an empty string both for an empty file and for one that cannot be opened, so
  // comparisons need an expected value that is not empty to prove anything.
  std::string FileBytes(const std::wstring& path) const {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
  }
  void WriteBytes(const std::wstring& path, const std::string& bytes) const {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  bool Exists(const std::wstring& path) const { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

  std::wstring root_;
  std::wstring folder_;
  // Values that careless quoting or parsing would lose: a trailing blank, a backslash and square
  // brackets inside captions, a number other than zero beside a caption, and a key without
  // modifiers.
  const std::vector<Binding> bindings_{
      {{"辅助管理 > 刷新游戏 "}, {kControl, '1'}},  // the trailing blank is the caption's
      {{"宠物修改 > 宠物 > 打不开背包恢复", 7}, {kControl | kShift, kF12}},
      {{"物品修改 > 合成 > 牛魔\\转轮时装 > 使用帮助"}, {0, kNumpad0 + 3}},
      {{"综合修改 > 攻击秒杀[进入副本修改]"}, {kAlt, kUp}},
  };
};

TEST_F(IniSettingsTest, RoundTripInAFolderMadeAtTheFirstSave) {
  IniSettings settings(folder_);
  EXPECT_EQ(settings.Load().state, StoredBindings::State::Missing);
  ASSERT_TRUE(settings.Save(bindings_) == SaveResult::Saved);
  EXPECT_FALSE(Exists(settings.path() + L".new"));
  // A fresh object, so the bindings can only have come from the disk.
  StoredBindings stored = IniSettings(folder_).Load();
  EXPECT_EQ(stored.state, StoredBindings::State::Read);
  EXPECT_EQ(stored.bindings, bindings_);

  // Saving no bindings still writes a file: the state must be Read with an empty list, not
  // Missing.
  ASSERT_TRUE(settings.Save({}) == SaveResult::Saved);
  stored = settings.Load();
  EXPECT_EQ(stored.state, StoredBindings::State::Read);
  EXPECT_TRUE(stored.bindings.empty());
  EXPECT_NE(IniSettings::ProgramFolder().find(L"\\岚澈造梦西游辅助"), std::wstring::npos);
}

TEST_F(IniSettingsTest, ABrokenOrTruncatedFileStartsEmptyAndEveryOneIsKeptUnderANameOfItsOwn) {
  IniSettings settings(folder_);
  ASSERT_TRUE(settings.Save(bindings_) == SaveResult::Saved);
  const std::string whole = FileBytes(settings.path());
  // The first cut rounds down to an even length so that no UTF-16 unit is split: 500 bytes give
  // 333, then 332. The garbage entry needs its explicit length because it begins with a zero byte.
  // The last entry is complete in form, yet is expected to be rejected whole because of its one
  // binding.
  const std::string cuts[] = {
      whole.substr(0, whole.size() * 2 / 3 & ~std::size_t{1}),  // cut short in UTF-16
      "\xFF\xFE",                                               // no header
      std::string("\x00\x01garbage\x7F\xFE", 12),
      "[hotkeys]\r\nversion=2\r\ncount=0\r\n[end]\r\ncount=0\r\n",  // a later format
      "[hotkeys]\r\nversion=1\r\ncount=1\r\n[binding1]\r\ncommand=a\r\noccurrence=0\r\nkeys=Ctrl+Esc\r\n"
      "[end]\r\ncount=1\r\n",
  };
  EXPECT_EQ(IniSettings::DamagedName(1), L"hotkeys.damaged.ini");
  EXPECT_EQ(IniSettings::DamagedName(2), L"hotkeys.damaged.2.ini");
  for (std::size_t n = 0; n < std::size(cuts); ++n) {
    WriteBytes(settings.path(), cuts[n]);
    const StoredBindings stored = settings.Load();
    EXPECT_EQ(stored.state, StoredBindings::State::Damaged);
    EXPECT_TRUE(stored.bindings.empty());
    // The loop counts from 0 and the kept names from 1, so the first file becomes
    // hotkeys.damaged.ini and the second hotkeys.damaged.2.ini.
    const std::wstring kept = IniSettings::DamagedName(static_cast<int>(n) + 1);
    EXPECT_EQ(stored.keptAs, win::Narrow(kept));
    ASSERT_TRUE(settings.Save({bindings_[0]}) == SaveResult::Saved);
    EXPECT_EQ(settings.Load().bindings, std::vector<Binding>{bindings_[0]});
    // Every damaged file so far, each as it was.
    for (std::size_t earlier = 0; earlier <= n; ++earlier)
      EXPECT_EQ(FileBytes(folder_ + L"\\" + IniSettings::DamagedName(static_cast<int>(earlier) + 1)), cuts[earlier]);
  }
}

TEST_F(IniSettingsTest, AFileHeldWithoutSharingIsWaitedForNeverCalledDamagedAndSavedOnceFree) {
  IniSettings settings(folder_);
  ASSERT_TRUE(settings.Save(bindings_) == SaveResult::Saved);
  const std::string whole = FileBytes(settings.path());
  // Another program holds it and shares it with nobody, for a moment: until the first retry.
  win::Handle held;
  // Share mode 0 makes every other open of the file fail until the handle is reset. The new handle
  // is opened before Reset drops the old one, so an earlier hold must already be released.
  auto hold = [&] {
    held.Reset(CreateFileW(settings.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
  };
  hold();
  int retries = 0;
  settings.beforeRetry = [&] {
    ++retries;
    held.Reset();
  };
  StoredBindings stored = settings.Load();
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(stored.state, StoredBindings::State::Read);
  EXPECT_EQ(stored.bindings, bindings_);
  // The hook set above is still in place, so the save's first retry frees the file and brings the
  // count to 2.
  hold();
  EXPECT_TRUE(settings.Save({bindings_[1]}) == SaveResult::Saved);  // waited for too
  EXPECT_EQ(retries, 2);
  EXPECT_EQ(settings.Load().bindings, std::vector<Binding>{bindings_[1]});

  // Held through every try: in use, left as it is, and a save waits for it to be free.
  const std::string one = FileBytes(settings.path());
  hold();
  retries = 0;
  // This hook only counts and never releases the file. The first try is not a retry, hence kTries
  // - 1 calls.
  settings.beforeRetry = [&] { ++retries; };
  stored = settings.Load();
  EXPECT_EQ(retries, IniSettings::kTries - 1);
  EXPECT_EQ(stored.state, StoredBindings::State::InUse);
  EXPECT_TRUE(stored.bindings.empty());
  EXPECT_EQ(settings.Load(/*patient=*/false).state, StoredBindings::State::InUse);
  EXPECT_EQ(retries, IniSettings::kTries - 1);  // one look, no wait
  EXPECT_TRUE(settings.Save(bindings_) == SaveResult::FileInUse);
  held.Reset();
  EXPECT_EQ(FileBytes(settings.path()), one);
  EXPECT_FALSE(Exists(folder_ + L"\\" + IniSettings::DamagedName(1)));
  EXPECT_FALSE(Exists(settings.path() + L".new"));
  EXPECT_TRUE(settings.Save(bindings_) == SaveResult::Saved);
  EXPECT_EQ(settings.Load().bindings, bindings_);
}

TEST_F(IniSettingsTest, AReaderSeesOneWholeFileWhileAnotherRunReplacesIt) {
  IniSettings writer(folder_);
  ASSERT_TRUE(writer.Save(bindings_) == SaveResult::Saved);
  IniSettings reader(folder_);
  const std::vector<Binding> fewer{bindings_[3]};
  writer.beforeRetry = [] {};
  // Starts as a result that the check below does not accept, so the test also fails if the hook
  // never runs.
  SaveResult replaced = SaveResult::NoFolder;
  // Where the system lets a file open for reading be replaced, the reader keeps the old one;
  // where it does not, the other run's save finds it in use.
  reader.betweenReads = [&] { replaced = writer.Save(fewer); };
  const StoredBindings stored = reader.Load();
  EXPECT_EQ(stored.state, StoredBindings::State::Read);
  EXPECT_TRUE(replaced == SaveResult::Saved || replaced == SaveResult::FileInUse);
  EXPECT_EQ(stored.bindings, bindings_);
  EXPECT_EQ(IniSettings(folder_).Load().bindings, replaced == SaveResult::Saved ? fewer : bindings_);
}

TEST_F(IniSettingsTest, AFileAnEditorSavedBackAsUtf8IsReadAsUtf8AndWrittenAsUtf16Again) {
  IniSettings settings(folder_);
  ASSERT_TRUE(settings.Save(bindings_) == SaveResult::Saved);
  const std::string utf16 = FileBytes(settings.path());
  ASSERT_TRUE(utf16.starts_with("\xFF\xFE"));
  // Leaves out the two-byte mark and halves the rest: 102 bytes give 50 units. The assertion above
  // also keeps the subtraction from wrapping on an empty file.
  std::wstring wide((utf16.size() - 2) / 2, L'\0');
  std::memcpy(wide.data(), utf16.data() + 2, wide.size() * 2);
  const std::string utf8 = win::Narrow(wide);
  std::string lines;  // the line ends an editor of another system may leave
  for (char c : utf8)
    if (c != '\r') lines += c;
  // With a mark, without one, and without one but with bare line feeds.
  for (const std::string& saved : {"\xEF\xBB\xBF" + utf8, utf8, lines}) {
    WriteBytes(settings.path(), saved);
    const StoredBindings stored = settings.Load();
    EXPECT_EQ(stored.state, StoredBindings::State::Read);
    EXPECT_EQ(stored.bindings, bindings_);
    ASSERT_TRUE(settings.Save(stored.bindings) == SaveResult::Saved);
    EXPECT_EQ(FileBytes(settings.path()), utf16);
  }
}

TEST_F(IniSettingsTest, WithoutAFolderNothingIsReadOrWritten) {
  // An empty folder joined to the file name would point at the root of the current drive. A file
  // may already be there, so its presence is compared before and after.
  const bool rootFileBefore = Exists(L"\\hotkeys.ini");
  IniSettings settings(L"");
  EXPECT_EQ(settings.path(), L"");
  EXPECT_EQ(settings.Load().state, StoredBindings::State::Missing);
  EXPECT_TRUE(settings.Save(bindings_) == SaveResult::NoFolder);
  EXPECT_EQ(Exists(L"\\hotkeys.ini"), rootFileBefore);
}

TEST_F(IniSettingsTest, AFolderThatCannotBeMadeFailsTheSaveAndLeavesNothing) {
  // With a file occupying the name, the folder cannot be created; Load must then report Missing
  // rather than Damaged.
  WriteBytes(folder_, "a file where the folder should be");
  IniSettings settings(folder_);
  EXPECT_TRUE(settings.Save(bindings_) == SaveResult::FolderUnwritable);
  EXPECT_EQ(settings.Load().state, StoredBindings::State::Missing);
}

}  // namespace
}  // namespace hotkeys
