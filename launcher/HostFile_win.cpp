#include "launcher/HostFile_win.h"

#include <aclapi.h>

#include <vector>

#include "common/win/WideText.h"
#include "launcher/HostFolder.h"
#include "launcher/HostLookup_win.h"

namespace launcher {

namespace {

// A security descriptor whose one entry gives the current user full access, inherited by
// what the folder holds; nothing is inherited from the folder above.
class UserOnly {
 public:
  bool Make() {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return false;
    const win::Handle token(rawToken);
    DWORD size = 0;
    // Called without a buffer, this fails but reports the size needed; the second call then fills
    // a buffer of that size.
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return false;
    user_.resize(size);
    if (!GetTokenInformation(token.Get(), TokenUser, user_.data(), size, &size)) return false;
    PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
    const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
    acl_.resize(aclSize);
    PACL acl = reinterpret_cast<PACL>(acl_.data());
    // The entry copies the SID into `acl_`. The protected flag at the end is what keeps
    // inheritable entries of the parent folder out.
    return InitializeAcl(acl, aclSize, ACL_REVISION) &&
           AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, FILE_ALL_ACCESS, sid) &&
           InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
           SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
           SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
  }
  // The result points to `descriptor_`, which points into `acl_`, so this object must stay alive
  // and in place while the attributes are in use.
  SECURITY_ATTRIBUTES* Attributes() {
    attributes_ = {sizeof attributes_, &descriptor_, FALSE};
    return &attributes_;
  }

 private:
  std::vector<unsigned char> user_;
  std::vector<unsigned char> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // Capped at 1 MiB so the length fits a DWORD: 2.5 MiB goes out as 1, 1 and 0.5 when each write
    // is complete. A shorter write only advances by what was written.
    const DWORD chunk = static_cast<DWORD>(bytes.size() < (1u << 20) ? bytes.size() : (1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// True when the open file holds exactly `bytes` and is a plain file, not a link.
bool Holds(HANDLE file, std::string_view bytes) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return false;
  if (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (info.nFileSizeHigh != 0 || info.nFileSizeLow != bytes.size()) return false;
  std::vector<char> buffer(1u << 16);
  while (!bytes.empty()) {
    DWORD read = 0;
    if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) || read == 0) return false;
    if (read > bytes.size() || bytes.substr(0, read) != std::string_view(buffer.data(), read)) return false;
    bytes.remove_prefix(read);
  }
  // One more read must succeed with zero bytes, which proves the end of the file; the size check
  // alone was made before reading.
  DWORD more = 0;
  return ReadFile(file, buffer.data(), 1, &more, nullptr) && more == 0;
}

// One piece of this process's token (TokenUser, TokenOwner); empty when it cannot be had.
std::vector<unsigned char> TokenPart(TOKEN_INFORMATION_CLASS part) {
  HANDLE rawToken = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return {};
  const win::Handle token(rawToken);
  DWORD size = 0;
  GetTokenInformation(token.Get(), part, nullptr, 0, &size);
  std::vector<unsigned char> bytes(size);
  if (size == 0 || !GetTokenInformation(token.Get(), part, bytes.data(), size, &size)) return {};
  return bytes;
}

// A folder (not a link to one) whose owner is the user, or the owner this user's new
// folders are given (an elevated administrator's are owned by the administrators).
bool IsOwnedFolder(const std::wstring& folder, PSID user, PSID defaultOwner) {
  const win::Handle handle(CreateFileW(folder.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!handle || !GetFileInformationByHandle(handle.Get(), &info)) return false;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle.Get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &descriptor) != ERROR_SUCCESS)
    return false;
  const bool mine = owner != nullptr && (EqualSid(owner, user) || (defaultOwner != nullptr && EqualSid(owner, defaultOwner)));
  LocalFree(descriptor);
  return mine;
}

// True when the folder holds nothing but `fileName` (or nothing at all).
bool HoldsOnly(const std::wstring& folder, std::wstring_view fileName) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool only = true;
  do {
    const std::wstring_view name(found.cFileName);
    if (name == L"." || name == L"..") continue;
    if (name != fileName || (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) only = false;
  } while (only && FindNextFileW(search, &found));
  FindClose(search);
  return only;
}

// Whether a process named `fileName` runs from a file inside `folder`.
bool RunsFrom(const std::wstring& folder, std::wstring_view fileName) {
  for (const std::uint32_t id : ProcessesByName(win::Narrow(fileName))) {
    const win::Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    wchar_t path[MAX_PATH * 2] = {};
    DWORD length = static_cast<DWORD>(std::size(path));
    // A process that cannot be asked may be running from there: the folder stays.
    if (!process || !QueryFullProcessImageNameW(process.Get(), 0, path, &length)) return true;
    if (length >= folder.size() &&
        CompareStringOrdinal(path, static_cast<int>(folder.size()), folder.c_str(), static_cast<int>(folder.size()),
                             TRUE) == CSTR_EQUAL)
      return true;
  }
  return false;
}

}  // namespace

int RemoveStaleRunFolders(const std::wstring& directory, std::wstring_view fileName, std::uint64_t madeBefore) {
  if (directory.empty()) return 0;
  const std::vector<unsigned char> user = TokenPart(TokenUser);
  const std::vector<unsigned char> owner = TokenPart(TokenOwner);
  if (user.empty()) return 0;
  const PSID sid = reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
  const PSID defaultOwner = owner.empty() ? nullptr : reinterpret_cast<const TOKEN_OWNER*>(owner.data())->Owner;
  std::vector<std::wstring> folders;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((directory + L"lanche-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::uint64_t made =
        static_cast<std::uint64_t>(found.ftCreationTime.dwHighDateTime) << 32 | found.ftCreationTime.dwLowDateTime;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        IsRunFolderName(found.cFileName) && made < madeBefore)
      folders.push_back(directory + found.cFileName + L"\\");
  } while (FindNextFileW(search, &found));
  FindClose(search);

  int removed = 0;
  for (const std::wstring& folder : folders) {
    if (!IsOwnedFolder(folder, sid, defaultOwner) || !HoldsOnly(folder, fileName) || RunsFrom(folder, fileName)) continue;
    // A run still going holds its file open without leave to delete it: that fails here.
    const std::wstring file = folder + std::wstring(fileName);
    if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES && !DeleteFileW(file.c_str())) continue;
    if (RemoveDirectoryW(folder.c_str())) ++removed;
  }
  return removed;
}

bool HostFile::Write(const std::wstring& folder, std::wstring_view fileName, std::string_view image) {
  if (held_ || image.empty() || folder.empty()) return false;
  UserOnly userOnly;
  if (!userOnly.Make()) return false;
  // Fails when anything (a folder, a file, a link) is there already: nothing is reused.
  if (!CreateDirectoryW(folder.c_str(), userOnly.Attributes())) return false;
  // Set only once the folder has been created here, so that Remove cannot touch one that was there
  // before.
  folder_ = folder;
  path_ = folder + std::wstring(fileName);
  bool written = false;
  {
    // The inner block closes the writing handle. The reopening below shares for reading only and
    // would fail while a writer was still open.
    const win::Handle file(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
    written = file && WriteAll(file.Get(), image);
  }
  if (written) {
    // Read only, shared for reading only: the host can be started from it, nobody can
    // open it for writing or deleting while it is held.
    win::Handle file(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    // The file was closed for a moment, so its content is compared through the very handle that is
    // then kept.
    if (file && Holds(file.Get(), image)) held_ = std::move(file);
  }
  if (!held_) {
    Remove();
    return false;
  }
  return true;
}

bool HostFile::IsThisFile(const std::wstring& path) const {
  if (!held_ || path.empty()) return false;
  // Access 0 asks for attributes only, and full sharing avoids a clash with other openers. A link
  // is followed, so its target is what gets compared.
  const win::Handle other(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION mine{}, theirs{};
  if (!other || !GetFileInformationByHandle(held_.Get(), &mine) || !GetFileInformationByHandle(other.Get(), &theirs))
    return false;
  // Volume serial number and file index together identify a file, so another spelling of its path
  // or a hard link also matches.
  return mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber && mine.nFileIndexHigh == theirs.nFileIndexHigh &&
         mine.nFileIndexLow == theirs.nFileIndexLow;
}

bool HostFile::Remove() {
  if (folder_.empty()) return true;
  // The held handle does not share deletion, so it must go before DeleteFileW can succeed.
  held_.Reset();
  DeleteFileW(path_.c_str());
  RemoveDirectoryW(folder_.c_str());
  // If the folder is still there, both paths are kept so that a later call can try again, although
  // the file is no longer held.
  if (GetFileAttributesW(folder_.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  folder_.clear();
  path_.clear();
  return true;
}

}  // namespace launcher
