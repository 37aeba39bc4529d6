#include "engine/FindPattern.h"

#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define ENGINE_HAS_AVX2_PATH 1
#endif

namespace engine {

namespace {

std::size_t FindScalar(const std::uint8_t* data, std::size_t n, const std::uint8_t* pattern,
                       std::size_t m, std::size_t from) {
  const std::size_t last = n - m;  // last offset a match can start at
  std::size_t i = from;
  while (i <= last) {
    const void* hit = std::memchr(data + i, pattern[0], last - i + 1);
    if (hit == nullptr) return kNoMatch;
    i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
    if (std::memcmp(data + i + 1, pattern + 1, m - 1) == 0) return i;
    ++i;
  }
  return kNoMatch;
}

#ifdef ENGINE_HAS_AVX2_PATH
// Compares the first and the last pattern byte at 32 candidate offsets at once; only
// offsets where both agree are checked in full, which on varied data is rare.
__attribute__((target("avx2"))) std::size_t FindAvx2(const std::uint8_t* data, std::size_t n,
                                                      const std::uint8_t* pattern, std::size_t m,
                                                      std::size_t from) {
  const std::size_t last = n - m;
  const __m256i first = _mm256_set1_epi8(static_cast<char>(pattern[0]));
  const __m256i final = _mm256_set1_epi8(static_cast<char>(pattern[m - 1]));
  const std::size_t middle = m >= 2 ? m - 2 : 0;
  std::size_t i = from;
  // Candidates i .. i+63 all start at or before `last`, so both loads stay inside data.
  for (; last >= 63 && i <= last - 63; i += 64) {
    const std::uint8_t* p = data + i;
    const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + m - 1));
    const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + m - 1 + 32));
    const __m256i e0 = _mm256_and_si256(_mm256_cmpeq_epi8(a0, first), _mm256_cmpeq_epi8(b0, final));
    const __m256i e1 = _mm256_and_si256(_mm256_cmpeq_epi8(a1, first), _mm256_cmpeq_epi8(b1, final));
    std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(e0)) |
                         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(e1))) << 32);
    while (mask != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctzll(mask));
      if (std::memcmp(p + bit + 1, pattern + 1, middle) == 0) return i + bit;
      mask &= mask - 1;
    }
  }
  return i <= last ? FindScalar(data, n, pattern, m, i) : kNoMatch;
}

// Which of 32 bytes belong to a set of at most 16 bytes. One byte: a compare. More: two table
// lookups per 8 bytes of the set (by the low and by the high half of the byte), each byte of
// the set with a bit of its own in its tables, so the answer is exact. The tables are built as
// plain bytes and loaded unaligned: nothing 32-byte aligned is kept on the stack, which the
// Windows x64 ABI aligns to 16 only.
struct ByteTables {
  explicit ByteTables(const ByteString& set) : count(set.size()), only(set.empty() ? 0 : set[0]) {
    for (std::size_t j = 0; j < set.size(); ++j) {
      const auto bit = static_cast<std::uint8_t>(1u << (j % 8));
      for (std::size_t lane : {0u, 16u}) {
        bits[j / 8][0][lane + (set[j] & 15)] |= bit;
        bits[j / 8][1][lane + (set[j] >> 4)] |= bit;
      }
    }
  }
  std::size_t count;
  std::uint8_t only;  // the first byte, all of a set of one
  std::uint8_t bits[2][2][32] = {};  // [set bytes 0-7, 8-15][by low half, by high half][both lanes]
};

struct OneByte {
  __attribute__((target("avx2"), always_inline)) explicit OneByte(const ByteTables& tables)
      : byte(_mm256_set1_epi8(static_cast<char>(tables.only))) {}
  __attribute__((target("avx2"), always_inline)) __m256i Members(__m256i bytes) const {
    return _mm256_cmpeq_epi8(bytes, byte);
  }
  __m256i byte;
};

template <int kTables>
struct TableBytes {
  __attribute__((target("avx2"), always_inline)) explicit TableBytes(const ByteTables& tables) {
    for (int t = 0; t < kTables; ++t) {
      byLow[t] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tables.bits[t][0]));
      byHigh[t] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tables.bits[t][1]));
    }
  }
  __attribute__((target("avx2"), always_inline)) __m256i Members(__m256i bytes) const {
    const __m256i nibble = _mm256_set1_epi8(15);
    const __m256i low = _mm256_and_si256(bytes, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
    __m256i bits = _mm256_and_si256(_mm256_shuffle_epi8(byLow[0], low), _mm256_shuffle_epi8(byHigh[0], high));
    if (kTables == 2)
      bits = _mm256_or_si256(bits, _mm256_and_si256(_mm256_shuffle_epi8(byLow[1], low), _mm256_shuffle_epi8(byHigh[1], high)));
    return _mm256_xor_si256(_mm256_cmpeq_epi8(bits, _mm256_setzero_si256()), _mm256_set1_epi8(-1));
  }
  __m256i byLow[kTables], byHigh[kTables];
};

__attribute__((target("avx2"), always_inline)) inline __m256i Load(const std::uint8_t* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// 64 places at a time, with no branch until a place fits at both ends. The matchers are built
// here, so their vectors live in registers.
template <class First, class Final>
__attribute__((target("avx2"))) std::size_t CandidatesAvx2(const std::uint8_t* data, std::size_t n, std::size_t m,
                                                            const ByteTables& firsts, const ByteTables& lasts,
                                                            std::vector<std::size_t>& out) {
  const First first(firsts);
  const Final final(lasts);
  const std::size_t last = n - m;
  std::size_t i = 0;
  // Places i .. i+63 all start at or before `last`, so every load stays inside data.
  for (; last >= 63 && i <= last - 63; i += 64) {
    const std::uint8_t* p = data + i;
    const __m256i e0 = _mm256_and_si256(first.Members(Load(p)), final.Members(Load(p + m - 1)));
    const __m256i e1 = _mm256_and_si256(first.Members(Load(p + 32)), final.Members(Load(p + m - 1 + 32)));
    std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(e0)) |
                         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(e1))) << 32);
    while (mask != 0) {
      out.push_back(i + static_cast<unsigned>(__builtin_ctzll(mask)));
      mask &= mask - 1;
    }
  }
  return i;
}

template <class First>
std::size_t CandidatesAvx2(const std::uint8_t* data, std::size_t n, std::size_t m, const ByteTables& firsts,
                           const ByteTables& lasts, std::vector<std::size_t>& out) {
  if (lasts.count == 1) return CandidatesAvx2<First, OneByte>(data, n, m, firsts, lasts, out);
  if (lasts.count <= 8) return CandidatesAvx2<First, TableBytes<1>>(data, n, m, firsts, lasts, out);
  return CandidatesAvx2<First, TableBytes<2>>(data, n, m, firsts, lasts, out);
}

std::size_t CandidatesAvx2(const std::uint8_t* data, std::size_t n, std::size_t m, const ByteString& firstBytes,
                           const ByteString& lastBytes, std::vector<std::size_t>& out) {
  const ByteTables firsts(firstBytes), lasts(lastBytes);
  if (firsts.count == 1) return CandidatesAvx2<OneByte>(data, n, m, firsts, lasts, out);
  if (firsts.count <= 8) return CandidatesAvx2<TableBytes<1>>(data, n, m, firsts, lasts, out);
  return CandidatesAvx2<TableBytes<2>>(data, n, m, firsts, lasts, out);
}

bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace

std::size_t FindPattern(const std::uint8_t* data, std::size_t n, const std::uint8_t* pattern,
                        std::size_t m, std::size_t from) {
  if (m == 0 || m > n || from > n - m) return kNoMatch;
#ifdef ENGINE_HAS_AVX2_PATH
  static const bool avx2 = CpuHasAvx2();
  if (avx2) return FindAvx2(data, n, pattern, m, from);
#endif
  return FindScalar(data, n, pattern, m, from);
}

void FindCandidates(const std::uint8_t* data, std::size_t n, std::size_t m, const ByteString& firsts,
                    const ByteString& lasts, std::vector<std::size_t>& out) {
  if (m < 2 || m > n || firsts.empty() || lasts.empty()) return;
  std::size_t i = 0;
#ifdef ENGINE_HAS_AVX2_PATH
  static const bool avx2 = CpuHasAvx2();
  if (avx2 && firsts.size() <= 16 && lasts.size() <= 16) i = CandidatesAvx2(data, n, m, firsts, lasts, out);
#endif
  bool isFirst[256] = {}, isLast[256] = {};
  for (std::uint8_t b : firsts) isFirst[b] = true;
  for (std::uint8_t b : lasts) isLast[b] = true;
  for (; i <= n - m; ++i)
    if (isFirst[data[i]] && isLast[data[i + m - 1]]) out.push_back(i);
}

}  // namespace engine
