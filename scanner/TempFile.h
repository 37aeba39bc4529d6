#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A file of this run that only its owner can read, made new (never an existing file or a
// link followed) and gone when closed, even when the program dies: the unknown-value
// search keeps the target's values here instead of in the helper's own address space.
namespace scanner {

class TempFile {
 public:
  // In `directory` (empty: the system's temporary folder); nothing when it cannot be made.
  static std::unique_ptr<TempFile> Create(const std::string& directory = {});
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Whole transfers at a byte offset, safe from several threads at once; false when any
  // byte failed.
  bool Write(std::uint64_t offset, const void* data, std::size_t size) const;
  bool Read(std::uint64_t offset, void* data, std::size_t size) const;

 private:
  TempFile() = default;
  bool Whole(bool write, std::uint64_t offset, char* data, std::size_t size) const;
  // One system call's part of a transfer: the bytes moved, 0 or less when it failed.
  std::int64_t Part(bool write, std::uint64_t offset, char* data, std::size_t size) const;
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

}  // namespace scanner
