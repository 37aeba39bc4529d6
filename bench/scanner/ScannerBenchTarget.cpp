// The process the scanner benchmark searches: SIZE bytes of private memory filled with
// pseudo-random bytes, one four-byte value planted at COUNT_RARE random aligned places and
// another at every STRIDE-th aligned place. Prints "ready ADDRESS SIZE" and waits until its
// input ends; "move COUNT DELTA" adds DELTA to the four-byte values at COUNT random aligned
// places and answers "moved".
//   bench_scanner_target SIZE RARE_VALUE COUNT_RARE COMMON_VALUE STRIDE
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/RandomBlock.h"

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  const std::size_t size = std::strtoull(argv[1], nullptr, 10);
  const auto rare = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const std::size_t rareCount = std::strtoull(argv[3], nullptr, 10);
  const auto common = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
  const std::size_t stride = std::strtoull(argv[5], nullptr, 10) & ~std::size_t{3};
  if (stride == 0) return 3;
  bench::XorShift random;
  std::uint8_t* bytes = bench::MapRandomBlock(size, false, random);
  if (bytes == nullptr) return 3;
  for (std::size_t at = 0; at + 4 <= size; at += stride) std::memcpy(bytes + at, &common, 4);
  for (std::size_t k = 0; k < rareCount; ++k) std::memcpy(bytes + ((random() % (size - 4)) & ~std::size_t{3}), &rare, 4);
  std::memset(argv[2], 0, std::strlen(argv[2]));
  std::memset(argv[4], 0, std::strlen(argv[4]));
  std::printf("ready %llu %llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(bytes)),
              static_cast<unsigned long long>(size));
  std::fflush(stdout);
  char line[64];
  while (std::fgets(line, sizeof line, stdin)) {
    unsigned long long count = 0;
    long long delta = 0;
    if (std::sscanf(line, "move %llu %lld", &count, &delta) != 2) continue;
    for (unsigned long long k = 0; k < count; ++k) {
      std::uint32_t v;
      std::uint8_t* at = bytes + ((random() % (size - 4)) & ~std::size_t{3});
      std::memcpy(&v, at, 4);
      v += static_cast<std::uint32_t>(delta);
      std::memcpy(at, &v, 4);
    }
    std::printf("moved\n");
    std::fflush(stdout);
  }
  return 0;
}
