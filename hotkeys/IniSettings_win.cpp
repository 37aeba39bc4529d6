#include "hotkeys/IniSettings_win.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>

#include "common/win/Owned.h"
#include "common/win/WideText.h"
#include "hotkeys/IniText.h"

namespace hotkeys {
namespace {

constexpr wchar_t kProgramFolder[] = L"岚澈造梦西游辅助";
constexpr char kHeader[] = "hotkeys";
constexpr char kEnd[] = "end";
constexpr char kVersion[] = "1";
constexpr int kMaxBindings = 4096;
// Far more than a settings file of a few hundred bindings needs.
constexpr DWORD kMaxFileBytes = 4 << 20;
constexpr int kMaxDamagedCopies = 999;

// Another program has the file open in a way that shuts us out (a virus scanner, a backup
// or synchronising tool, an editor): it will let go.
bool InUse(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

std::optional<int> Number(const std::optional<std::string>& text) {
  if (!text || text->empty() || text->size() > 6) return std::nullopt;
  for (char c : *text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(*text);
}

std::string SectionOf(int index) { return "binding" + std::to_string(index); }

// What tells the file as it was from the same file written over in place.
struct FileState {
  FILETIME written{};
  DWORD sizeHigh = 0;
  DWORD sizeLow = 0;
  bool operator==(const FileState& o) const {
    return CompareFileTime(&written, &o.written) == 0 && sizeHigh == o.sizeHigh && sizeLow == o.sizeLow;
  }
};

std::optional<FileState> StateOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return std::nullopt;
  return FileState{info.ftLastWriteTime, info.nFileSizeHigh, info.nFileSizeLow};
}

// The bindings of a whole file's text; nothing when it makes no sense.
std::optional<std::vector<Binding>> Parse(std::string_view bytes) {
  const IniText ini(IniFileText(bytes));
  const std::optional<int> count = Number(ini.Value(kHeader, "count"));
  if (ini.Value(kHeader, "version") != kVersion || !count || *count > kMaxBindings) return std::nullopt;
  std::vector<Binding> bindings;
  for (int i = 1; i <= *count; ++i) {
    const std::string section = SectionOf(i);
    const std::optional<std::string> command = ini.Value(section, "command");
    const std::optional<int> occurrence = Number(ini.Value(section, "occurrence"));
    const std::optional<std::string> keys = ini.Value(section, "keys");
    const std::optional<KeyCombination> parsed = keys ? ParseKeyText(*keys) : std::nullopt;
    if (!command || command->empty() || !occurrence || !parsed) return std::nullopt;
    bindings.push_back({{*command, *occurrence}, *parsed});
  }
  // The end mark repeats the count: a file cut short has lost it.
  if (Number(ini.Value(kEnd, "count")) != count) return std::nullopt;
  return bindings;
}

bool Write(const std::wstring& path, const std::wstring& section, const wchar_t* key, const std::wstring& value) {
  return WritePrivateProfileStringW(section.c_str(), key, value.c_str(), path.c_str()) != FALSE;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

struct IniSettings::Attempt {
  enum class Outcome { Done, InUse, Changed };
  Outcome outcome = Outcome::Done;
  StoredBindings stored;
};

IniSettings::IniSettings(std::wstring folder) : folder_(std::move(folder)) {}

std::wstring IniSettings::ProgramFolder() {
  wchar_t appData[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)) || !appData[0]) return {};
  return std::wstring(appData) + L"\\" + kProgramFolder;
}

std::wstring IniSettings::DamagedName(int n) {
  return std::wstring(kDamagedName) + (n > 1 ? L"." + std::to_wstring(n) : std::wstring()) + kExtension;
}

void IniSettings::WaitBeforeRetry() {
  if (beforeRetry) {
    beforeRetry();
  } else {
    Sleep(kRetryWaitMs);
  }
}

IniSettings::Attempt IniSettings::ReadOnce() {
  using Outcome = Attempt::Outcome;
  using State = StoredBindings::State;
  // Writing is shared too, so that an editor holding the file open does not shut us out; a
  // change while reading is seen below and read again.
  win::Handle file(CreateFileW(path().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    if (InUse(error)) return {Outcome::InUse, {}};
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {Outcome::Done, {}};
    return {Outcome::Done, {State::Damaged, {}, {}}};
  }
  const std::optional<FileState> before = StateOf(file.Get());
  if (betweenReads) std::exchange(betweenReads, nullptr)();
  if (!before || before->sizeHigh != 0 || before->sizeLow > kMaxFileBytes) return {Outcome::Done, {State::Damaged, {}, {}}};
  std::string bytes(before->sizeLow, '\0');
  DWORD read = 0;
  if (!bytes.empty() && !ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    if (InUse(GetLastError())) return {Outcome::InUse, {}};  // a part of it locked
    return {Outcome::Done, {State::Damaged, {}, {}}};
  }
  bytes.resize(read);
  if (StateOf(file.Get()) != before) return {Outcome::Changed, {}};
  std::optional<std::vector<Binding>> bindings = Parse(bytes);
  if (!bindings) return {Outcome::Done, {State::Damaged, {}, {}}};
  return {Outcome::Done, {State::Read, std::move(*bindings), {}}};
}

StoredBindings IniSettings::Load(bool patient) {
  if (folder_.empty()) return {};
  Attempt attempt;
  for (int tries = patient ? kTries : 1;;) {
    attempt = ReadOnce();
    if (attempt.outcome == Attempt::Outcome::Done || --tries == 0) break;
    WaitBeforeRetry();
  }
  // Held all along, or changing at every look: it is busy, not damaged.
  if (attempt.outcome != Attempt::Outcome::Done) return {StoredBindings::State::InUse, {}, {}};
  StoredBindings stored = std::move(attempt.stored);
  if (stored.state != StoredBindings::State::Damaged) return stored;
  // Kept for the player to look at; the next save writes a new file in its place.
  keepUnkept_ = !KeepAside(stored.keptAs);
  return stored;
}

bool IniSettings::KeepAside(std::string& keptAs) {
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    const std::wstring name = DamagedName(n);
    const std::wstring kept = folder_ + L"\\" + name;
    if (Exists(kept)) continue;  // an earlier damaged file: never written over
    // Without replacing: a name taken since the look above fails the move rather than lose that copy.
    if (!MoveFileExW(path().c_str(), kept.c_str(), 0) && !CopyFileW(path().c_str(), kept.c_str(), TRUE)) return false;
    keptAs = win::Narrow(name);
    return true;
  }
  return false;
}

SaveResult IniSettings::Save(const std::vector<Binding>& bindings) {
  if (folder_.empty()) return SaveResult::NoFolder;
  if (keepUnkept_) {
    // Whatever kept the damaged file from being moved aside may have gone since.
    std::string keptAs;
    if (Exists(path()) && !KeepAside(keptAs)) return SaveResult::FolderUnwritable;
    keepUnkept_ = false;
  }
  CreateDirectoryW(folder_.c_str(), nullptr);
  const std::wstring fresh = path() + L".new";
  {
    // A UTF-16 file from the start: the profile functions then write every caption as it is.
    win::Handle file(CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return InUse(GetLastError()) ? SaveResult::FileInUse : SaveResult::FolderUnwritable;
    const unsigned char bom[] = {0xFF, 0xFE};
    DWORD written = 0;
    if (!WriteFile(file.Get(), bom, sizeof bom, &written, nullptr) || written != sizeof bom) {
      file.Reset();
      DeleteFileW(fresh.c_str());
      return SaveResult::FolderUnwritable;
    }
  }
  const std::wstring count = std::to_wstring(bindings.size());
  bool ok = Write(fresh, win::Widen(kHeader), L"version", win::Widen(kVersion)) && Write(fresh, win::Widen(kHeader), L"count", count);
  for (std::size_t i = 0; ok && i < bindings.size(); ++i) {
    const std::wstring section = win::Widen(SectionOf(static_cast<int>(i) + 1));
    // Quoted: the profile functions would cut the blank that ends "刷新游戏 ".
    ok = Write(fresh, section, L"command", L"\"" + win::Widen(bindings[i].command.path) + L"\"") &&
         Write(fresh, section, L"occurrence", std::to_wstring(bindings[i].command.occurrence)) &&
         Write(fresh, section, L"keys", win::Widen(KeyText(bindings[i].keys)));
  }
  ok = ok && Write(fresh, win::Widen(kEnd), L"count", count);
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, fresh.c_str());  // nothing left in a cache
  if (ok) {
    win::Handle file(CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ok = file && FlushFileBuffers(file.Get());
  }
  SaveResult result = ok ? SaveResult::Saved : SaveResult::FolderUnwritable;
  for (int tries = kTries; result == SaveResult::Saved;) {
    if (MoveFileExW(fresh.c_str(), path().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) break;
    const DWORD error = GetLastError();
    // The system refuses to replace a file that is open as a plain "access denied".
    const DWORD attributes = GetFileAttributesW(path().c_str());
    const bool inUse = InUse(error) || (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
                                        !(attributes & FILE_ATTRIBUTE_READONLY));
    if (!inUse) {
      result = SaveResult::FolderUnwritable;
    } else if (--tries == 0) {
      result = SaveResult::FileInUse;
    } else {
      WaitBeforeRetry();
    }
  }
  if (result != SaveResult::Saved) DeleteFileW(fresh.c_str());
  return result;
}

}  // namespace hotkeys
