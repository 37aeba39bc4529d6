#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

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
    root_ = std::wstring(temp) + L"lanche-hotkeys-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(root_.c_str(), nullptr);
    folder_ = root_ + L"\\岚澈造梦西游辅助";
  }
  void TearDown() override {
    for (const wchar_t* name : {L"hotkeys.ini", L"hotkeys.ini.new", L"hotkeys.damaged.ini"})
      DeleteFileW((folder_ + L"\\" + name).c_str());
    RemoveDirectoryW(folder_.c_str());
    DeleteFileW(folder_.c_str());
    RemoveDirectoryW(root_.c_str());
  }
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
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  bool Exists(const std::wstring& path) const { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

  std::wstring root_;
  std::wstring folder_;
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
  ASSERT_TRUE(settings.Save(bindings_));
  EXPECT_FALSE(Exists(settings.path() + L".new"));
  StoredBindings stored = IniSettings(folder_).Load();
  EXPECT_EQ(stored.state, StoredBindings::State::Read);
  EXPECT_EQ(stored.bindings, bindings_);

  ASSERT_TRUE(settings.Save({}));
  stored = settings.Load();
  EXPECT_EQ(stored.state, StoredBindings::State::Read);
  EXPECT_TRUE(stored.bindings.empty());
  EXPECT_NE(IniSettings::ProgramFolder().find(L"\\岚澈造梦西游辅助"), std::wstring::npos);
}

TEST_F(IniSettingsTest, ABrokenOrTruncatedFileStartsEmptyAndIsKeptBesideTheNextOne) {
  IniSettings settings(folder_);
  ASSERT_TRUE(settings.Save(bindings_));
  const std::string whole = FileBytes(settings.path());
  const std::string cuts[] = {
      whole.substr(0, whole.size() * 2 / 3 & ~std::size_t{1}),  // cut short in UTF-16
      "\xFF\xFE",                                               // no header
      std::string("\x00\x01garbage\x7F\xFE", 12),
      "[hotkeys]\r\nversion=2\r\ncount=0\r\n[end]\r\ncount=0\r\n",  // a later format
      "[hotkeys]\r\nversion=1\r\ncount=1\r\n[binding1]\r\ncommand=a\r\noccurrence=0\r\nkeys=Ctrl+Esc\r\n"
      "[end]\r\ncount=1\r\n",
  };
  for (const std::string& cut : cuts) {
    WriteBytes(settings.path(), cut);
    const StoredBindings stored = settings.Load();
    EXPECT_EQ(stored.state, StoredBindings::State::Damaged);
    EXPECT_TRUE(stored.bindings.empty());
    EXPECT_EQ(stored.keptAs, "hotkeys.damaged.ini");
    EXPECT_EQ(FileBytes(folder_ + L"\\hotkeys.damaged.ini"), cut);
    ASSERT_TRUE(settings.Save({bindings_[0]}));
    EXPECT_EQ(FileBytes(folder_ + L"\\hotkeys.damaged.ini"), cut);
    EXPECT_EQ(settings.Load().bindings, std::vector<Binding>{bindings_[0]});
  }
}

TEST_F(IniSettingsTest, AFileThatCannotBeReadOrKeptAsideIsNotWrittenOver) {
  IniSettings settings(folder_);
  ASSERT_TRUE(settings.Save(bindings_));
  const std::string whole = FileBytes(settings.path());
  // Held by another program that shares it with nobody: it can be neither read nor moved.
  HANDLE held = CreateFileW(settings.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const StoredBindings stored = settings.Load();
  EXPECT_EQ(stored.state, StoredBindings::State::Damaged);
  EXPECT_TRUE(stored.bindings.empty());
  EXPECT_EQ(stored.keptAs, "");
  CloseHandle(held);
  EXPECT_FALSE(settings.Save({bindings_[0]}));
  EXPECT_EQ(FileBytes(settings.path()), whole);
  EXPECT_FALSE(Exists(folder_ + L"\\hotkeys.damaged.ini"));
}

TEST_F(IniSettingsTest, AReaderSeesOneWholeFileWhileAnotherRunReplacesIt) {
  IniSettings writer(folder_);
  ASSERT_TRUE(writer.Save(bindings_));
  IniSettings reader(folder_);
  const std::vector<Binding> fewer{bindings_[3]};
  reader.betweenReads = [&] { ASSERT_TRUE(writer.Save(fewer)); };
  const StoredBindings stored = reader.Load();
  EXPECT_EQ(stored.state, StoredBindings::State::Read);
  EXPECT_EQ(stored.bindings, fewer);
}

TEST_F(IniSettingsTest, AFolderThatCannotBeMadeFailsTheSaveAndLeavesNothing) {
  WriteBytes(folder_, "a file where the folder should be");
  IniSettings settings(folder_);
  EXPECT_FALSE(settings.Save(bindings_));
  EXPECT_EQ(settings.Load().state, StoredBindings::State::Missing);
}

}  // namespace
}  // namespace hotkeys
