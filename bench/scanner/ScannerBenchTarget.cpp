// The process the scanner benchmark searches: SIZE bytes of private memory filled with
// pseudo-random bytes, one four-byte value planted at COUNT_RARE random aligned places and
// another at every STRIDE-th aligned place. Prints "ready ADDRESS SIZE" and waits until its
// input ends.
//   bench_scanner_target SIZE RARE_VALUE COUNT_RARE COMMON_VALUE STRIDE
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  const std::size_t size = std::strtoull(argv[1], nullptr, 10);
  const auto rare = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const std::size_t rareCount = std::strtoull(argv[3], nullptr, 10);
  const auto common = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
  const std::size_t stride = std::strtoull(argv[5], nullptr, 10) & ~std::size_t{3};
  void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED || stride == 0) return 3;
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
  for (std::size_t at = 0; at + 4 <= size; at += stride) std::memcpy(bytes + at, &common, 4);
  for (std::size_t k = 0; k < rareCount; ++k) std::memcpy(bytes + ((next() % (size - 4)) & ~std::size_t{3}), &rare, 4);
  std::memset(argv[2], 0, std::strlen(argv[2]));
  std::memset(argv[4], 0, std::strlen(argv[4]));
  std::printf("ready %llu %llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(bytes)),
              static_cast<unsigned long long>(size));
  std::fflush(stdout);
  char line[64];
  while (std::fgets(line, sizeof line, stdin)) {
  }
  return 0;
}
