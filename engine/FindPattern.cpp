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

__attribute__((target("avx2"))) std::size_t CandidatesAvx2(const std::uint8_t* data, std::size_t n, std::size_t m,
                                                            const ByteString& firsts, const ByteString& lasts,
                                                            std::vector<std::size_t>& out) {
  const std::size_t last = n - m;
  __m256i first[16], final[16];
  for (std::size_t j = 0; j < firsts.size(); ++j) first[j] = _mm256_set1_epi8(static_cast<char>(firsts[j]));
  for (std::size_t j = 0; j < lasts.size(); ++j) final[j] = _mm256_set1_epi8(static_cast<char>(lasts[j]));
  std::size_t i = 0;
  for (; last >= 31 && i <= last - 31; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + m - 1));
    __m256i ea = _mm256_cmpeq_epi8(a, first[0]);
    for (std::size_t j = 1; j < firsts.size(); ++j) ea = _mm256_or_si256(ea, _mm256_cmpeq_epi8(a, first[j]));
    __m256i eb = _mm256_cmpeq_epi8(b, final[0]);
    for (std::size_t j = 1; j < lasts.size(); ++j) eb = _mm256_or_si256(eb, _mm256_cmpeq_epi8(b, final[j]));
    std::uint32_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(ea, eb)));
    while (mask != 0) {
      out.push_back(i + static_cast<unsigned>(__builtin_ctz(mask)));
      mask &= mask - 1;
    }
  }
  return i;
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
