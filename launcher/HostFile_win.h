#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/win/Owned.h"

namespace launcher {

// One run's copy of the host program: a new folder that only the user may open, the file
// created new in it (never an existing file or a link followed), read back and compared
// with the carried bytes, then held open for reading only, so that nobody can change,
// replace or delete it while the run lasts.
class HostFile {
 public:
  HostFile() = default;
  ~HostFile() = default;  // the folder stays unless Remove is called
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  // `folder` (ending in a backslash) must not exist yet: it is created, never reused.
  bool Write(const std::wstring& folder, std::wstring_view fileName, std::string_view image);
  bool Written() const { return static_cast<bool>(held_); }
  const std::wstring& Path() const { return path_; }
  const std::wstring& Folder() const { return folder_; }
  // Whether `path` names this very file (not only a file of the same name or content).
  bool IsThisFile(const std::wstring& path) const;
  // Lets go of the file and deletes it with its folder; true when the folder is gone.
  bool Remove();

 private:
  std::wstring folder_;
  std::wstring path_;
  win::Handle held_;
};

// Removes the folders a crashed run of this user left in `directory` (ending in a
// backslash): only folders of our own naming (IsRunFolderName) that are no link, belong to
// this user, were made before `madeBefore` (a FILETIME: this process's start, so that a run
// started since, still writing its file, is never touched), hold nothing but `fileName` and
// no running process was started from. A folder another run still holds stays, since its
// file cannot be deleted. Gives how many went.
int RemoveStaleRunFolders(const std::wstring& directory, std::wstring_view fileName, std::uint64_t madeBefore);

}  // namespace launcher
