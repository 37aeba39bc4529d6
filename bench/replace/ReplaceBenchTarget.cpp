// The process a ReplaceAll benchmark searches: SIZE bytes of committed private memory filled
// with pseudo-random bytes and COUNT planted copies of each code given, at random offsets.
// Prints "ready ADDRESS SIZE" and waits until its input ends. HUGE 1 asks for transparent
// huge pages for the block.
//   bench_replace_target SIZE HUGE COUNT CODE...
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const std::size_t size = std::strtoull(argv[1], nullptr, 10);
  const bool huge = std::strcmp(argv[2], "1") == 0;
  const std::size_t count = std::strtoull(argv[3], nullptr, 10);
  void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return 3;
  if (huge) madvise(mapped, size, MADV_HUGEPAGE);
  auto* bytes = static_cast<std::uint8_t*>(mapped);

  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const std::uint64_t word = next();
    std::memcpy(bytes + i, &word, 8);
  }
  for (int c = 4; c < argc; ++c) {
    const std::size_t length = std::strlen(argv[c]);
    for (std::size_t k = 0; k < count; ++k) std::memcpy(bytes + next() % (size - length), argv[c], length);
    std::memset(argv[c], 0, length);  // the blocks hold the only copies
  }
  std::printf("ready %llu %llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(bytes)),
              static_cast<unsigned long long>(size));
  std::fflush(stdout);
  char line[64];
  while (std::fgets(line, sizeof line, stdin)) {
  }
  return 0;
}
