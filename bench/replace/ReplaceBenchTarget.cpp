// The process a ReplaceAll benchmark searches: SIZE bytes of committed private memory filled
// with pseudo-random bytes and COUNT planted copies of each code given, at random offsets.
// Prints "ready ADDRESS SIZE" and waits until its input ends. HUGE 1 asks for transparent
// huge pages for the block.
//   bench_replace_target SIZE HUGE COUNT CODE...
#include <cstdlib>
#include <cstring>

#include "support/RandomBlock.h"

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const std::size_t size = std::strtoull(argv[1], nullptr, 10);
  const bool huge = std::strcmp(argv[2], "1") == 0;
  const std::size_t count = std::strtoull(argv[3], nullptr, 10);
  bench::XorShift random;
  std::uint8_t* bytes = bench::MapRandomBlock(size, huge, random);
  if (bytes == nullptr) return 3;
  for (int c = 4; c < argc; ++c) {
    const std::size_t length = std::strlen(argv[c]);
    for (std::size_t k = 0; k < count; ++k) std::memcpy(bytes + random() % (size - length), argv[c], length);
    std::memset(argv[c], 0, length);  // the blocks hold the only copies
  }
  return bench::AnnounceAndWait(bytes, size);
}
