#include "hotkeys/IniSettings_win.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <optional>

#include "common/win/Owned.h"
#include "common/win/WideText.h"

namespace hotkeys {
namespace {

constexpr wchar_t kProgramFolder[] = L"岚澈造梦西游辅助";
constexpr wchar_t kHeader[] = L"hotkeys";
constexpr wchar_t kEnd[] = L"end";
constexpr wchar_t kVersion[] = L"1";
constexpr int kMaxBindings = 4096;
// A read that keeps meeting a new file gives up after this many tries.
constexpr int kReadTries = 5;

// What tells one file from the file that replaced it.
struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  FILETIME written{};
  DWORD sizeLow = 0;
  bool operator==(const FileIdentity& o) const {
    return volume == o.volume && indexHigh == o.indexHigh && indexLow == o.indexLow &&
           CompareFileTime(&written, &o.written) == 0 && sizeLow == o.sizeLow;
  }
};

enum class Opened { Missing, Unreadable, Open };

Opened Identify(const std::wstring& path, FileIdentity& identity) {
  win::Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Opened::Missing : Opened::Unreadable;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.Get(), &info)) return Opened::Unreadable;
  identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow, info.ftLastWriteTime,
              info.nFileSizeLow};
  return Opened::Open;
}

// A value, or nothing when the key is missing.
std::optional<std::wstring> Read(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
  constexpr wchar_t kAbsent[] = L"\x1";
  wchar_t buffer[2048];
  const DWORD n = GetPrivateProfileStringW(section, key, kAbsent, buffer, static_cast<DWORD>(std::size(buffer)),
                                           path.c_str());
  std::wstring value(buffer, n);
  if (value == kAbsent) return std::nullopt;
  return value;
}

std::optional<int> ReadNumber(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
  std::optional<std::wstring> text = Read(path, section, key);
  if (!text || text->empty() || text->size() > 6) return std::nullopt;
  for (wchar_t c : *text)
    if (c < L'0' || c > L'9') return std::nullopt;
  return std::stoi(*text);
}

std::wstring SectionOf(int index) { return L"binding" + std::to_wstring(index); }

bool Write(const std::wstring& path, const std::wstring& section, const wchar_t* key, const std::wstring& value) {
  return WritePrivateProfileStringW(section.c_str(), key, value.c_str(), path.c_str()) != FALSE;
}

}  // namespace

IniSettings::IniSettings(std::wstring folder) : folder_(std::move(folder)) {}

std::wstring IniSettings::ProgramFolder() {
  wchar_t appData[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)) || !appData[0]) return {};
  return std::wstring(appData) + L"\\" + kProgramFolder;
}

std::optional<StoredBindings> IniSettings::ReadOnce() {
  const std::wstring file = path();
  FileIdentity before;
  switch (Identify(file, before)) {
    case Opened::Missing: return StoredBindings{};
    case Opened::Unreadable: return StoredBindings{StoredBindings::State::Damaged, {}, {}};
    case Opened::Open: break;
  }
  StoredBindings stored{StoredBindings::State::Read, {}, {}};
  bool sound = Read(file, kHeader, L"version") == kVersion;
  const std::optional<int> count = ReadNumber(file, kHeader, L"count");
  if (betweenReads) std::exchange(betweenReads, nullptr)();
  sound = sound && count && *count <= kMaxBindings;
  for (int i = 1; sound && i <= *count; ++i) {
    const std::wstring section = SectionOf(i);
    const std::optional<std::wstring> command = Read(file, section.c_str(), L"command");
    const std::optional<int> occurrence = ReadNumber(file, section.c_str(), L"occurrence");
    const std::optional<std::wstring> keys = Read(file, section.c_str(), L"keys");
    const std::optional<KeyCombination> parsed = keys ? ParseKeyText(win::Narrow(*keys)) : std::nullopt;
    sound = command && !command->empty() && occurrence && parsed;
    if (sound) stored.bindings.push_back({{win::Narrow(*command), *occurrence}, *parsed});
  }
  // The end mark repeats the count: a file cut short has lost it.
  sound = sound && ReadNumber(file, kEnd, L"count") == count;
  FileIdentity after;
  if (Identify(file, after) != Opened::Open || !(after == before)) return std::nullopt;
  if (!sound) stored = {StoredBindings::State::Damaged, {}, {}};
  return stored;
}

StoredBindings IniSettings::Load() {
  std::optional<StoredBindings> stored;
  for (int attempt = 0; attempt < kReadTries && !stored; ++attempt) stored = ReadOnce();
  if (!stored) stored = StoredBindings{StoredBindings::State::Damaged, {}, {}};
  if (stored->state != StoredBindings::State::Damaged) return *stored;
  // Kept for the player to look at; the next save writes a new file in its place.
  const std::wstring kept = folder_ + L"\\" + kDamagedName;
  if (MoveFileExW(path().c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING) ||
      CopyFileW(path().c_str(), kept.c_str(), FALSE)) {
    stored->keptAs = win::Narrow(kDamagedName);
  } else {
    keepUnkept_ = true;
  }
  return *stored;
}

bool IniSettings::Save(const std::vector<Binding>& bindings) {
  if (keepUnkept_) return false;
  CreateDirectoryW(folder_.c_str(), nullptr);
  const std::wstring fresh = path() + L".new";
  {
    // A UTF-16 file from the start: the profile functions then write every caption as it is.
    win::Handle file(CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const unsigned char bom[] = {0xFF, 0xFE};
    DWORD written = 0;
    if (!WriteFile(file.Get(), bom, sizeof bom, &written, nullptr) || written != sizeof bom) {
      file.Reset();
      DeleteFileW(fresh.c_str());
      return false;
    }
  }
  const std::wstring count = std::to_wstring(bindings.size());
  bool ok = Write(fresh, kHeader, L"version", kVersion) && Write(fresh, kHeader, L"count", count);
  for (std::size_t i = 0; ok && i < bindings.size(); ++i) {
    const std::wstring section = SectionOf(static_cast<int>(i) + 1);
    // Quoted: the profile functions would cut the blank that ends "刷新游戏 ".
    ok = Write(fresh, section, L"command", L"\"" + win::Widen(bindings[i].command.path) + L"\"") &&
         Write(fresh, section, L"occurrence", std::to_wstring(bindings[i].command.occurrence)) &&
         Write(fresh, section, L"keys", win::Widen(KeyText(bindings[i].keys)));
  }
  ok = ok && Write(fresh, kEnd, L"count", count);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, fresh.c_str());  // nothing left in a cache
  if (ok) {
    win::Handle file(CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ok = file && FlushFileBuffers(file.Get());
  }
  ok = ok && MoveFileExW(fresh.c_str(), path().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(fresh.c_str());
  return ok;
}

}  // namespace hotkeys
