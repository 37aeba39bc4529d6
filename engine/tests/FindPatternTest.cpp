#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "TestBytes.h"
#include "engine/FindPattern.h"

namespace engine {

namespace {

std::size_t NaiveFind(const ByteString& data, const ByteString& pattern, std::size_t from) {
  if (pattern.empty()) return kNoMatch;
  for (std::size_t k = from; k + pattern.size() <= data.size(); ++k)
    if (std::equal(pattern.begin(), pattern.end(), data.begin() + static_cast<std::ptrdiff_t>(k))) return k;
  return kNoMatch;
}

std::size_t Find(const ByteString& data, const ByteString& pattern, std::size_t from) {
  return FindPattern(data.data(), data.size(), pattern.data(), pattern.size(), from);
}

TEST(FindPatternTest, EdgeCases) {
  const ByteString data = Bytes("abcabcab");
  EXPECT_EQ(Find(data, Bytes("ab"), 0), 0u);
  EXPECT_EQ(Find(data, Bytes("ab"), 1), 3u);
  EXPECT_EQ(Find(data, Bytes("ab"), 6), 6u);  // the very end
  EXPECT_EQ(Find(data, Bytes("ab"), 7), kNoMatch);
  EXPECT_EQ(Find(data, Bytes("ab"), 100), kNoMatch);
  EXPECT_EQ(Find(data, ByteString{}, 0), kNoMatch);
  EXPECT_EQ(Find(data, Bytes("abcabcabc"), 0), kNoMatch);
  EXPECT_EQ(Find(ByteString{}, Bytes("a"), 0), kNoMatch);
  EXPECT_EQ(Find(data, data, 0), 0u);
}

// Small alphabets give many partial and overlapping matches; lengths around the 64-byte
// blocks of the vector path put matches across block edges and into the scalar tail.
TEST(FindPatternTest, AgreesWithAByteByByteSearch) {
  std::mt19937 random(7);
  for (int alphabet : {2, 3, 256}) {
    for (int round = 0; round < 400; ++round) {
      ByteString data(random() % 300);
      for (auto& b : data) b = static_cast<std::uint8_t>(0xF0 + random() % alphabet);
      ByteString pattern(1 + random() % 9);
      for (auto& b : pattern) b = static_cast<std::uint8_t>(0xF0 + random() % alphabet);
      if (!data.empty() && random() % 2) {  // plant it so long patterns match too
        const std::size_t at = random() % data.size();
        for (std::size_t j = 0; j < pattern.size() && at + j < data.size(); ++j) data[at + j] = pattern[j];
      }
      const std::size_t from = data.empty() ? 0 : random() % (data.size() + 2);
      ASSERT_EQ(Find(data, pattern, from), NaiveFind(data, pattern, from))
          << "alphabet " << alphabet << " round " << round;
    }
  }
}

}  // namespace

}  // namespace engine

namespace engine {

// Every place whose end bytes fit, for lengths and sizes around the 32-byte steps of the
// vector path, against a plain loop.
TEST(FindCandidates, GivesEveryPlaceWhoseEndBytesFitInOrder) {
  std::mt19937 random(5);
  for (int round = 0; round < 400; ++round) {
    ByteString data(1 + random() % 400);
    const unsigned kinds = round % 2 == 0 ? 4 : 32;  // few kinds: most places fit; many: whole blocks fit nowhere
    for (auto& b : data) b = static_cast<std::uint8_t>('a' + random() % kinds);
    const std::size_t m = 2 + random() % 40;
    ByteString firsts, lasts;
    for (std::size_t i = 1 + random() % 16; i > 0; --i) firsts.push_back(static_cast<std::uint8_t>('a' + random() % kinds));
    for (std::size_t i = 1 + random() % 16; i > 0; --i) lasts.push_back(static_cast<std::uint8_t>('a' + random() % kinds));
    std::vector<std::size_t> expected;
    for (std::size_t p = 0; p + m <= data.size(); ++p) {
      const bool first = std::find(firsts.begin(), firsts.end(), data[p]) != firsts.end();
      const bool last = std::find(lasts.begin(), lasts.end(), data[p + m - 1]) != lasts.end();
      if (first && last) expected.push_back(p);
    }
    std::vector<std::size_t> found;
    FindCandidates(data.data(), data.size(), m, firsts, lasts, found);
    ASSERT_EQ(found, expected) << "round " << round;
  }
}

}  // namespace engine
