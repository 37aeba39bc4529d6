#pragma once
// The memory a benchmark's child process offers to be searched: one block of private memory
// filled with pseudo-random bytes, announced on standard output as "ready ADDRESS SIZE"; the
// child then waits until its input ends.
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace bench {

// xorshift64: the same bytes on every run.
class XorShift {
 public:
  std::uint64_t operator()() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// The filled block, or nullptr when it cannot be mapped. `hugePages` asks for transparent
// huge pages.
inline std::uint8_t* MapRandomBlock(std::size_t size, bool hugePages, XorShift& random) {
  void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  if (hugePages) madvise(mapped, size, MADV_HUGEPAGE);
  auto* bytes = static_cast<std::uint8_t*>(mapped);
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const std::uint64_t word = random();
    std::memcpy(bytes + i, &word, 8);
  }
  return bytes;
}

inline int AnnounceAndWait(const std::uint8_t* bytes, std::size_t size) {
  std::printf("ready %llu %llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(bytes)),
              static_cast<unsigned long long>(size));
  std::fflush(stdout);
  char line[64];
  while (std::fgets(line, sizeof line, stdin)) {
  }
  return 0;
}

}  // namespace bench
