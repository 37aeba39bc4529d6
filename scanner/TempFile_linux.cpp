#include "scanner/TempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

namespace scanner {

struct TempFile::Handle {
  int fd = -1;
  ~Handle() {
    if (fd >= 0) ::close(fd);
  }
};

std::unique_ptr<TempFile> TempFile::Create(const std::string& directory) {
  std::string dir = directory;
  if (dir.empty()) {
    const char* env = std::getenv("TMPDIR");
    dir = env && *env ? env : "/tmp";
  }
  std::random_device seed;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string path = dir + "/lanche-scan-" + std::to_string(seed()) + ".tmp";
    // O_EXCL with O_CREAT refuses an existing name, a symbolic link included.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    // Unlinked at once: the space goes back when the descriptor closes, however the run ends.
    ::unlink(path.c_str());
    std::unique_ptr<TempFile> file(new TempFile);
    file->handle_ = std::make_unique<Handle>();
    file->handle_->fd = fd;
    return file;
  }
  return nullptr;
}

TempFile::~TempFile() = default;

std::int64_t TempFile::Part(bool write, std::uint64_t offset, char* data, std::size_t size) const {
  for (;;) {
    const ssize_t n = write ? ::pwrite(handle_->fd, data, size, static_cast<off_t>(offset))
                            : ::pread(handle_->fd, data, size, static_cast<off_t>(offset));
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace scanner
