/*
 * Builds whole transfers out of partial ones: Write and Read differ only in the flag they hand to
 * a shared loop over Part.
 */
#include "scanner/TempFile.h"

namespace scanner {

bool TempFile::Write(std::uint64_t offset, const void* data, std::size_t size) const {
  return Whole(true, offset, static_cast<char*>(const_cast<void*>(data)), size);  // a write only reads it
}

bool TempFile::Read(std::uint64_t offset, void* data, std::size_t size) const {
  return Whole(false, offset, static_cast<char*>(data), size);
}

// If 6 of 10 bytes move, the next call asks for 4 bytes, 6 further on. No progress counts as
// failure, so a read beyond the file's end returns false instead of looping.
bool TempFile::Whole(bool write, std::uint64_t offset, char* data, std::size_t size) const {
  while (size > 0) {
    const std::int64_t done = Part(write, offset, data, size);
    if (done <= 0) return false;
    data += done;
    offset += static_cast<std::uint64_t>(done);
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace scanner
