/*
 * Writes the host image into a newly created private folder and keeps it open against change.
 * Write builds the descriptor with UserOnly, creates folder and file, fills it with WriteAll, then
 * reopens it and checks it with Holds. `held_` is set only when all of that succeeded, so it
 * doubles as the success flag. Remove undoes the work and also cleans up after a failed Write.
 */
#include "launcher/HostFile_win.h"

#include <vector>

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

}  // namespace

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
