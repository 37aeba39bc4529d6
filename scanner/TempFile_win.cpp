/*
 * The Windows side of the temporary file: it creates the file under a random name with access for
 * the current user alone, and moves data at explicit offsets. Create first settles the folder,
 * then builds the security attributes, then tries names until one is new. The open handle is the
 * file's whole lifetime, because closing it deletes the file.
 */
#include "scanner/TempFile.h"

#include <windows.h>

#include <algorithm>
#include <random>
#include <vector>

#include "common/win/Owned.h"
#include "common/win/WideText.h"

namespace scanner {
namespace {

// A DACL that lets only the current user in, not the folder's inherited rights.
struct OwnerOnly {
  std::vector<unsigned char> user;
  std::vector<unsigned char> acl;
  SECURITY_DESCRIPTOR descriptor{};
  SECURITY_ATTRIBUTES attributes{};

  // The attributes point to the descriptor, and the descriptor points into acl. The object must
  // therefore stay in place, with its vectors unchanged, until CreateFileW has returned.
  bool Build() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
    win::Handle token(raw);
    DWORD size = 0;
    // The first call passes no buffer and only asks for the size, since the length of a SID
    // varies.
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return false;
    user.resize(size);
    if (!GetTokenInformation(token.Get(), TokenUser, user.data(), size, &size)) return false;
    PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    // ACCESS_ALLOWED_ACE already contains the first DWORD of the SID, so this sum is four bytes
    // more than the list needs.
    acl.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
    auto* list = reinterpret_cast<ACL*>(acl.data());
    if (!InitializeAcl(list, static_cast<DWORD>(acl.size()), ACL_REVISION)) return false;
    if (!AddAccessAllowedAce(list, ACL_REVISION, GENERIC_ALL, sid)) return false;
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)) return false;
    if (!SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE)) return false;
    // The protected flag keeps the folder's inheritable entries from being merged into this list.
    SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    attributes = {sizeof attributes, &descriptor, FALSE};
    return true;
  }
};

}  // namespace

// Must be defined before the defaulted destructor below, because unique_ptr needs the complete
// type to delete it.
struct TempFile::Handle {
  win::Handle file;
};

std::unique_ptr<TempFile> TempFile::Create(const std::string& directory) {
  std::wstring dir;
  if (directory.empty()) {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    // A result above MAX_PATH is the size the buffer would have needed, not a path that was
    // written.
    if (n == 0 || n > MAX_PATH) return nullptr;
    dir = buffer;
  } else {
    dir = win::Widen(directory);
  }
  if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/') dir += L'\\';
  OwnerOnly security;
  if (!security.Build()) return nullptr;
  std::random_device seed;
  // Only a name already taken leads to another try, at most 16 in all; other errors, such as a
  // missing folder, would recur with any name.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::wstring path = dir + L"lanche-scan-" + std::to_wstring(seed()) + L".tmp";
    // CREATE_NEW refuses any existing name (a link included); the file goes when its last
    // handle closes, which the system does for a program that dies as well.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, &security.attributes, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
      return nullptr;
    }
    std::unique_ptr<TempFile> file(new TempFile);
    file->handle_ = std::make_unique<Handle>();
    file->handle_->file = win::Handle(h);
    return file;
  }
  return nullptr;
}

TempFile::~TempFile() = default;

std::int64_t TempFile::Part(bool write, std::uint64_t offset, char* data, std::size_t size) const {
  // On a handle opened without FILE_FLAG_OVERLAPPED the call still waits, and this structure only
  // supplies the position. Offset 0x100000005 is split into Offset 5 and OffsetHigh 1.
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  // The API counts in a DWORD, so one call is capped at 1 GiB and Whole loops for the rest.
  const DWORD part = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  DWORD done = 0;
  const BOOL ok = write ? WriteFile(handle_->file.Get(), data, part, &done, &at)
                        : ReadFile(handle_->file.Get(), data, part, &done, &at);
  return ok ? done : -1;
}

}  // namespace scanner
